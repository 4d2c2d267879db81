#include "app/bot.hpp"

#include <cmath>
#include <limits>

#include "engine/camera/camera.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/base_template/set_game_state_command.hpp"
#include "framework/virtual_input/ui_joystick.hpp"
#include "game/collectables/collectable.hpp"
#include "game/demo/demo_level.hpp"
#include "game/demo/demo_target.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"
#include "game/flow/section.hpp"
#include "game/player/player_controller.hpp"

namespace App {

namespace {

using Engine::PointerEvent;
using Engine::Vec2;
using Engine::Vec3;

constexpr int kPointerId = 0;
/// How far to either side of the track the bot looks for a way ahead (6 m; the last
/// thousandth keeps the outermost step despite rounding).
constexpr float kOffsetReach = 6.001f;
/// How far inside a floor's edges a goal has a wide berth.
constexpr float kFootingMargin = 1.5f;

/// How far from a path its checks may look: the margin and a little for rounding.
float PathReach(float margin) {
  return std::fabs(margin) + 0.01f;
}

Vec2 Flat(Vec3 v) {
  return {v.x, v.z};
}

Vec2 ScreenCentre(const Engine::RectTransform& rect) {
  Vec2 corners[4];
  rect.GetScreenCorners(corners);
  return (corners[0] + corners[2]) * 0.5f;
}

/// The live components of type T under `level` (itself included), in hierarchy order: read
/// from the world's per-type set, without a walk of the level's tree.
template <class T>
std::vector<T*> LiveUnder(const Level* level) {
  std::vector<T*> out;
  if (!level) return out;
  const Engine::Transform& root = level->GetTransform();
  for (T* t : level->GetWorld().FindAll<T>())
    if (t->GetTransform().IsChildOf(root)) out.push_back(t);
  return out;
}

void AddSections(const Level* level, std::vector<Vec2>& track) {
  for (const Section* section : LiveUnder<Section>(level)) {
    const Engine::Transform* end = section->EndPivot();
    if (!end) continue;
    Vec2 start = Flat(section->GetTransform().Position());
    if (track.empty() || glm::length(track.back() - start) > 0.5f) track.push_back(start);
    track.push_back(Flat(end->Position()));
  }
}

}  // namespace

Bot::Bot(BotSkill skill, uint64_t seed) : hand_(ProfileOf(skill), seed) {
  lookAhead = ProfileOf(skill).lookAhead;
  enemyRange = ProfileOf(skill).enemyRange;
  edgeMargin = ProfileOf(skill).edgeMargin;
}

std::vector<Vec2> Bot::Track(const LevelFrame* frame) {
  std::vector<Vec2> track;
  if (!frame) return track;
  AddSections(frame->PreviousLevel(), track);
  AddSections(frame->CurrentLevel(), track);
  return track;
}

void Bot::Project(const std::vector<Vec2>& track, Vec2 p, float& along, float& aside) {
  along = 0;
  aside = std::numeric_limits<float>::infinity();
  float walked = 0;
  for (size_t i = 0; i + 1 < track.size(); ++i) {
    Vec2 a = track[i], b = track[i + 1];
    Vec2 ab = b - a;
    float length = glm::length(ab);
    float t = length > 0 ? glm::clamp(glm::dot(p - a, ab) / (length * length), 0.0f, 1.0f) : 0;
    float d = glm::length(a + ab * t - p);
    if (d < aside) {
      aside = d;
      along = walked + t * length;
    }
    walked += length;
  }
  if (track.size() == 1) aside = glm::length(track[0] - p);
}

Vec2 Bot::PointAlong(const std::vector<Vec2>& track, float distance) {
  if (track.empty()) return Vec2(0);
  float walked = 0;
  for (size_t i = 0; i + 1 < track.size(); ++i) {
    Vec2 ab = track[i + 1] - track[i];
    float length = glm::length(ab);
    if (walked + length >= distance || i + 2 == track.size()) {
      float t = length > 0 ? (distance - walked) / length : 0;
      return track[i] + ab * t;
    }
    walked += length;
  }
  return track.back();
}

void Bot::BeforeFrame(Engine::World& world) {
  world.MakeCurrent();
  goal_.reset();
  Engine::Input& input = world.Get<Engine::Input>();
  if (tapping_) {
    input.PushPointer({PointerEvent::Phase::Up, kPointerId, tapAt_});
    tapping_ = false;
    return;
  }
  if (!GameManager::MyInstance() || !GameManager::CurrentStateEquals(GameManager::kInGame)) {
    hand_.Reset();
    Lift(world);
    if (++framesOutOfPlay_ % tapDelayFrames == 0) TapButton(world);
    return;
  }
  framesOutOfPlay_ = 0;
  const Engine::Transform* body = nullptr;
  LevelFrame* frame = Frame(world);
  if (frame && frame->Player()) {
    body = &frame->Player()->GetTransform();
  } else if (Engine::GameObject* player = world.FindObject("Player")) {
    body = &player->GetTransform();
  }
  if (!body) return Lift(world);
  Vec2 at = Flat(body->Position());
  goal_ = frame ? GameGoal(*frame, body->Position()) : DemoGoal(world, at);
  std::optional<Vec2> direction = goal_ ? std::optional<Vec2>(*goal_ - at) : std::nullopt;
  direction = hand_.Act(direction, world.Time().unscaledTimeAsDouble());
  if (!direction) return Lift(world);
  Steer(world, *direction);
}

std::optional<Vec2> Bot::DemoGoal(Engine::World& world, Vec2 body) {
  std::optional<Vec2> best;
  float bestDistance = 0;
  for (DemoLevel* level : world.FindAll<DemoLevel>()) {
    for (const auto& ref : level->targets) {
      if (!ref || ref->Done()) continue;
      Vec2 p = Flat(ref->GetTransform().Position());
      float d = glm::length(p - body);
      if (!best || d < bestDistance) best = p, bestDistance = d;
    }
  }
  return best;
}

std::vector<Bot::Floor> Bot::Floors(const LevelFrame* frame, float groundHeight) {
  std::vector<Floor> floors;
  if (!frame) return floors;
  for (Level* level : {frame->PreviousLevel(), frame->CurrentLevel()}) {
    if (!level) continue;
    for (Engine::BoxCollider* box : LiveUnder<Engine::BoxCollider>(level)) {
      if (box->IsTrigger() || !box->IsActiveAndEnabled() || box->AttachedRigidbody()) continue;
      const Engine::Transform& t = box->GetTransform();
      Vec3 size = box->Size() * glm::abs(t.LossyScale());
      Vec3 centre = t.TransformPoint(box->Center());
      float top = centre.y + size.y * 0.5f;
      // The body's origin may sit at its feet or higher up.
      if (top > groundHeight + 0.3f || top < groundHeight - 1.5f || size.x * size.z < 2) continue;
      floors.push_back({{centre.x - size.x * 0.5f, centre.z - size.z * 0.5f},
                        {centre.x + size.x * 0.5f, centre.z + size.z * 0.5f}});
    }
  }
  return floors;
}

void Bot::FloorsTouching(const std::vector<Floor>& floors, Vec2 min, Vec2 max,
                         std::vector<Floor>& out) {
  out.clear();
  for (const Floor& f : floors)
    if (f.max.x >= min.x && f.min.x <= max.x && f.max.y >= min.y && f.min.y <= max.y)
      out.push_back(f);
}

bool Bot::PathOnFloor(const std::vector<Floor>& floors, Vec2 from, Vec2 to, float margin) {
  // Every point tested lies in the path's box grown by the margin (and a little for rounding):
  // only the floors touching it can hold one.
  thread_local std::vector<Floor> near;
  Vec2 reach(PathReach(margin));
  FloorsTouching(floors, glm::min(from, to) - reach, glm::max(from, to) + reach, near);
  auto inside = [&](Vec2 p) {
    for (const Floor& f : near)
      if (p.x >= f.min.x && p.x <= f.max.x && p.y >= f.min.y && p.y <= f.max.y) return true;
    return false;
  };
  // Floors meet end to end: a point is safe when the floor around it, in any of eight
  // directions `margin` away, is there, whichever piece carries it.
  constexpr float kDiagonal = 0.7071f;
  const Vec2 around[] = {{1, 0},
                         {-1, 0},
                         {0, 1},
                         {0, -1},
                         {kDiagonal, kDiagonal},
                         {kDiagonal, -kDiagonal},
                         {-kDiagonal, kDiagonal},
                         {-kDiagonal, -kDiagonal}};
  // Each point around lies in the square `margin` about the point: one floor holding the square
  // holds them all (the sums round the same way), the common case well inside a floor.
  float square = std::fabs(margin);
  auto holdsSquare = [&](Vec2 p) {
    for (const Floor& f : near)
      if (p.x - square >= f.min.x && p.x + square <= f.max.x && p.y - square >= f.min.y &&
          p.y + square <= f.max.y)
        return true;
    return false;
  };
  auto onFloor = [&](Vec2 p) {
    if (holdsSquare(p)) return true;
    if (!inside(p)) return false;
    for (Vec2 d : around)
      if (!inside(p + d * margin)) return false;
    return true;
  };
  float length = glm::length(to - from);
  int samples = std::max(1, static_cast<int>(std::ceil(length / 0.3f)));
  // The far end first, reached as the loop would reach it: it is the point most often off the
  // floor.
  if (!onFloor(from + (to - from))) return false;
  for (int i = 1; i < samples; ++i)
    if (!onFloor(from + (to - from) * (static_cast<float>(i) / samples))) return false;
  return true;
}

std::optional<Vec2> Bot::TrackGoal(const std::vector<Vec2>& track, const std::vector<Floor>& floors,
                                   Vec2 body, float along, float length) {
  if (floors.empty()) return PointAlong(track, std::min(along + lookAhead, length + overshoot));
  Vec2 here = PointAlong(track, along);
  for (float ahead : {lookAhead, lookAhead * 0.6f, lookAhead * 0.35f}) {
    float at = std::min(along + ahead, length + overshoot);
    Vec2 base = PointAlong(track, at);
    Vec2 tangent = PointAlong(track, at + 0.5f) - PointAlong(track, at - 0.5f);
    tangent = glm::length(tangent) > 1e-4f ? glm::normalize(tangent) : Vec2(0, 1);
    Vec2 side(tangent.y, -tangent.x);
    float lateral = glm::dot(body - here, side);
    // Every path below starts at the body and ends within the offsets' reach of the base: the
    // floors touching that box are all the checks can use.
    Vec2 reach(kOffsetReach + PathReach(std::max(std::fabs(edgeMargin), kFootingMargin)));
    FloorsTouching(floors, glm::min(body, base) - reach, glm::max(body, base) + reach, near_);
    // Well inside the floor if it can be, nearest to the track's line, leaning to the side the
    // player is on (no flip-flop).
    std::optional<Vec2> best;
    float bestCost = 0;
    for (float offset = -6; offset <= kOffsetReach; offset += 0.25f) {
      float cost = std::abs(offset) + 0.5f * std::abs(offset - lateral);
      // The footing only adds to the cost: a point that cannot beat the best needs no check.
      if (best && cost >= bestCost) continue;
      Vec2 p = base + side * offset;
      if (!PathOnFloor(near_, body, p, edgeMargin)) continue;
      // The goal's own footing: a point with a wide berth beats one by the edge.
      if (!PathOnFloor(near_, p, p, kFootingMargin)) cost += 3;
      if (!best || cost < bestCost) best = p, bestCost = cost;
    }
    if (best) return *best;
  }
  // Nowhere safe to go: let go, and the player stops.
  return std::nullopt;
}

void Bot::Look(LevelFrame& frame, float groundHeight) {
  Level* previous = frame.PreviousLevel();
  Level* current = frame.CurrentLevel();
  // The scene is walked again only now and then (levels glide in, drops appear), or at once
  // when the levels change: walking it every frame would cost more than the game.
  if (seen_.age-- > 0 && seen_.previous.Get() == previous && seen_.current.Get() == current) return;
  seen_.age = kLookEveryFrames;
  seen_.previous = previous;
  seen_.current = current;
  seen_.track = Track(&frame);
  seen_.floors = Floors(&frame, groundHeight);
  seen_.pickUps.clear();
  seen_.enemies.clear();
  bool everyKill = current && current->EndLevelWhenAllEnemiesKilled();
  for (Level* level : {previous, current}) {
    if (!level) continue;
    // Drops hang under the level they fell in; pick-ups laid out in a section are in it too.
    for (Collectable* c : LiveUnder<Collectable>(level)) seen_.pickUps.emplace_back(c);
    if (everyKill && level != current) continue;
    for (EnemyController* e : LiveUnder<EnemyController>(level)) seen_.enemies.emplace_back(e);
  }
}

std::optional<Vec2> Bot::GameGoal(LevelFrame& frame, Vec3 body3) {
  Vec2 body = Flat(body3);
  Look(frame, body3.y);
  const std::vector<Vec2>& track = seen_.track;
  if (track.size() < 2) return std::nullopt;
  const std::vector<Floor>& floors = seen_.floors;
  auto reachable = [&](Vec2 p) {
    return floors.empty() || PathOnFloor(floors, body, p, edgeMargin);
  };
  float along, aside;
  Project(track, body, along, aside);
  // A pick-up close by first: it flies to the player once near enough.
  std::optional<Vec2> best;
  float bestAhead = std::numeric_limits<float>::infinity();
  for (const Engine::Ref<Collectable>& ref : seen_.pickUps) {
    Collectable* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled() || !c->CanLookForPlayer()) continue;
    Vec2 p = Flat(c->GetTransform().Position());
    float cAlong, cAside;
    Project(track, p, cAlong, cAside);
    float ahead = cAlong - along;
    if (cAside > maxDetour || ahead < -1 || glm::length(p - body) > 8 || !reachable(p)) continue;
    if (ahead < bestAhead) best = p, bestAhead = ahead;
  }
  if (best) return best;
  // Then the next enemy standing along the track: the player kicks what it runs into. A
  // tutorial level passes only at its last kill, so there every enemy left counts, even one
  // passed by.
  Level* current = frame.CurrentLevel();
  bool everyKill = current && current->EndLevelWhenAllEnemiesKilled();
  {
    for (const Engine::Ref<EnemyController>& ref : seen_.enemies) {
      EnemyController* enemy = ref.Get();
      if (!enemy || !enemy->IsActiveAndEnabled() || enemy->IsDead()) continue;
      Vec2 p = Flat(enemy->GetTransform().Position());
      float eAlong, eAside;
      Project(track, p, eAlong, eAside);
      float ahead = eAlong - along;
      if ((eAside > maxDetour && !everyKill) || ahead > enemyRange || !reachable(p)) continue;
      if (ahead < -0.5f && !everyKill) continue;
      float cost = ahead < 0 ? 2 * enemyRange - ahead : ahead;
      if (cost < bestAhead) best = p, bestAhead = cost;
    }
  }
  if (best) return best;
  // Along the track, but not off its far end: the end section passes the level before it.
  float length = 0;
  for (size_t i = 0; i + 1 < track.size(); ++i) length += glm::length(track[i + 1] - track[i]);
  return TrackGoal(track, floors, body, along, length);
}

