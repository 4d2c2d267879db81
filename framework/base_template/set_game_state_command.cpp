/*
 * Passes a configured state id to the game manager, either when called directly or on a click of a
 * button that the derived class finds on its own object.
 */
#include "framework/base_template/set_game_state_command.hpp"

#include "engine/core/world.hpp"
#include "framework/base_template/game_manager_base.hpp"

namespace Orvessa::Internal::BaseTemplate {

void SetGameStateCommand::TriggerSetGameState() {
  GameManagerBase* manager = GameManagerBase::Instance();
  if (!manager) {
    GetWorld().Log().Error("SetGameStateCommand on " + GetTransform().Path() +
                           ": the scene has no game manager");
    return;
  }
  manager->SetGameState(stateIndex);
}

void SetGameStateButton::Awake() {
  m_button = GetComponent<Engine::Button>();
  // Without a button nothing is subscribed, but TriggerSetGameState can still be called directly.
  if (m_button) m_button->onClick.AddListener(this, &SetGameStateButton::TriggerSetGameState);
}

}  // namespace Orvessa::Internal::BaseTemplate
