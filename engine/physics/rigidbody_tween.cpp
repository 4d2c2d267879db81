#include "engine/physics/rigidbody_tween.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/core/world_system.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/tween/tween_runner.hpp"

namespace Engine {

namespace {

// What the runner's tween and the per-step driver share: the runner owns the life (begin, kill,
// pause, sequence placement, completion), the driver owns the path.
struct BodyPath {
  Ref<Rigidbody> body;
  Vec3 from{0};
  Vec3 to{0};
  float duration = 0;
  Ease ease = kDefaultEase;
  double elapsed = 0;
  bool begun = false;
  bool runnerDone = false;  ///< the runner played the tween to its end
  bool arrived = false;     ///< the driver placed the body at `to`
  TweenHandle handle;
};

// The runner's side: a 0 → 1 progress whose only use is to know when the tween begins and ends.
class BodyPathAccessor final : public TweenAccessor {
 public:
  explicit BodyPathAccessor(std::shared_ptr<BodyPath> path) : path_(std::move(path)) {}
  Vec4 Get() override {
    if (Rigidbody* body = path_->body.Get()) {
      path_->from = body->Position();
      path_->begun = true;
    }
    return Vec4(0);
  }
  void Set(const Vec4& value) override {
    if (value.x >= 1.0f) path_->runnerDone = true;
  }

 private:
  std::shared_ptr<BodyPath> path_;
};

// Runs before the physics world's own pre-step, which consumes the moves.
class RigidbodyTweenDriver final : public WorldSystem {
 public:
  explicit RigidbodyTweenDriver(World& world) : world_(world) {}
  int Priority() const override { return -100; }

  void Add(std::shared_ptr<BodyPath> path) { paths_.push_back(std::move(path)); }

  void PrePhysicsStep(int, int) override {
    float dt = world_.Time().deltaTime();
    for (size_t i = 0; i < paths_.size();) {
      if (Step(*paths_[i], dt)) {
        ++i;
      } else {
        paths_[i] = std::move(paths_.back());
        paths_.pop_back();
      }
    }
  }

 private:
  // False once the path is over (arrived, killed or its body gone). The path runs on step time
  // to its end even when the runner, on frame time, has finished a little earlier.
  static bool Step(BodyPath& p, float dt) {
    Rigidbody* body = p.body.Get();
    if (!body) return false;
    bool active = p.handle.IsActive();
    if (!p.begun) return active;
    if (!active && !p.runnerDone) return false;                         // killed where it stands
    if (active && !p.handle.IsPlaying() && !p.runnerDone) return true;  // paused
    p.elapsed += dt;
    float t = p.duration > 0 ? static_cast<float>(p.elapsed / p.duration) : 1.0f;
    t = std::min(t, 1.0f);
    body->MovePosition(p.from + (p.to - p.from) * EaseValue(p.ease, t));
    if (t >= 1.0f) p.arrived = true;
    return !p.arrived;
  }

  World& world_;
  std::vector<std::shared_ptr<BodyPath>> paths_;
};

}  // namespace

TweenHandle TweenRigidbodyPosition(Rigidbody& body, Vec3 to, float duration, const Object* owner,
                                   Ease ease) {
  World& world = body.GetWorld();
  auto path = std::make_shared<BodyPath>();
  path->body = &body;
  path->to = to;
  path->duration = std::max(duration, 0.0f);
  path->ease = ease;
  const Object& holder = owner ? *owner : static_cast<const Object&>(body.GetGameObject());
  TweenHandle handle =
      world.Get<TweenRunner>().Create(holder, &body, std::make_unique<BodyPathAccessor>(path),
                                      TweenValueKind::Linear, Vec4(1, 0, 0, 0), path->duration);
  handle.SetEase(Ease::Linear);
  path->handle = handle;
  world.Get<RigidbodyTweenDriver>().Add(std::move(path));
  return handle;
}

}  // namespace Engine
