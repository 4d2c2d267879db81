#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween_handle.hpp"

namespace Engine {
class Animator;
class Renderer;
}  // namespace Engine

/// The player's hit points: a projectile hit while the level is active takes one and flashes
/// the material's "Hit"; the last one fires "Die" and ends the level in a loss.
class PlayerHealth : public Engine::Behaviour {
 public:
  /// `health` = `initialHealth`, flash killed, "Hit" 0. Called by `PlayerController::ReInit`
  /// with 3.
  void ReInit(int initialHealth);
  /// One hit unless the level is not active; at 0 `Die` and an endless 0.7 pulse, else four
  /// yo-yo loops to 1 over 0.2 s each. Called by `BulletController` through the player's
  /// trigger volume.
  void OnHit();
  /// Fires "Die", then `OnPlayerDie` of the level frame.
  void Die();

  /// Remaining hit points.
  int Health() const { return health; }
  /// The running flash, if any.
  const Engine::SequenceHandle& MaterialSeq() const { return materialSeq; }

  static void RegisterType();

 protected:
  /// Looks up the animator and the first skinned mesh renderer on the object or below.
  void Awake() override;

 private:
  /// Overwritten by every `ReInit`.
  int health = 0;
  Engine::Ref<Engine::Animator> animator;
  /// A skinned mesh renderer whose own material carries "Hit".
  Engine::Ref<Engine::Renderer> meshRenderer;
  Engine::SequenceHandle materialSeq;
};
