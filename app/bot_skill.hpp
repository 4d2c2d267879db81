#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

namespace App {

/// How well the autopilot plays: `Expert` is the plain bot; the others play like people who
/// are new to the game, late and a little off.
enum class BotSkill { Novice, Casual, Expert };

/// What a skill changes in the bot.
struct BotSkillProfile {
  /// Seconds between seeing the game and the finger acting on it.
  float reactionSeconds = 0;
  /// Largest angle (radians) the finger's direction strays from the intended one.
  float steerNoise = 0;
  /// Units ahead of the player on the track that the bot steers at.
  float lookAhead = 4;
  /// How far ahead (along the track) the bot looks for enemies.
  float enemyRange = 22;
  /// How far inside a floor's edges the bot keeps its path.
  float edgeMargin = 0.45f;
};

BotSkillProfile ProfileOf(BotSkill skill);
/// "novice", "casual" or "expert"; none for anything else.
std::optional<BotSkill> ParseBotSkill(const std::string& name);
const char* BotSkillName(BotSkill skill);

/// Turns what the bot decides (a direction on the ground plane, or none to let go) into what
/// its finger does: the decision of `reactionSeconds` ago, turned by a slowly wandering error.
/// The error comes from its own generator, seeded from the run's seed, so a run plays the same
/// every time and the world's generator is left alone.
class BotHand {
 public:
  BotHand(const BotSkillProfile& profile, uint64_t seed);
  std::optional<Engine::Vec2> Act(std::optional<Engine::Vec2> decided, double realSeconds);
  /// Forgets pending decisions (between levels).
  void Reset();

 private:
  float Wander(double realSeconds);

  BotSkillProfile profile_;
  Engine::Random random_;
  struct Decision {
    double at;
    std::optional<Engine::Vec2> direction;
  };
  std::deque<Decision> pending_;
  std::optional<Engine::Vec2> acting_;
  float errorFrom_ = 0, errorTo_ = 0;
  double errorStart_ = -1;
};

}  // namespace App
