/*
 * Starts tweens that move, turn or scale a transform, and creates sequences, on the runner of the
 * owner's world. The tween helpers pair a transform part with a value kind, pack the goal into a
 * Vec4 and hand both to TransformTween, which settles the owner and wraps the transform in an
 * accessor. The runner then reads the start value through that accessor when the tween begins and
 * writes through it on later updates. Part and kind must agree: with the Rotation kind the runner
 * slerps packed quaternions, otherwise it blends the components.
 */
#include "engine/tween/tweens.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace Engine {

// An owner that is neither a game object nor a component has no world to ask here, so its runner
// depends on which world is current at the call.
TweenRunner& TweenRunnerOf(const Object& owner) {
  if (auto* go = dynamic_cast<const GameObject*>(&owner)) return go->GetWorld().Get<TweenRunner>();
  if (auto* c = dynamic_cast<const Component*>(&owner)) return c->GetWorld().Get<TweenRunner>();
  return World::Current().Get<TweenRunner>();
}

namespace {

enum class TransformPart { Position, LocalPosition, Rotation, LocalRotation, LocalScale };

// Reads through a Ref, so even a stray call after the transform is gone does nothing.
class TransformAccessor final : public TweenAccessor {
 public:
  TransformAccessor(Transform& target, TransformPart part) : target_(target), part_(part) {}
  Vec4 Get() override {
    Transform* t = target_.Get();
    if (!t) return Vec4(0);
    switch (part_) {
      case TransformPart::Position:
        // The goal is packed with w = 0 as well, so blending leaves w at 0 and Set can drop it.
        return Vec4(t->Position(), 0);
      case TransformPart::LocalPosition:
        return Vec4(t->LocalPosition(), 0);
      case TransformPart::Rotation:
        return PackQuat(t->Rotation());
      case TransformPart::LocalRotation:
        return PackQuat(t->LocalRotation());
      case TransformPart::LocalScale:
        return Vec4(t->LocalScale(), 0);
    }
    return Vec4(0);
  }
  void Set(const Vec4& v) override {
    Transform* t = target_.Get();
    if (!t) return;
    switch (part_) {
      case TransformPart::Position:
        t->SetPosition(Vec3(v));
        break;
      case TransformPart::LocalPosition:
        t->SetLocalPosition(Vec3(v));
        break;
      case TransformPart::Rotation:
        t->SetRotation(UnpackQuat(v));
        break;
      case TransformPart::LocalRotation:
        t->SetLocalRotation(UnpackQuat(v));
        break;
      case TransformPart::LocalScale:
        t->SetLocalScale(Vec3(v));
        break;
    }
  }

 private:
  Ref<Transform> target_;
  TransformPart part_;
};

// The target goes both to the accessor, for writing, and to Create, so the tween ends when either
// owner or target is destroyed. A null owner means the target's game object.
TweenHandle TransformTween(Transform& target, TransformPart part, TweenValueKind kind, Vec4 to,
                           float duration, const Object* owner) {
  const Object& realOwner = owner ? *owner : static_cast<const Object&>(target.GetGameObject());
  return TweenRunnerOf(realOwner).Create(
      realOwner, &target, std::make_unique<TransformAccessor>(target, part), kind, to, duration);
}

}  // namespace

TweenHandle TweenPosition(Transform& target, Vec3 to, float duration, const Object* owner) {
  return TransformTween(target, TransformPart::Position, TweenValueKind::Linear, Vec4(to, 0),
                        duration, owner);
}

TweenHandle TweenLocalPosition(Transform& target, Vec3 to, float duration, const Object* owner) {
  return TransformTween(target, TransformPart::LocalPosition, TweenValueKind::Linear, Vec4(to, 0),
                        duration, owner);
}

TweenHandle TweenRotation(Transform& target, Quat to, float duration, const Object* owner) {
  return TransformTween(target, TransformPart::Rotation, TweenValueKind::Rotation, PackQuat(to),
                        duration, owner);
}

TweenHandle TweenLocalRotation(Transform& target, Quat to, float duration, const Object* owner) {
  return TransformTween(target, TransformPart::LocalRotation, TweenValueKind::Rotation,
                        PackQuat(to), duration, owner);
}

TweenHandle TweenScale(Transform& target, float to, float duration, const Object* owner) {
  // The Vec3 argument selects the overload below; a factor of 2 becomes (2, 2, 2).
  return TweenScale(target, Vec3(to), duration, owner);
}

TweenHandle TweenScale(Transform& target, Vec3 to, float duration, const Object* owner) {
  return TransformTween(target, TransformPart::LocalScale, TweenValueKind::Linear, Vec4(to, 0),
                        duration, owner);
}

// The runner fixes the sequence's length at its first unpaused update.
SequenceHandle MakeSequence(const Object& owner) {
  return TweenRunnerOf(owner).CreateSequence(owner);
}

}  // namespace Engine
