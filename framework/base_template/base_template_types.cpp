/*
 * Describes the template's context, state, scene and utility types to the engine's registry and
 * attaches the checks for content that refers to context ids and state ids.
 * RegisterBaseTemplateTypes drives it: four helpers call the static RegisterType functions, which
 * are defined further down and list fields, bases and callable methods. A base is registered ahead
 * of the types that name it through Base. The checks come last and are added to entries fetched
 * with Existing, so those types have to be registered by then.
 */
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
  // The names are listed by hand, so a new ValueType needs an entry here and a case in KindOf.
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

  // Both the int and the float condition register an `operation` field of this enum, so its names
  // are in place before they are.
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
  // Follows SetGameStateCommand, which it names as its base.
  SetGameStateButton::RegisterType();
}

void RegisterUtilsTypes() {
  using namespace Utils;
  ContextPropertyEventTrigger::RegisterType();
  SerializedAction::RegisterType();
  ResetContextAction::RegisterType();
}

// Translates a declaration's type into the kind the checks compare with, so that a declared Int
// can satisfy a condition that reads an int.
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
  // Reached only when `type` holds a number outside the four enumerators. Leaving out a default
  // label lets the compiler warn when a new enumerator has no case.
  return Engine::ContextKind::None;  // parses to nothing
}

/// The game manager supplies the context its states manager's collections declare and the
/// states it lists; bindings, commands and transitions name states; conditions read ids.
void RegisterContextNeeds() {
  using Engine::ContextKind;
  using Engine::ContextNeeds;
  Register<GameStatesManager>::Existing().Validate(
      [](const GameStatesManager& m, const Engine::Validation& v) {
        // An empty list gives just this error, since the loop below then has nothing to visit.
        if (m.ReservedStates.empty())
          v.Error("ReservedStates", "is empty: the game enters Menu (id 0) at start");
        // Positions are reported from zero: with three entries and the middle one absent, the
        // message says "entry 1 is empty".
        for (size_t i = 0; i < m.ReservedStates.size(); ++i)
          if (!m.ReservedStates[i])
            v.Error("ReservedStates", "entry " + std::to_string(i) + " is empty");
      });
  Register<GameManagerBase>::Existing()
      .Supplies([](const GameManagerBase& g, Engine::ContextSupply& s) {
        // Marked before the null test, so a game manager without a states manager still counts as
        // present, though it supplies no properties and no states.
        s.MarkPresent();
        const GameStatesManager* m = g.StatesManager;
        if (!m) return;
        s.Describe("the states manager " + m->Path());
        // Collections flagged m_IgnoreForCurrentProject are walked too, which matches
        // GameContextBase::Initialize: it does not look at the flag either.
        for (const GameContextPropertiesCollection* c : m->PropertiesCollections)
          if (c)
            for (const auto& p : c->Properties())
              if (p) s.Declares(p->m_id, KindOf(p->Type()));
        // A reserved state's id is its position, so an absent entry leaves a gap and does not
        // shift the others. With entry 1 absent out of three, ids 0 and 2 exist.
        for (size_t i = 0; i < m->ReservedStates.size(); ++i)
          if (m->ReservedStates[i]) s.HasState(static_cast<int>(i));
        // Ordinary states are numbered from 100: States[0] is 100 and States[3] is 103. The two
        // ranges stay apart only while ReservedStates has at most 100 entries.
        for (size_t i = 0; i < m->States.size(); ++i)
          if (m->States[i]) s.HasState(100 + static_cast<int>(i));
      })
      .Needs([](const GameManagerBase& g, ContextNeeds& n) {
        // Stated before the null test, so the need for Menu stands even when no states manager is
        // there to supply it.
        n.NamesState(static_cast<int>(ReservedStatesIndexes::Menu), "StatesManager");
        if (!g.StatesManager) return;
        // Transitions and conditions are reached through the manager's assets, so their needs are
        // gathered here and not from registrations of their own.
        for (const GameStateTransitionsCollection* c : g.StatesManager->TransitionsCollections) {
          if (!c) continue;
          for (size_t i = 0; i < c->m_Transitions.size(); ++i) {
            const GameStateTransition& t = c->m_Transitions[i];
            // Builds a path relative to the collection, such as "m_Transitions/2/m_enterState" for
            // the third transition. That is why `c` is passed along as the object the path belongs
            // to.
            std::string at = "m_Transitions/" + std::to_string(i);
            n.NamesState(t.m_enterState, at + "/m_enterState", c);
            n.NamesState(t.m_outState, at + "/m_outState", c);
            for (const Condition* condition : t.m_serializedConditions) {
              // The kind has to match the getter that the condition's CheckCondition calls,
              // because the context never converts and a mismatch throws ContextTypeError during
              // play. A null entry fails all three casts and is skipped, and so is a condition of
              // another class; a new condition class that reads the context needs a branch here
              // for its read to be checked.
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
  // Must stay after the calls above, which register the four types it looks up with Existing.
  RegisterContextNeeds();
}

void GameContextProperty::RegisterType() {
  Register<GameContextProperty>::Struct()
      .TK_FIELD(&GameContextProperty::m_id)
      .TK_FIELD(&GameContextProperty::m_persistent);
}

void GameContextPropertyBase::RegisterType() {
  // The stored value itself is not a content field. Initialize and Reset call ParseValue on a
  // declaration before they use its value.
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
  // Adds no fields of its own; what it has in content comes from GameState.
  Register<ReservedGameState>::Asset().Base<GameState>();
}

void Condition::RegisterType() {
  Register<Condition>::Asset().TK_FIELD(&Condition::attributeId);
}

void ConditionCompareBoolValue::RegisterType() {
  // There is no `operation` field, as bools are only tested for equality.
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
  // A Struct and not an Asset, because transitions sit inside their collection's m_Transitions.
  // The two state fields hold ids in the numbering used by RegisterContextNeeds: position for
  // reserved states, 100 plus position for the others.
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
  // The order of ReservedStates and States is part of the content's meaning, since ids come from
  // positions. Inserting a state at the front of States turns the old 100 into 101, while
  // bindings, commands and transitions keep the numbers they were saved with.
  Register<GameStatesManager>::Asset()
      .TK_FIELD(&GameStatesManager::ReservedStates)
      .TK_FIELD(&GameStatesManager::States)
      .TK_FIELD(&GameStatesManager::PropertiesCollections)
      .TK_FIELD(&GameStatesManager::TransitionsCollections);
}

void GameManagerBase::RegisterType() {
  // The cast selects the SetGameState overload that takes an int state id; with several overloads
  // the bare member address would be ambiguous.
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
  // Brings no fields or methods of its own: `stateIndex` and "TriggerSetGameState" are registered
  // on the base.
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
  // Invoke is registered on this base, and ResetContextAction names the base without listing a
  // method itself.
  Register<SerializedAction>::Asset().Method("Invoke", &SerializedAction::Invoke);
}

void Utils::ResetContextAction::RegisterType() {
  using namespace Utils;
  Register<ResetContextAction>::Asset().Base<SerializedAction>();
}

}  // namespace Orvessa::Internal::BaseTemplate
