/*
 * Polls the joystick each frame and turns it into exactly one call on the controller, steer or
 * stop.
 */
#include "game/player/player_interaction.hpp"

#include "engine/content/registration.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"
#include "game/level/level_port.hpp"
#include "game/player/player_controller.hpp"

void PlayerInteraction::Awake() {
  playerController = GetComponent<PlayerController>();
}

void PlayerInteraction::Update() {
  PlayerController* controller = playerController.Get();
  if (!controller) return;
  // A missing channel reads as a released joystick.
  bool held = inputButton && inputAxis && inputButton->Value();
  // A true held also proves inputAxis is set, so it can be read here. When the level ends with the
  // joystick still held, the player is stopped all the same.
  if (LevelPort::Of(GetWorld()).LevelActive() && held)
    controller->OnAxisValue(inputAxis->Value());
  else
    controller->StopMoving();
}

void PlayerInteraction::RegisterType() {
  Engine::Register<PlayerInteraction>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&PlayerInteraction::inputButton)
      .TK_FIELD(&PlayerInteraction::inputAxis);
}
