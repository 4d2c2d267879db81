/*
 * Maps ids to states and back, and picks the automatic transition to take. The search turns the
 * current state into its id first, because rules refer to states by id. It only reports a target
 * and changes no state itself; the caller does that.
 */
#include "framework/base_template/game_states_manager.hpp"

#include <stdexcept>
#include <string>

namespace Orvessa::Internal::BaseTemplate {

GameState* GameStatesManager::GetState(int id) const {
  if (id < 100) {
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (id < 0 || static_cast<size_t>(id) >= ReservedStates.size())
      throw std::out_of_range("state id " + std::to_string(id) +
                              " is outside the reserved states (" +
                              std::to_string(ReservedStates.size()) + ") of " +
                              (Name().empty() ? std::string("the states manager") : Name()));
    return ReservedStates[static_cast<size_t>(id)];
  }
  // Example: 102 and 202 both give index 2, the third custom state.
  size_t index = static_cast<size_t>(id % 100);
  return index < States.size() ? States[index] : nullptr;
}

int GameStatesManager::GetStateIndex(const GameState* state) const {
  // Empty slots are skipped, so a null `state` gives -1 instead of the id of an empty slot.
  for (size_t i = 0; i < States.size(); ++i)
    if (States[i] && States[i] == state) return States[i]->GetIdFromIndex(static_cast<int>(i));
  for (size_t i = 0; i < ReservedStates.size(); ++i)
    if (ReservedStates[i] && ReservedStates[i] == state)
      return ReservedStates[i]->GetIdFromIndex(static_cast<int>(i));
  return -1;
}

bool GameStatesManager::CheckTransitions(const GameContextBase& context,
                                         const GameState* currentState, int& outId) const {
  outId = -1;
  if (!currentState) return false;
  const int current = GetStateIndex(currentState);
  for (const GameStateTransitionsCollection* collection : TransitionsCollections) {
    if (!collection) continue;
    for (const GameStateTransition& transition : collection->m_Transitions) {
      // Conditions are evaluated only for automatic rules that leave from the current id, so other
      // rules cannot raise a condition's error here.
      if (!transition.m_automatic || transition.m_enterState != current) continue;
      if (!transition.CheckTransition(context)) continue;
      // A rule leading back to the current state does not end the search: later rules still get
      // their turn.
      if (transition.m_outState == current) continue;
      outId = transition.m_outState;
      return true;
    }
  }
  return false;
}

}  // namespace Orvessa::Internal::BaseTemplate
