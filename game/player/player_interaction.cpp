// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/player_interaction.hpp"

#include "framework/data_bank/basic_types/data_types.hpp"
#include "game/player/player_controller.hpp"

void PlayerInteraction::Awake() {}
void PlayerInteraction::Update() {}

void PlayerInteraction::RegisterType() {}