void Bot::Steer(Engine::World& world, Vec2 direction) {
  Engine::Input& input = world.Get<Engine::Input>();
  Vec2 screen = input.ScreenSize();
  // The movement reads the axis in the main camera's frame: turn the world direction into it.
  Vec2 forward{0, 1}, right{1, 0};
  if (!camera_) camera_ = Engine::Camera::Main(world);
  if (Engine::Camera* camera = camera_.Get()) {
    Vec2 f = Flat(camera->Forward()), r = Flat(camera->Right());
    if (glm::length(f) > 1e-4f) forward = glm::normalize(f);
    if (glm::length(r) > 1e-4f) right = glm::normalize(r);
  }
  Vec2 axis(glm::dot(direction, right), glm::dot(direction, forward));
  axis = glm::length(axis) > 1e-4f ? glm::normalize(axis) : Vec2(0);
  if (!down_) {
    // Where a thumb would rest: the middle of the joystick's area (it centres on the press).
    Vec2 press(screen.x * 0.5f, screen.y * 0.27f);
    if (auto* joystick =
            world.FindFirstActive<Orvessa::Internal::VirtualInput::Components::UIJoystick>())
      if (auto* rect = joystick->GetGameObject().GetComponent<Engine::RectTransform>())
        press = ScreenCentre(*rect);
    finger_ = press;
    input.PushPointer({PointerEvent::Phase::Down, kPointerId, finger_});
    down_ = true;
    pressAt_ = press;
    return;
  }
  // Past the knob's travel: full tilt in the chosen direction.
  finger_ = pressAt_ + axis * (0.25f * std::min(screen.x, screen.y));
  input.PushPointer({PointerEvent::Phase::Move, kPointerId, finger_});
}

