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
  Engine::RegisterEnum<ValueType>({{"Int", ValueType::Int},
                                   {"Float", ValueType::Float},
                                   {"String", ValueType::String},
                                   {"Bool", ValueType::Bool}});
  GameContextProperty::RegisterType();
  GameContextPropertyBase::RegisterType();
  GameContextPropertiesCollection::RegisterType();
}

void RegisterStateTypes() {
  GameState::RegisterType();
  ReservedGameState::RegisterType();

  Engine::RegisterEnum<CompareOperation>({{"LessThan", CompareOperation::LessThan},
                                          {"Equals", CompareOperation::Equals},
                                          {"MoreThan", CompareOperation::MoreThan}});
  Condition::RegisterType();
  ConditionCompareBoolValue::RegisterType();
  ConditionCompareIntValue::RegisterType();
  ConditionCompareFloatValue::RegisterType();

  GameStateTransition::RegisterType();
  GameStateTransitionsCollection::RegisterType();
  GameStatesManager::RegisterType();
}

void RegisterSceneTypes() {
  GameManagerBase::RegisterType();
  GameStateBinding::RegisterType();
  SetGameStateCommand::RegisterType();
  SetGameStateButton::RegisterType();
}

void RegisterUtilsTypes() {
  using namespace Utils;
  ContextPropertyEventTrigger::RegisterType();
  SerializedAction::RegisterType();
  ResetContextAction::RegisterType();
}

}  // namespace

void RegisterBaseTemplateTypes() {
  RegisterContextTypes();
  RegisterStateTypes();
  RegisterSceneTypes();
  RegisterUtilsTypes();
}

void GameContextProperty::RegisterType() {
  Register<GameContextProperty>::Struct()
      .TK_FIELD(&GameContextProperty::m_id)
      .TK_FIELD(&GameContextProperty::m_persistent);
}

void GameContextPropertyBase::RegisterType() {
  Register<GameContextPropertyBase>::Struct()
      .Base<GameContextProperty>()
      .TK_FIELD(&GameContextPropertyBase::ReadonlyId)
      .TK_FIELD(&GameContextPropertyBase::m_parsedValue)
      .TK_FIELD(&GameContextPropertyBase::m_type);
}

void GameContextPropertiesCollection::RegisterType() {
  Register<GameContextPropertiesCollection>::Asset()
      .TK_FIELD(&GameContextPropertiesCollection::m_IgnoreForCurrentProject)
      .TK_FIELD(&GameContextPropertiesCollection::m_Properties);
}

void GameState::RegisterType() {
  Register<GameState>::Asset()
      .TK_FIELD(&GameState::m_IsReservedFlag)
      .TK_FIELD(&GameState::Title)
      .TK_FIELD(&GameState::SomeOtherFlag);
}

void ReservedGameState::RegisterType() {
  Register<ReservedGameState>::Asset().Base<GameState>();
}

void Condition::RegisterType() {
  Register<Condition>::Asset().TK_FIELD(&Condition::attributeId);
}

void ConditionCompareBoolValue::RegisterType() {
  Register<ConditionCompareBoolValue>::Asset().Base<Condition>().TK_FIELD(
      &ConditionCompareBoolValue::compareValue);
}

void ConditionCompareIntValue::RegisterType() {
  Register<ConditionCompareIntValue>::Asset()
      .Base<Condition>()
      .TK_FIELD(&ConditionCompareIntValue::compareValue)
      .TK_FIELD(&ConditionCompareIntValue::operation);
}

void ConditionCompareFloatValue::RegisterType() {
  Register<ConditionCompareFloatValue>::Asset()
      .Base<Condition>()
      .TK_FIELD(&ConditionCompareFloatValue::compareValue)
      .TK_FIELD(&ConditionCompareFloatValue::operation);
}

void GameStateTransition::RegisterType() {
  Register<GameStateTransition>::Struct()
      .TK_FIELD(&GameStateTransition::m_enterState)
      .TK_FIELD(&GameStateTransition::m_outState)
      .TK_FIELD(&GameStateTransition::m_automatic)
      .TK_FIELD(&GameStateTransition::m_serializedConditions);
}

void GameStateTransitionsCollection::RegisterType() {
  Register<GameStateTransitionsCollection>::Asset().TK_FIELD(
      &GameStateTransitionsCollection::m_Transitions);
}

void GameStatesManager::RegisterType() {
  Register<GameStatesManager>::Asset()
      .TK_FIELD(&GameStatesManager::ReservedStates)
      .TK_FIELD(&GameStatesManager::States)
      .TK_FIELD(&GameStatesManager::PropertiesCollections)
      .TK_FIELD(&GameStatesManager::TransitionsCollections);
}

void GameManagerBase::RegisterType() {
  Register<GameManagerBase>::Component()
      .Base<Utilities::InitializableBehaviour>()
      .TK_FIELD(&GameManagerBase::StatesManager)
      .Method("SetGameState",
              static_cast<void (GameManagerBase::*)(int)>(&GameManagerBase::SetGameState));
}

void GameStateBinding::RegisterType() {
  Register<GameStateBinding>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&GameStateBinding::StateId)
      .TK_FIELD(&GameStateBinding::priority)
      .TK_FIELD(&GameStateBinding::m_onStateEnter)
      .TK_FIELD(&GameStateBinding::m_onStateExit);
}

void SetGameStateCommand::RegisterType() {
  Register<SetGameStateCommand>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&SetGameStateCommand::stateIndex)
      .Method("TriggerSetGameState", &SetGameStateCommand::TriggerSetGameState);
}

void SetGameStateButton::RegisterType() {
  Register<SetGameStateButton>::Component().Base<SetGameStateCommand>();
}

void Utils::ContextPropertyEventTrigger::RegisterType() {
  using namespace Utils;
  Register<ContextPropertyEventTrigger>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&ContextPropertyEventTrigger::m_initOnAwake)
      .TK_FIELD(&ContextPropertyEventTrigger::m_alwaysTriggerOnChange)
      .TK_FIELD(&ContextPropertyEventTrigger::m_attributeCheck)
      .TK_FIELD(&ContextPropertyEventTrigger::m_onPropertyChange)
      .TK_FIELD(&ContextPropertyEventTrigger::m_onPropertyChangeInt);
}

void Utils::SerializedAction::RegisterType() {
  using namespace Utils;
  Register<SerializedAction>::Asset().Method("Invoke", &SerializedAction::Invoke);
}

void Utils::ResetContextAction::RegisterType() {
  using namespace Utils;
  Register<ResetContextAction>::Asset().Base<SerializedAction>();
}

}  // namespace Orvessa::Internal::BaseTemplate
