/*
 * Connects a scene component's two events to a state found by id. Awake looks the state up and
 * registers the events, and OnDestroy takes them off again, which matters because the state holds
 * pointers to events that live inside this component.
 */
#include "framework/base_template/game_state_binding.hpp"

#include <stdexcept>

#include "engine/core/world.hpp"
#include "framework/base_template/game_manager_base.hpp"

namespace Orvessa::Internal::BaseTemplate {

void GameStateBinding::Awake() {
  GameManagerBase* manager = GameManagerBase::Instance();
  if (!manager) {
    GetWorld().Log().Error("GameStateBinding on " + GetTransform().Path() +
                           ": the scene has no game manager");
    return;
  }
  GameState* state = nullptr;
  try {
    manager->GetState(StateId, state);
  } catch (const std::out_of_range&) {
    // A content mistake: the binding stays idle like one whose custom id resolves to nothing.
    state = nullptr;
  }
  m_stateRef = state;
  if (!m_stateRef) {
    GetWorld().Log().Error(kStateNotFound);
    return;
  }
  // Calls are looked for only here: an event that is still empty now is not registered later.
  if (m_onStateEnter.HasCalls())
    m_stateRef->RegisterStateEnterEvent(m_onStateEnter, priority, this);
  if (m_onStateExit.HasCalls()) m_stateRef->RegisterStateExitEvent(m_onStateExit, priority, this);
}

void GameStateBinding::OnDestroy() {
  if (!m_stateRef) return;
  // Both removals are made without checking what was registered, since removing an event that is
  // not listed does nothing.
  m_stateRef->UnregisterStateEnterEvent(m_onStateEnter);
  m_stateRef->UnregisterStateExitEvent(m_onStateExit);
}

}  // namespace Orvessa::Internal::BaseTemplate
