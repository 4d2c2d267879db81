/*
 * Keeps the enter and exit actions of a state and runs them on request. Registration and removal
 * only edit one of two lists, and the same three helpers serve both. Filtering by priority,
 * ordering and the owner check are left to the moment of the run, so the lists stay in
 * registration order.
 */
#include "framework/base_template/game_state.hpp"

#include <algorithm>

namespace Orvessa::Internal::BaseTemplate {

void GameState::RegisterStateEnterEvent(const Engine::BoundEvent<>& event, int priority,
                                        const Engine::Object* owner) {
  Append(m_onStateEnter, event, priority, owner);
}

void GameState::RegisterStateExitEvent(const Engine::BoundEvent<>& event, int priority,
                                       const Engine::Object* owner) {
  Append(m_onStateExit, event, priority, owner);
}

void GameState::UnregisterStateEnterEvent(const Engine::BoundEvent<>& event) {
  RemoveFirst(m_onStateEnter, event);
}

void GameState::UnregisterStateExitEvent(const Engine::BoundEvent<>& event) {
  RemoveFirst(m_onStateExit, event);
}

void GameState::InvokeStateEnter() const {
  Run(m_onStateEnter);
}

void GameState::InvokeStateExit() const {
  Run(m_onStateExit);
}

void GameState::Append(std::optional<std::vector<Action>>& list, const Engine::BoundEvent<>& event,
                       int priority, const Engine::Object* owner) {
  if (!list) list.emplace();
  Action action;
  action.priority = priority;
  // The address is stored, not a copy of the event: removal compares it, and a run invokes the
  // event through it.
  action.event = &event;
  if (owner) {
    action.owner = const_cast<Engine::Object*>(owner);
    action.hasOwner = true;
  }
  list->push_back(std::move(action));
}

void GameState::RemoveFirst(std::optional<std::vector<Action>>& list,
                            const Engine::BoundEvent<>& event) {
  if (!list) return;
  auto it =
      std::find_if(list->begin(), list->end(), [&](const Action& a) { return a.event == &event; });
  if (it != list->end()) list->erase(it);
}

void GameState::Run(const std::optional<std::vector<Action>>& list) {
  if (!list) return;
  // A copy: an action may create or destroy a binding of this very list.
  std::vector<Action> actions;
  // The range is checked here, not on registration, so an action outside it stays listed and can
  // still be removed. Example: priorities 5, -2, 11, 5 run as -2, then the two 5s as registered;
  // 11 is left out.
  for (const Action& a : *list)
    if (a.priority >= -PRIORITY_MARGIN && a.priority <= PRIORITY_MARGIN) actions.push_back(a);
  std::stable_sort(actions.begin(), actions.end(),
                   [](const Action& a, const Action& b) { return a.priority < b.priority; });
  for (const Action& a : actions) {
    // The flag tells an owner that has gone from one never given, as both read as null. It is
    // tested just before each call, so an owner destroyed by an earlier action of this run is
    // respected.
    if (a.hasOwner && !a.owner) continue;
    a.event->Invoke();
  }
}

}  // namespace Orvessa::Internal::BaseTemplate
