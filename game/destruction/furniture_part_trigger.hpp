#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace Engine {
class Collider;
struct Collision;
}  // namespace Engine
class DestructibleFurniture;

/// Added at run time to every part of a piece of furniture: reports collisions (begin and
/// stay) to the furniture's `SignalCollision`, and trigger contacts while they persist until
/// the first one handled after the furniture was destroyed.
class FurniturePartTrigger : public Engine::Behaviour {
 public:
  /// The owning furniture; set when the trigger is added.
  Engine::Ref<DestructibleFurniture> Parent;

  /// Sets `Parent`.
  void Init(DestructibleFurniture& parent);
  /// Once true, the part's trigger contacts are ignored.
  bool Disabled() const { return disabled; }

  static void RegisterType();

 protected:
  /// With the collision's first contact point, whatever `disabled` says.
  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnCollisionStay(const Engine::Collision& collision) override;
  /// Unless `disabled`: `disabled` = the result of `SignalCollision`.
  void OnTriggerStay(Engine::Collider& other) override;

 private:
  bool disabled = false;
};
