#pragma once
#include <optional>
#include <vector>

#include "app/bot_skill.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

class Collectable;
class EnemyController;
class Level;
class LevelFrame;
namespace Engine {
class Camera;
}

namespace App {

/// An autopilot that plays like a finger on the screen: it injects pointer events into the
/// world's `Input` (the joystick turns them into its touch-flag and axis channels, the buttons
/// into clicks), so a recording of a bot run replays like any other. It reads the world only to
/// decide where to go: the track through the sections' pivots, the enemies still standing,
/// the pick-ups waiting to be collected (or, in the demo scene, the targets not yet reached).
/// Between levels it taps the screen's button (next, retry) once it has been shown a while.
class Bot {
 public:
  /// A bot of `skill`; `seed` (the run's) drives its hand's errors, so a run plays the same
  /// every time.
  explicit Bot(BotSkill skill = BotSkill::Expert, uint64_t seed = 0);

  /// Pushes this frame's pointer events; call before each frame.
  void BeforeFrame(Engine::World& world);

  /// Where the bot steers to this frame on the ground plane (x, z), if anywhere; for tests.
  std::optional<Engine::Vec2> Goal() const { return goal_; }

  /// The track ahead as a polyline on the ground plane (x, z): the sections of the level
  /// before and of the current one, start to end pivot, in the order they were laid.
  static std::vector<Engine::Vec2> Track(const LevelFrame* frame);
  /// Distance along `track` of the point of it nearest `p`, and that point's distance to `p`.
  static void Project(const std::vector<Engine::Vec2>& track, Engine::Vec2 p, float& along,
                      float& aside);
  /// The point `distance` along `track` (beyond its end, continued along the last piece).
  static Engine::Vec2 PointAlong(const std::vector<Engine::Vec2>& track, float distance);

  /// A walkable rectangle of floor on the ground plane (x, z).
  struct Floor {
    Engine::Vec2 min, max;
  };
  /// The floors of the level before and the current one: the static, solid boxes whose top
  /// lies at or a little below `groundHeight` (the player body's height).
  static std::vector<Floor> Floors(const LevelFrame* frame, float groundHeight);
  /// Whether every point from `from` to `to` lies on a floor, `margin` inside its edges.
  static bool PathOnFloor(const std::vector<Floor>& floors, Engine::Vec2 from, Engine::Vec2 to,
                          float margin);
  /// The floors of `floors` that touch the box from `min` to `max`, into `out`.
  static void FloorsTouching(const std::vector<Floor>& floors, Engine::Vec2 min, Engine::Vec2 max,
                             std::vector<Floor>& out);

  /// Units ahead of the player on the track that the bot steers at.
  float lookAhead = 4;
  /// How far from the track an enemy or pick-up may be for the bot to go for it (in a
  /// tutorial level every enemy on the floor counts).
  float maxDetour = 6;
  /// How far ahead (along the track) the bot looks for enemies.
  float enemyRange = 22;
  /// How far inside a floor's edges the bot keeps its path.
  float edgeMargin = 0.45f;
  /// How far past the track's end the bot may steer (the end trigger lies before it).
  float overshoot = 1.5f;
  /// Frames outside play before the bot taps a button, and between taps.
  int tapDelayFrames = 90;

 private:
  void Steer(Engine::World& world, Engine::Vec2 direction);
  void Lift(Engine::World& world);
  void TapButton(Engine::World& world);
  std::optional<Engine::Vec2> DemoGoal(Engine::World& world, Engine::Vec2 body);
  std::optional<Engine::Vec2> GameGoal(LevelFrame& frame, Engine::Vec3 body);
  /// Refreshes what the bot knows of the levels around the player.
  void Look(LevelFrame& frame, float groundHeight);
  /// The scene's level frame, looked up once.
  LevelFrame* Frame(Engine::World& world);
  /// A point ahead on the track that can be reached without leaving the floor; none when
  /// every way ahead leaves it.
  std::optional<Engine::Vec2> TrackGoal(const std::vector<Engine::Vec2>& track,
                                        const std::vector<Floor>& floors, Engine::Vec2 body,
                                        float along, float length);

  bool down_ = false;
  bool tapping_ = false;
  Engine::Vec2 finger_{0};
  Engine::Vec2 tapAt_{0};
  Engine::Vec2 pressAt_{0};
  int framesOutOfPlay_ = 0;
  std::optional<Engine::Vec2> goal_;
  static constexpr int kLookEveryFrames = 10;
  struct Seen {
    Engine::Ref<Level> previous, current;
    std::vector<Engine::Vec2> track;
    std::vector<Floor> floors;
    std::vector<Engine::Ref<EnemyController>> enemies;
    std::vector<Engine::Ref<Collectable>> pickUps;
    int age = 0;
  } seen_;
  std::vector<Floor> near_;  ///< Scratch: the floors a frame's path checks can touch.
  Engine::Ref<LevelFrame> frame_;
  Engine::Ref<Engine::Camera> camera_;
  int lookupsSkipped_ = 0;
  BotHand hand_;
};

}  // namespace App