LevelFrame* Bot::Frame(Engine::World& world) {
  // A scene without a level frame (the demo) is asked again now and then, not every frame.
  if (!frame_ && lookupsSkipped_-- <= 0) {
    frame_ = world.FindFirstActive<LevelFrame>();
    lookupsSkipped_ = 60;
  }
  return frame_.Get();
}

void Bot::Lift(Engine::World& world) {
  if (!down_) return;
  world.Get<Engine::Input>().PushPointer({PointerEvent::Phase::Up, kPointerId, finger_});
  down_ = false;
}

void Bot::TapButton(Engine::World& world) {
  using Orvessa::Internal::BaseTemplate::SetGameStateButton;
  Vec2 screen = world.Get<Engine::Input>().ScreenSize();
  // A button that starts play again (next, retry) first, else any button that takes a tap.
  std::optional<Vec2> any, play;
  for (Engine::Button* button : world.FindAll<Engine::Button>()) {
    if (!button->IsInteractable()) continue;
    auto* rect = button->GetGameObject().GetComponent<Engine::RectTransform>();
    if (!rect) continue;
    Vec2 centre = ScreenCentre(*rect);
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;
    auto* command = button->GetGameObject().GetComponent<SetGameStateButton>();
    if (command && command->StateIndex() == GameManager::kInGame && !play) play = centre;
    if (!any) any = centre;
  }
  std::optional<Vec2> target = play ? play : any;
  if (!target) return;
  tapAt_ = *target;
  world.Get<Engine::Input>().PushPointer({PointerEvent::Phase::Down, kPointerId, tapAt_});
  tapping_ = true;
}

}  // namespace App
