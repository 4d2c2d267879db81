#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/signal.hpp"

namespace Engine {
class Animation;
class Rigidbody;
class Transform;
}  // namespace Engine

/// A pick-up: once allowed to look for the player, starts when the player comes near, plays
/// the collect sound, waits 0.4 s, flies to the player, goes back to the pool and raises
/// `OnCollected`. `CollectableCoin` and `CollectablePowerup` are its contents.
class Collectable : public Engine::Behaviour {
 public:
  /// Raised when the pick-up has reached the player (after its despawn).
  Engine::Signal<> OnCollected;
  /// Raised when the flight begins.
  Engine::Signal<> OnInitCollect;

  /// Stops looking for the player. Called by `LevelFrame` right after spawning a reward.
  void ReInit();
  /// Plays the default clip of the unfold animation player, if any. Called by `LevelFrame`
  /// right after `ReInit`.
  void Unfold();
  /// Starts looking for the player. Bindable: the hook of a dropped reward's content.
  void AttractToPlayer();
  /// The player's rigid body (`Rb` of the level frame's player).
  Engine::Rigidbody* PlayerRb() const;
  /// Waiting for the player to come near.
  bool CanLookForPlayer() const { return canLookForPlayer; }

  static void RegisterType();

 protected:
  /// Looks up `tr` and the animation player on the same object.
  void Awake() override;
  /// Starts looking with `startAvailable`.
  void Start() override;
  /// The search: starts the flight when the squared distance is below `attractFromRadius`.
  void FixedUpdate() override;

 private:
  /// `OnInitCollect`, 0.4 s, then each frame towards the player at `speed` (doubled when the
  /// speed-up was active at the start) until within 1 unit; despawn, `OnCollected`.
  Engine::Routine FlyToPlayer();

  Engine::Ref<Engine::Animation> animation;
  /// Compared with the squared distance (5: about 2.24 units).
  float attractFromRadius = 5;
  /// Units per second.
  float speed = 25;
  bool startAvailable = false;
  Engine::Ref<Engine::Transform> tr;
  bool canLookForPlayer = false;
};
