/*
 * Checks how game states run their enter and exit actions, how the states manager maps ids to list
 * positions, and how conditions gate transitions. Actions are bound events that append a name to a
 * shared log, so the tests read execution order from that log. The second fixture builds on the
 * first and adds a context with three typed values, which condition assets look up by id and the
 * tests rewrite between checks. Its set-up runs the base set-up before it creates anything in the
 * world.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "framework/base_template/game_context_base.hpp"
#include "framework/base_template/game_states_manager.hpp"
#include "support/world_fixture.hpp"

using namespace Orvessa::Internal::BaseTemplate;

namespace {

class GameStateTest : public TestSupport::WorldTest {
 protected:
  /// An event that logs `name` when fired.
  Engine::BoundEvent<>& Event(const std::string& name) {
    // Events are held through pointers because tests keep references to them while registering
    // more; growing the vector moves the pointers but leaves the events where they are.
    auto& e = events.emplace_back(std::make_unique<Engine::BoundEvent<>>());
    e->AddPersistentCall({[this, name] { log.push_back(name); }, name});
    return *e;
  }
  // Reserved states take ids from 0 and custom ones from 100, so Manager(4, 6) answers to ids 0-3
  // and 100-105.
  GameStatesManager& Manager(int reserved, int custom) {
    auto& m = W().Assets().Create<GameStatesManager>("states");
    for (int i = 0; i < reserved; ++i)
      m.ReservedStates.push_back(
          &W().Assets().Create<ReservedGameState>("reserved" + std::to_string(i)));
    for (int i = 0; i < custom; ++i)
      m.States.push_back(&W().Assets().Create<GameState>("custom" + std::to_string(i)));
    return m;
  }
  std::vector<std::unique_ptr<Engine::BoundEvent<>>> events;
  std::vector<std::string> log;
};

// Registration order is shuffled on purpose. Priorities from -10 to 10 inclusive run in ascending
// order, and the two events at 5 keep the order in which they were registered. Of the eight
// registrations, those at 11 and -11 stay silent, which leaves six log lines.
TEST_F(GameStateTest, ActionsRunByPriorityThenRegistrationOrderWithinTheMargin) {
  GameState state;
  state.RegisterStateEnterEvent(Event("5a"), 5);
  state.RegisterStateEnterEvent(Event("-3"), -3);
  state.RegisterStateEnterEvent(Event("5b"), 5);
  state.RegisterStateEnterEvent(Event("0"), 0);
  state.RegisterStateEnterEvent(Event("11"), 11);
  state.RegisterStateEnterEvent(Event("-10"), -10);
  state.RegisterStateEnterEvent(Event("10"), 10);
  state.RegisterStateEnterEvent(Event("-11"), -11);
  state.InvokeStateEnter();
  EXPECT_THAT(log, testing::ElementsAre("-10", "-3", "0", "5a", "5b", "10"));
  EXPECT_EQ(state.OnStateEnter()->size(), 8u);  // out-of-range ones stay, but never run
}

TEST_F(GameStateTest, RemovingFromOneListLeavesTheOtherAndTakesTheFirstMatch) {
  GameState state;
  auto& shared = Event("shared");
  state.RegisterStateEnterEvent(shared, 0);
  state.RegisterStateExitEvent(shared, 0);
  state.RegisterStateExitEvent(shared, 1);
  // The exit list holds the same event twice, at priorities 0 and 1. One removal takes only the
  // entry at 0, so the later exit still logs once and the surviving entry has priority 1.
  state.UnregisterStateExitEvent(shared);
  state.InvokeStateEnter();
  state.InvokeStateExit();
  EXPECT_THAT(log, testing::ElementsAre("shared", "shared"));
  ASSERT_EQ(state.OnStateExit()->size(), 1u);
  EXPECT_EQ(state.OnStateExit()->front().priority, 1);
  state.UnregisterStateEnterEvent(shared);
  state.UnregisterStateEnterEvent(shared);  // nothing left: no effect
  EXPECT_TRUE(state.OnStateEnter()->empty());
  EXPECT_EQ(state.OnStateExit()->size(), 1u);
}

TEST_F(GameStateTest, ListsAreAbsentUntilTheFirstRegistration) {
  GameState state;
  // An absent list differs from an empty one: a list that was created and then emptied by removals
  // still has a value.
  EXPECT_FALSE(state.OnStateEnter().has_value());
  // Removing from a list that does not exist must neither fail nor create it; the check on the
  // exit list at the end would catch the latter.
  state.UnregisterStateExitEvent(Event("x"));
  state.InvokeStateExit();
  state.RegisterStateEnterEvent(Event("enter"), 0);
  state.InvokeStateExit();  // exit list never created: silent
  EXPECT_FALSE(state.OnStateExit().has_value());
  EXPECT_TRUE(log.empty());
}

TEST_F(GameStateTest, ActionsChangingTheirOwnListTakeEffectFromTheNextRun) {
  GameState state;
  auto& late = Event("late");
  // The action has to unregister its own event, so the event is created first and its call is
  // added once a pointer to it is available.
  Engine::BoundEvent<>* adder = events.emplace_back(std::make_unique<Engine::BoundEvent<>>()).get();
  adder->AddPersistentCall({[&] {
                              log.push_back("adder");
                              state.RegisterStateEnterEvent(late, 0);
                              state.UnregisterStateEnterEvent(*adder);
                            },
                            "adder"});
  state.RegisterStateEnterEvent(*adder, -1);
  state.RegisterStateEnterEvent(Event("after"), 1);
  // This run works from the list as it stood at the start. "late" has priority 0 and would fall
  // between "adder" at -1 and "after" at 1, yet it stays out, and the removal of "adder" does not
  // cause "after" to be skipped.
  state.InvokeStateEnter();
  EXPECT_THAT(log, testing::ElementsAre("adder", "after"));
  log.clear();
  // Both edits show now: "late" runs in its place by priority and "adder" is gone.
  state.InvokeStateEnter();
  EXPECT_THAT(log, testing::ElementsAre("late", "after"));
}

TEST_F(GameStateTest, ActionsOfADestroyedOwnerAreSkipped) {
  GameState state;
  auto& owner = W().CreateObject("owner");
  // The third argument ties the registration to an owner. The event itself is held by the fixture
  // and outlives that owner, so only the owner's destruction can silence the second entry.
  state.RegisterStateEnterEvent(Event("owned"), 0, &owner);
  state.InvokeStateEnter();
  Engine::Destroy(owner);
  Frame();
  state.InvokeStateEnter();
  EXPECT_THAT(log, testing::ElementsAre("owned"));
}

TEST_F(GameStateTest, IdsComeFromListPositions) {
  auto& m = Manager(4, 6);
  EXPECT_EQ(m.GetState(0), m.ReservedStates[0]);
  EXPECT_EQ(m.GetState(ReservedStatesIndexes::Lose), m.ReservedStates[3]);
  EXPECT_EQ(m.GetState(105), m.States[5]);
  // Ids 105 and 205 both reach position 5 of the custom list, so ids a hundred apart can name the
  // same state.
  EXPECT_EQ(m.GetState(205), m.States[5]);
  // A custom id past the end of its list gives null, whereas a reserved id past its end throws.
  // Callers therefore have to handle both outcomes.
  EXPECT_EQ(m.GetState(150), nullptr);
  EXPECT_EQ(m.GetState(106), nullptr);
  // With four reserved states, 4 is the first position past the end and 99 the last id below the
  // custom range. The smallest int checks that extreme negative input is rejected like -1.
  for (int bad : {4, -1, 10, 99, std::numeric_limits<int>::min()})
    EXPECT_THROW(m.GetState(bad), std::out_of_range) << bad;
  EXPECT_THROW(m.GetState(ReservedStatesIndexes::Gallery), std::out_of_range);

  EXPECT_EQ(m.GetStateIndex(m.ReservedStates[2]), 2);
  EXPECT_EQ(m.GetStateIndex(m.States[3]), 103);
  GameState stray;
  EXPECT_EQ(m.GetStateIndex(&stray), -1);
  EXPECT_EQ(m.GetStateIndex(nullptr), -1);
  // The flag of the entry decides, whatever list holds it.
  m.States.push_back(m.ReservedStates[1]);
  // The same state now sits at position 1 of the reserved list and position 6 of the custom list.
  // The result is the custom position, but without the 100 that a custom state gets, so it is
  // neither 1 nor 106.
  EXPECT_EQ(m.GetStateIndex(m.ReservedStates[1]), 6);
}

class TransitionTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    auto& ids = W().Assets().Create<GameContextPropertiesCollection>("ids");
    // Initial values are given as text and read according to the declared type, so a test starts
    // with Stars at 0, Done false and Ratio at 0.
    for (auto [id, type, text] :
         {std::tuple{"Stars", GameContextPropertyBase::ValueType::Int, "0"},
          std::tuple{"Done", GameContextPropertyBase::ValueType::Bool, "false"},
          std::tuple{"Ratio", GameContextPropertyBase::ValueType::Float, "0"}}) {
      auto p = std::make_unique<GameContextPropertyBase>();
      p->m_id = id;
      p->m_type = type;
      p->m_parsedValue = text;
      ids.m_Properties.push_back(std::move(p));
    }
    // The collection is filled before it is handed over, so the context sees the declared ids when
    // it initializes.
    context.Initialize({&ids});
  }
  template <class C>
  C& MakeCondition(std::string attribute) {
    // Conditions share one asset name; tests tell them apart by reference, and the attribute id
    // decides which context value is read.
    auto& c = W().Assets().Create<C>("condition");
    c.attributeId = std::move(attribute);
    return c;
  }
  GameContextBase context;
};

TEST_F(TransitionTest, IntConditionsCompareAsTheirOperationSays) {
  auto& c = MakeCondition<ConditionCompareIntValue>("Stars");
  c.compareValue = 3;
  struct Case {
    int operation;
    int value;
    bool expected;
  };
  // Against a compare value of 3, operation 0 means less than, 1 equal and 2 more than. Operations
  // 3 and -1 lie outside these and must give false even where a comparison could hold: 3 equals 3,
  // and 2 is less than 3.
  for (Case k : {Case{2, 4, true}, Case{2, 3, false}, Case{0, 2, true}, Case{0, 3, false},
                 Case{1, 3, true}, Case{1, 4, false}, Case{3, 3, false}, Case{-1, 2, false}}) {
    c.operation = static_cast<CompareOperation>(k.operation);
    context.SetValue("Stars", k.value);
    EXPECT_EQ(c.CheckCondition(context), k.expected)
        << "operation " << k.operation << " value " << k.value;
  }
}

TEST_F(TransitionTest, FloatConditionsUseATotalOrderWithNaNBelowEverything) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto& c = MakeCondition<ConditionCompareFloatValue>("Ratio");
  struct Case {
    float value;
    CompareOperation operation;
    float compare;
    bool expected;
  };
  // Ordinary float comparison is false when either side is NaN, so the first three rows pass only
  // if NaN equals itself and sorts below minus infinity. No tolerance is applied: 0.30000001f
  // rounds to the same float as 0.3f and matches, while adding 1e-7f lands on a different float
  // and does not.
  for (Case k : {Case{nan, CompareOperation::Equals, nan, true},
                 Case{nan, CompareOperation::LessThan, -inf, true},
                 Case{-inf, CompareOperation::MoreThan, nan, true},
                 Case{nan, CompareOperation::MoreThan, 0, false},
                 Case{0, CompareOperation::LessThan, nan, false},
                 Case{-0.0f, CompareOperation::Equals, 0, true},
                 Case{0.1f, CompareOperation::Equals, 0.1f, true},
                 Case{0.30000001f, CompareOperation::Equals, 0.3f, true},
                 Case{0.3f + 1e-7f, CompareOperation::Equals, 0.3f, false},
                 Case{1, CompareOperation::MoreThan, 0.5f, true},
                 Case{1, static_cast<CompareOperation>(5), 1, false}}) {
    c.compareValue = k.compare;
    c.operation = k.operation;
    context.SetValue("Ratio", k.value);
    EXPECT_EQ(c.CheckCondition(context), k.expected)
        << k.value << " op " << static_cast<int>(k.operation) << " " << k.compare;
  }
}

TEST_F(TransitionTest, ConditionsOnAbsentOrOtherKindsFailAsTypedReads) {
  auto& missing = MakeCondition<ConditionCompareBoolValue>("Missing");
  EXPECT_THROW(missing.CheckCondition(context), ContextTypeError);
  // Stars is declared as an int, so reading it as a float throws instead of converting.
  auto& wrongKind = MakeCondition<ConditionCompareFloatValue>("Stars");
  EXPECT_THROW(wrongKind.CheckCondition(context), ContextTypeError);
  auto& done = MakeCondition<ConditionCompareBoolValue>("Done");
  done.compareValue = true;
  EXPECT_FALSE(done.CheckCondition(context));
  context.SetValue("Done", true);
  EXPECT_TRUE(done.CheckCondition(context));
}

TEST_F(TransitionTest, TransitionChecksCodeConditionsThenEditorOnesAndStopsAtTheFirstFalse) {
  GameStateTransition t(1, 2, true);
  // A transition without conditions holds.
  EXPECT_TRUE(t.CheckTransition(context));
  std::vector<std::string> order;
  ConditionPredicate yes([&](const GameContextBase&) { return order.push_back("yes"), true; });
  ConditionPredicate no([&](const GameContextBase&) { return order.push_back("no"), false; });
  t.AddCondition(yes);
  t.m_serializedConditions.push_back(&MakeCondition<ConditionCompareBoolValue>("Missing"));
  EXPECT_THROW(t.CheckTransition(context), ContextTypeError);  // reached after the code condition
  EXPECT_THAT(order, testing::ElementsAre("yes"));
  // This predicate is added after the editor condition but still runs before it, so the order
  // between the two kinds is fixed and does not follow insertion.
  t.AddCondition(no);
  order.clear();
  EXPECT_FALSE(t.CheckTransition(context));  // stops at "no", never reads "Missing"
  EXPECT_THAT(order, testing::ElementsAre("yes", "no"));
  t.RemoveCondition(no);
  t.m_serializedConditions = {nullptr};
  EXPECT_FALSE(t.CheckTransition(context));  // an absent editor condition never holds
  GameStateTransition plain;
  EXPECT_EQ(plain.EnterState(), 0);
  EXPECT_EQ(plain.OutState(), 0);
  EXPECT_FALSE(plain.Automatic());
}

TEST_F(TransitionTest, CheckTransitionsTakesTheFirstAutomaticMatchLeavingElsewhere) {
  auto& m = Manager(4, 2);
  auto& a = W().Assets().Create<GameStateTransitionsCollection>("a");
  auto& b = W().Assets().Create<GameStateTransitionsCollection>("b");
  auto& stars = MakeCondition<ConditionCompareIntValue>("Stars");
  stars.operation = CompareOperation::MoreThan;
  stars.compareValue = 0;
  a.m_Transitions.emplace_back(1, 3, false);   // not automatic
  a.m_Transitions.emplace_back(0, 2, true);    // leaves from another state
  a.m_Transitions.emplace_back(1, 1, true);    // to the same state: never taken
  a.m_Transitions.emplace_back(1, 101, true);  // conditions do not hold yet
  a.m_Transitions.back().m_serializedConditions.push_back(&stars);
  b.m_Transitions.emplace_back(1, 2, true);
  b.m_Transitions.emplace_back(1, 3, true);
  // The 7 is a marker: a failed check must overwrite the output with -1 and not leave the old
  // value behind.
  int out = 7;
  EXPECT_FALSE(m.CheckTransitions(context, m.GetState(1), out));
  EXPECT_EQ(out, -1);  // no collections yet
  m.TransitionsCollections = {nullptr, &a, &b};
  // The null collection is passed over and none of the four entries in the first one qualifies,
  // the last because Stars is 0 and must exceed 0. The second collection then offers 2 ahead of 3.
  EXPECT_TRUE(m.CheckTransitions(context, m.GetState(1), out));
  EXPECT_EQ(out, 2);
  // With Stars at 1 the conditional entry holds, and its collection comes earlier in the list, so
  // 101 wins over 2.
  context.SetValue("Stars", 1);
  EXPECT_TRUE(m.CheckTransitions(context, m.GetState(1), out));
  EXPECT_EQ(out, 101);
  EXPECT_FALSE(m.CheckTransitions(context, nullptr, out));
  EXPECT_EQ(out, -1);
  GameState stray;
  // A state that the manager does not hold has index -1, and no transition here leaves from that.
  EXPECT_FALSE(m.CheckTransitions(context, &stray, out));
  EXPECT_TRUE(m.CheckTransitions(context, m.GetState(0), out));
  EXPECT_EQ(out, 2);
}

}  // namespace
