#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class DestructibleEntity;

/// A blast: when the destructible on the same object announces its destruction, every
/// furniture or enemy part within `influenceRadius` on the environment and enemy layers
/// takes an external hit.
class ExplodeOnDestructibleDestroy : public Engine::Behaviour {
 public:
  /// The blast. Listener of the destructible's `OnDestroySelf`, added on creation. Blasts it
  /// sets off run before it returns, at a constant call depth (`BlastChain`).
  void OnDestroySelf();
  /// True once the blast has fired.
  bool Fired() const { return fired; }

  static void RegisterType();

 protected:
  /// Finds `destructible` and listens to its `OnDestroySelf`.
  void Awake() override;

 private:
  float influenceRadius = 10;
  float radialForce = 20;
  float upwardsForce = 5;
  Engine::Ref<DestructibleEntity> destructible;
  /// A blast fires once, even if its destructible announced its destruction again.
  bool fired = false;
};
