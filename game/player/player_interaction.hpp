#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace Orvessa::Internal::DataBank::BasicTypes {
class BoolData;
class Vector2Data;
}  // namespace Orvessa::Internal::DataBank::BasicTypes
class PlayerController;

/// The input reader: each frame passes the joystick axis to the controller while the level is
/// active and the joystick is held, else stops the player.
class PlayerInteraction : public Engine::Behaviour {
 public:
  static void RegisterType();

 protected:
  /// Looks up `playerController`.
  void Awake() override;
  void Update() override;

 private:
  /// True while the joystick is held (editor).
  Orvessa::Internal::DataBank::BasicTypes::BoolData* inputButton = nullptr;
  /// The joystick axis, x to the right, y forward (editor).
  Orvessa::Internal::DataBank::BasicTypes::Vector2Data* inputAxis = nullptr;
  Engine::Ref<PlayerController> playerController;
};
