/*
 * Implements transition rules and the predicates that code can attach to them. Predicates are
 * compared by key, because two std::function objects cannot be compared with each other; a rule
 * uses that key for removal and calls the predicate itself when the rule is checked.
 */
#include "framework/base_template/game_state_transition.hpp"

#include <algorithm>
#include <cstdint>

namespace Orvessa::Internal::BaseTemplate {

namespace {
const void* NextAnonymousKey() {
  // Odd values never collide with the address of a real key object.
  static uintptr_t next = 1;
  // Stepping by two from 1 keeps the keys odd: the first is 3, the next 5. They are only compared,
  // never dereferenced.
  next += 2;
  return reinterpret_cast<const void*>(next);
}
}  // namespace

ConditionPredicate::ConditionPredicate(std::function<bool(const GameContextBase&)> test,
                                       const void* key)
    : test_(std::move(test)), key_(key ? key : NextAnonymousKey()) {}

GameStateTransition::GameStateTransition(int enterState, int outState, bool automatic)
    : m_enterState(enterState), m_outState(outState), m_automatic(automatic) {}

void GameStateTransition::AddCondition(ConditionPredicate predicate) {
  m_conditions.push_back(std::move(predicate));
}

void GameStateTransition::RemoveCondition(const ConditionPredicate& predicate) {
  auto it = std::find(m_conditions.begin(), m_conditions.end(), predicate);
  if (it != m_conditions.end()) m_conditions.erase(it);
}

bool GameStateTransition::CheckTransition(const GameContextBase& context) const {
  // A predicate built with an empty function returns false, so it blocks the transition.
  for (const ConditionPredicate& condition : m_conditions)
    if (!condition(context)) return false;
  for (const Condition* condition : m_serializedConditions)
    if (!condition || !condition->CheckCondition(context)) return false;
  return true;
}

}  // namespace Orvessa::Internal::BaseTemplate
