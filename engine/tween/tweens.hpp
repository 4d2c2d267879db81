#pragma once
// Making tweens and sequences. Every one has an owner and dies with it; a tween that writes to
// another object (`target`) dies with that one too. Values start from what the getter reads when
// the tween begins (its first update, or the moment its sequence reaches it), not when it is made.
#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween_accessor.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/tween/tween_runner.hpp"

namespace Engine {

class Transform;

/// The tween runner of the world `owner` lives in (the current world for assets).
TweenRunner& TweenRunnerOf(const Object& owner);

/// A float from `get()` to `to` over `duration` seconds, written through `set(float)`.
template <class Get, class Set>
TweenHandle TweenFloat(const Object& owner, Get get, Set set, float to, float duration,
                       const Object* target = nullptr) {
  return TweenRunnerOf(owner).Create(
      owner, target,
      std::make_unique<detail::FloatAccessor<Get, Set>>(std::move(get), std::move(set)),
      TweenValueKind::Linear, Vec4(to, 0, 0, 0), duration);
}

/// A vector from `get()` to `to`, written through `set(Vec3)`.
template <class Get, class Set>
TweenHandle TweenVector3(const Object& owner, Get get, Set set, Vec3 to, float duration,
                         const Object* target = nullptr) {
  return TweenRunnerOf(owner).Create(
      owner, target,
      std::make_unique<detail::Vec3Accessor<Get, Set>>(std::move(get), std::move(set)),
      TweenValueKind::Linear, Vec4(to, 0), duration);
}

/// A rotation from `get()` to `to` the shorter way, written through `set(Quat)`.
template <class Get, class Set>
TweenHandle TweenQuaternion(const Object& owner, Get get, Set set, Quat to, float duration,
                            const Object* target = nullptr) {
  return TweenRunnerOf(owner).Create(
      owner, target,
      std::make_unique<detail::QuatAccessor<Get, Set>>(std::move(get), std::move(set)),
      TweenValueKind::Rotation, PackQuat(to), duration);
}

// Transform tweens. The owner is the transform's object unless `owner` names another one (give
// the component whose completion callback touches it); either one's destruction kills the tween.

/// World position of `target` to `to`.
TweenHandle TweenPosition(Transform& target, Vec3 to, float duration,
                          const Object* owner = nullptr);
/// Local position of `target` to `to`.
TweenHandle TweenLocalPosition(Transform& target, Vec3 to, float duration,
                               const Object* owner = nullptr);
/// World rotation of `target` to `to`.
TweenHandle TweenRotation(Transform& target, Quat to, float duration,
                          const Object* owner = nullptr);
/// Local rotation of `target` to `to`.
TweenHandle TweenLocalRotation(Transform& target, Quat to, float duration,
                               const Object* owner = nullptr);
/// Local scale of `target` to `to` on all three axes.
TweenHandle TweenScale(Transform& target, float to, float duration, const Object* owner = nullptr);
/// Local scale of `target` to `to`.
TweenHandle TweenScale(Transform& target, Vec3 to, float duration, const Object* owner = nullptr);

/// An empty sequence owned by `owner`; fill it in the same frame.
SequenceHandle MakeSequence(const Object& owner);

}  // namespace Engine
