#include "engine/content/registration.hpp"
#include "framework/base_template/condition.hpp"
#include "framework/base_template/game_context_properties_collection.hpp"
#include "framework/base_template/game_manager_base.hpp"
#include "framework/base_template/game_state.hpp"
#include "framework/base_template/game_state_binding.hpp"
#include "framework/base_template/game_state_transition.hpp"
#include "framework/base_template/game_states_manager.hpp"
#include "framework/base_template/set_game_state_command.hpp"
#include "framework/base_template/utils/context_property_event_trigger.hpp"
#include "framework/base_template/utils/reset_context_action.hpp"
#include "framework/framework_types.hpp"

namespace Orvessa::Internal::BaseTemplate {

namespace {

using Engine::Register;

void RegisterContextTypes() {
  using ValueType = GameContextPropertyBase::ValueType;
  Engine::RegisterEnum<ValueType>("ValueType", {{"Int", ValueType::Int},
                                                {"Float", ValueType::Float},
                                                {"String", ValueType::String},
                                                {"Bool", ValueType::Bool}});
  Register<GameContextProperty>::Struct("GameContextProperty")
      .Field("m_id", &GameContextProperty::m_id)
      .Field("m_persistent", &GameContextProperty::m_persistent);
  Register<GameContextPropertyBase>::Struct("GameContextPropertyBase")
      .Base<GameContextProperty>()
      .Field("ReadonlyId", &GameContextPropertyBase::ReadonlyId)
      .Field("m_parsedValue", &GameContextPropertyBase::m_parsedValue)
      .Field("m_type", &GameContextPropertyBase::m_type);
  Register<GameContextPropertiesCollection>::Asset("GameContextPropertiesCollection")
      .Field("m_IgnoreForCurrentProject",
             &GameContextPropertiesCollection::m_IgnoreForCurrentProject)
      .Field("m_Properties", &GameContextPropertiesCollection::m_Properties);
}

void RegisterStateTypes() {
  Register<GameState>::Asset("GameState")
      .Field("m_IsReservedFlag", &GameState::m_IsReservedFlag)
      .Field("Title", &GameState::Title)
      .Field("SomeOtherFlag", &GameState::SomeOtherFlag);
  Register<ReservedGameState>::Asset("ReservedGameState").Base<GameState>();

  Engine::RegisterEnum<CompareOperation>("CompareOperation",
                                         {{"LessThan", CompareOperation::LessThan},
                                          {"Equals", CompareOperation::Equals},
                                          {"MoreThan", CompareOperation::MoreThan}});
  Register<Condition>::Asset("Condition").Field("attributeId", &Condition::attributeId);
  Register<ConditionCompareBoolValue>::Asset("ConditionCompareBoolValue")
      .Base<Condition>()
      .Field("compareValue", &ConditionCompareBoolValue::compareValue);
  Register<ConditionCompareIntValue>::Asset("ConditionCompareIntValue")
      .Base<Condition>()
      .Field("compareValue", &ConditionCompareIntValue::compareValue)
      .Field("operation", &ConditionCompareIntValue::operation);
  Register<ConditionCompareFloatValue>::Asset("ConditionCompareFloatValue")
      .Base<Condition>()
      .Field("compareValue", &ConditionCompareFloatValue::compareValue)
      .Field("operation", &ConditionCompareFloatValue::operation);

  Register<GameStateTransition>::Struct("GameStateTransition")
      .Field("m_enterState", &GameStateTransition::m_enterState)
      .Field("m_outState", &GameStateTransition::m_outState)
      .Field("m_automatic", &GameStateTransition::m_automatic)
      .Field("m_serializedConditions", &GameStateTransition::m_serializedConditions);
  Register<GameStateTransitionsCollection>::Asset("GameStateTransitionsCollection")
      .Field("m_Transitions", &GameStateTransitionsCollection::m_Transitions);
  Register<GameStatesManager>::Asset("GameStatesManager")
      .Field("ReservedStates", &GameStatesManager::ReservedStates)
      .Field("States", &GameStatesManager::States)
      .Field("PropertiesCollections", &GameStatesManager::PropertiesCollections)
      .Field("TransitionsCollections", &GameStatesManager::TransitionsCollections);
}

void RegisterSceneTypes() {
  Register<GameManagerBase>::Component("GameManagerBase")
      .Base<Utilities::InitializableBehaviour>()
      .Field("StatesManager", &GameManagerBase::StatesManager)
      .Method("SetGameState",
              static_cast<void (GameManagerBase::*)(int)>(&GameManagerBase::SetGameState));
  Register<GameStateBinding>::Component("GameStateBinding")
      .Base<Engine::Behaviour>()
      .Field("StateId", &GameStateBinding::StateId)
      .Field("priority", &GameStateBinding::priority)
      .Field("m_onStateEnter", &GameStateBinding::m_onStateEnter)
      .Field("m_onStateExit", &GameStateBinding::m_onStateExit);
  Register<SetGameStateCommand>::Component("SetGameStateCommand")
      .Base<Engine::Behaviour>()
      .Field("stateIndex", &SetGameStateCommand::stateIndex)
      .Method("TriggerSetGameState", &SetGameStateCommand::TriggerSetGameState);
  Register<SetGameStateButton>::Component("SetGameStateButton").Base<SetGameStateCommand>();
}

void RegisterUtilsTypes() {
  using namespace Utils;
  Register<ContextPropertyEventTrigger>::Component("ContextPropertyEventTrigger")
      .Base<Engine::Behaviour>()
      .Field("m_initOnAwake", &ContextPropertyEventTrigger::m_initOnAwake)
      .Field("m_alwaysTriggerOnChange", &ContextPropertyEventTrigger::m_alwaysTriggerOnChange)
      .Field("m_attributeCheck", &ContextPropertyEventTrigger::m_attributeCheck)
      .Field("m_onPropertyChange", &ContextPropertyEventTrigger::m_onPropertyChange)
      .Field("m_onPropertyChangeInt", &ContextPropertyEventTrigger::m_onPropertyChangeInt);
  Register<SerializedAction>::Asset("SerializedAction").Method("Invoke", &SerializedAction::Invoke);
  Register<ResetContextAction>::Asset("ResetContextAction").Base<SerializedAction>();
}

Engine::ContextKind KindOf(GameContextPropertyBase::ValueType type) {
  using ValueType = GameContextPropertyBase::ValueType;
  switch (type) {
    case ValueType::Int:
      return Engine::ContextKind::Int;
    case ValueType::Float:
      return Engine::ContextKind::Float;
    case ValueType::String:
      return Engine::ContextKind::String;
    case ValueType::Bool:
      return Engine::ContextKind::Bool;
  }
  return Engine::ContextKind::None;  // parses to nothing
}

/// The game manager supplies the context its states manager's collections declare and the
/// states it lists; bindings, commands and transitions name states; conditions read ids.
void RegisterContextNeeds() {
  using Engine::ContextKind;
  using Engine::ContextNeeds;
  Register<GameStatesManager>::Existing().Validate(
      [](const GameStatesManager& m, const Engine::Validation& v) {
        if (m.ReservedStates.empty())
          v.Error("ReservedStates", "is empty: the game enters Menu (id 0) at start");
        for (size_t i = 0; i < m.ReservedStates.size(); ++i)
          if (!m.ReservedStates[i])
            v.Error("ReservedStates", "entry " + std::to_string(i) + " is empty");
      });
  Register<GameManagerBase>::Existing()
      .Supplies([](const GameManagerBase& g, Engine::ContextSupply& s) {
        s.MarkPresent();
        const GameStatesManager* m = g.StatesManager;
        if (!m) return;
        s.Describe("the states manager " + m->Path());
        for (const GameContextPropertiesCollection* c : m->PropertiesCollections)
          if (c)
            for (const auto& p : c->Properties())
              if (p) s.Declares(p->m_id, KindOf(p->Type()));
        for (size_t i = 0; i < m->ReservedStates.size(); ++i)
          if (m->ReservedStates[i]) s.HasState(static_cast<int>(i));
        for (size_t i = 0; i < m->States.size(); ++i)
          if (m->States[i]) s.HasState(100 + static_cast<int>(i));
      })
      .Needs([](const GameManagerBase& g, ContextNeeds& n) {
        n.NamesState(static_cast<int>(ReservedStatesIndexes::Menu), "StatesManager");
        if (!g.StatesManager) return;
        for (const GameStateTransitionsCollection* c : g.StatesManager->TransitionsCollections) {
          if (!c) continue;
          for (size_t i = 0; i < c->m_Transitions.size(); ++i) {
            const GameStateTransition& t = c->m_Transitions[i];
            std::string at = "m_Transitions/" + std::to_string(i);
            n.NamesState(t.m_enterState, at + "/m_enterState", c);
            n.NamesState(t.m_outState, at + "/m_outState", c);
            for (const Condition* condition : t.m_serializedConditions) {
              if (dynamic_cast<const ConditionCompareIntValue*>(condition))
                n.Reads(condition->attributeId, ContextKind::Int, "attributeId", condition);
              else if (dynamic_cast<const ConditionCompareFloatValue*>(condition))
                n.Reads(condition->attributeId, ContextKind::Float, "attributeId", condition);
              else if (dynamic_cast<const ConditionCompareBoolValue*>(condition))
                n.Reads(condition->attributeId, ContextKind::Bool, "attributeId", condition);
            }
          }
        }
      });
  Register<GameStateBinding>::Existing().Needs(
      [](const GameStateBinding& b, ContextNeeds& n) { n.NamesState(b.StateId, "StateId"); });
  Register<SetGameStateCommand>::Existing().Needs(
      [](const SetGameStateCommand& c, ContextNeeds& n) {
        n.NamesState(c.stateIndex, "stateIndex");
      });
}

}  // namespace

void RegisterBaseTemplateTypes() {
  RegisterContextTypes();
  RegisterStateTypes();
  RegisterSceneTypes();
  RegisterUtilsTypes();
  RegisterContextNeeds();
}

}  // namespace Orvessa::Internal::BaseTemplate
