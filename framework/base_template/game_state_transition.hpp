#pragma once
#include <functional>
#include <vector>

#include "engine/core/asset.hpp"
#include "framework/base_template/condition.hpp"

namespace Orvessa::Internal::BaseTemplate {

class GameContextBase;

/// A condition added by code. Equal to another with the same key; without a key, equal only
/// to its own copies.
class ConditionPredicate {
 public:
  explicit ConditionPredicate(std::function<bool(const GameContextBase&)> test,
                              const void* key = nullptr);
  bool operator()(const GameContextBase& context) const { return test_ && test_(context); }
  bool operator==(const ConditionPredicate& other) const { return key_ == other.key_; }

 private:
  std::function<bool(const GameContextBase&)> test_;
  const void* key_;
};

/// A rule: from state `m_enterState` go to `m_outState` when every condition holds.
class GameStateTransition {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Ids 0, not automatic, no conditions.
  GameStateTransition() = default;
  GameStateTransition(int enterState, int outState, bool automatic);

  int EnterState() const { return m_enterState; }
  int OutState() const { return m_outState; }
  bool Automatic() const { return m_automatic; }

  /// Appends a code condition.
  void AddCondition(ConditionPredicate predicate);
  /// Removes the first code condition equal to `predicate`; nothing if there is none.
  void RemoveCondition(const ConditionPredicate& predicate);
  /// True when every code condition (in order), then every editor condition (in order; an
  /// absent one never holds) holds; stops at the first false. True with no conditions.
  /// Propagates a condition's ContextTypeError.
  bool CheckTransition(const GameContextBase& context) const;

  /// Id of the state the transition leaves from (editor).
  int m_enterState = 0;
  /// Id of the state it leads to (editor).
  int m_outState = 0;
  /// Only automatic transitions are taken by the state manager's CheckTransitions (editor).
  bool m_automatic = false;
  /// Conditions set in the editor.
  std::vector<Condition*> m_serializedConditions;

 private:
  std::vector<ConditionPredicate> m_conditions;
};

/// A data asset holding transition rules.
class GameStateTransitionsCollection : public Engine::Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  const std::vector<GameStateTransition>& Transitions() const { return m_Transitions; }
  std::vector<GameStateTransition>& Transitions() { return m_Transitions; }

  /// The rules, in order (editor).
  std::vector<GameStateTransition> m_Transitions;
};

}  // namespace Orvessa::Internal::BaseTemplate
