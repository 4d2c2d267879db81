/*
 * Drives the state flow of a scene. Initialisation builds the context, starts listening to it and
 * schedules the first state. After that, requests by id and transitions found on a context change
 * both end in SetGameStateInternal, so they share one order of exit, lookup, entry and
 * notification.
 */
#include "framework/base_template/game_manager_base.hpp"

#include "engine/core/world.hpp"
#include "framework/utilities/behaviour_extensions.hpp"

namespace Orvessa::Internal::BaseTemplate {

void GameManagerBase::Initialize() {
  m_context = std::make_unique<GameContextBase>();
  if (!StatesManager)
    GetWorld().Log().Error("GameManagerBase on " + GetTransform().Path() + " has no StatesManager");
  m_context->Initialize(StatesManager ? StatesManager->PropertiesCollections
                                      : GameContextBase::Collections{});
  // Added once the context has been built, so signals raised while it is being filled do not reach
  // this listener.
  m_context->OnContextChanged.Add(this, &GameManagerBase::OnContextChanged);
  Utilities::BehaviourExtensions::Invoke(
      *this, [this] { SetGameState(static_cast<int>(ReservedStatesIndexes::Menu)); }, 0, true);
}

void GameManagerBase::SetGameState(int id) {
  SetGameStateInternal(id);
}

void GameManagerBase::SetGameState(ReservedStatesIndexes id) {
  SetGameStateInternal(static_cast<int>(id));
}

bool GameManagerBase::GetState(int id, GameState*& state) const {
  state = StatesManager ? StatesManager->GetState(id) : nullptr;
  return state != nullptr;
}

void GameManagerBase::SetGameStateInternal(int id) {
  GameState* previous = m_currentGameState;
  if (previous) previous->InvokeStateExit();
  GameState* next = nullptr;
  GetState(id, next);  // may throw; the current state then stays `previous`
  // Assigned before the enter actions, so a context change made by one of them is checked against
  // the new state's transitions. Example: in a change from A to B, B's enter action requests C;
  // listeners then get (B, C) first and (A, C) second.
  m_currentGameState = next;
  if (next) next->InvokeStateEnter();
  // A nested change made by an enter action may have replaced `next` by now.
  OnGamestateChanged.Raise(previous, m_currentGameState);
}

void GameManagerBase::OnContextChanged(GameContextBase&) {
  if (!StatesManager || !m_context) return;
  int id = -1;
  if (StatesManager->CheckTransitions(*m_context, m_currentGameState, id)) SetGameStateInternal(id);
}

}  // namespace Orvessa::Internal::BaseTemplate
