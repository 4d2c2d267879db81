#pragma once
#include "engine/core/object.hpp"
#include "game/player/player_power_up.hpp"

class PlayerController;
class PlayerMove;

/// The speed-up: while active the movement's step distance and the player's animation speed
/// are multiplied by `speedMultiplication`.
class PlayerPowerUpSpeedup : public PlayerPowerUp {
 public:
  /// The speed-up factor (editor). Read by movement and combat.
  float speedMultiplication = 2;

  static void RegisterType();

 protected:
  /// Looks up `playerMove` and `playerController` on the same object.
  void Awake() override;
  /// Active, and logs "activate ass".
  void Activate() override;
  void Deactivate() override;

 private:
  Engine::Ref<PlayerMove> playerMove;
  Engine::Ref<PlayerController> playerController;
};
