/*
 * Names and tunes the autopilot's skill levels and makes its steering late and slightly off. A
 * profile from ProfileOf shapes a BotHand, whose Act queues decisions, applies them once they are
 * old enough and turns them by the angle Wander gives. Act needs times that do not go backwards,
 * as the queue is read from its oldest end.
 */
#include "app/bot_skill.hpp"

#include <cmath>

namespace App {

namespace {

// A hand's error drifts to a new angle this often: a wobble, not a jitter that averages out.
constexpr double kWanderSeconds = 0.4;
// Keeps the hand's generator apart from the world's, which has the same seed.
constexpr uint64_t kHandSalt = 0x6b1d5e7a3c9f2481ull;

Engine::Vec2 Rotate(Engine::Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

BotSkillProfile ProfileOf(BotSkill skill) {
  switch (skill) {
    case BotSkill::Novice:
      return {0.3f, 0.45f, 2.0f, 10.0f, 0.15f};
    case BotSkill::Casual:
      return {0.15f, 0.25f, 3.0f, 16.0f, 0.3f};
    case BotSkill::Expert:
      break;
  }
  // Expert keeps the profile's defaults; their zero delay and zero noise make Act hand decisions
  // straight through.
  return {};
}

std::optional<BotSkill> ParseBotSkill(const std::string& name) {
  for (BotSkill skill : {BotSkill::Novice, BotSkill::Casual, BotSkill::Expert})
    if (name == BotSkillName(skill)) return skill;
  return std::nullopt;
}

const char* BotSkillName(BotSkill skill) {
  switch (skill) {
    case BotSkill::Novice:
      return "novice";
    case BotSkill::Casual:
      return "casual";
    case BotSkill::Expert:
      break;
  }
  return "expert";
}

BotHand::BotHand(const BotSkillProfile& profile, uint64_t seed)
    : profile_(profile), random_(seed ^ kHandSalt) {}

std::optional<Engine::Vec2> BotHand::Act(std::optional<Engine::Vec2> decided, double realSeconds) {
  if (profile_.reactionSeconds <= 0 && profile_.steerNoise <= 0) return decided;
  pending_.push_back({realSeconds, decided});
  // When several decisions fall due at once, the newest of them wins. With a 0.3 s reaction, one
  // queued at 1.0 s is still held at 1.2 s and acts by 1.4 s. Empty decisions wait too, so letting
  // go is just as late.
  while (!pending_.empty() && realSeconds - pending_.front().at >= profile_.reactionSeconds) {
    acting_ = pending_.front().direction;
    pending_.pop_front();
  }
  if (!acting_) return std::nullopt;
  return Rotate(*acting_, Wander(realSeconds));
}

void BotHand::Reset() {
  pending_.clear();
  acting_.reset();
}

float BotHand::Wander(double realSeconds) {
  if (profile_.steerNoise <= 0) return 0;
  // A negative start marks the first call. A new drift begins at the old target; from 0 to 0.1
  // rad, 0.1 s in gives t = 0.25 and 0.025 rad.
  if (errorStart_ < 0 || realSeconds - errorStart_ >= kWanderSeconds) {
    errorFrom_ = errorTo_;
    errorTo_ = random_.Range(-profile_.steerNoise, profile_.steerNoise);
    errorStart_ = realSeconds;
  }
  float t = static_cast<float>((realSeconds - errorStart_) / kWanderSeconds);
  return errorFrom_ + (errorTo_ - errorFrom_) * t;
}

}  // namespace App
