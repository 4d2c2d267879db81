/*
 * Checks the property store of the game: how declared texts become values, how writes are
 * announced and how typed reads refuse the wrong kind. A test declares properties in collections,
 * passes these to Initialize and then reads and writes by id. Initialize must come first, since
 * reads and writes before it throw. Listeners append to a log or raise a counter, which makes the
 * order and number of notifications part of what is checked. The later tests treat properties and
 * values on their own, including cloning, comparison and text form.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "framework/base_template/game_context_base.hpp"
#include "support/world_fixture.hpp"

using namespace Orvessa::Internal::BaseTemplate;
using ValueType = GameContextPropertyBase::ValueType;

namespace {

// Stores the text without parsing it. The value appears later, through Initialize, ParseValue or
// Clone.
std::unique_ptr<GameContextPropertyBase> Declare(std::string id, ValueType type, std::string text) {
  auto p = std::make_unique<GameContextPropertyBase>();
  p->m_id = std::move(id);
  p->m_type = type;
  p->m_parsedValue = std::move(text);
  return p;
}

class ContextTest : public TestSupport::WorldTest {
 protected:
  // The asset store of the test world creates the collection, and the collection owns its
  // properties through unique_ptr. Their addresses therefore stay the same when the list grows.
  GameContextPropertiesCollection& Collection(std::string name) {
    return W().Assets().Create<GameContextPropertiesCollection>(std::move(name));
  }
  /// "CurrentLevel", "StepsInLevel", "StepIndex", "Stars" as ints and "Completion" as a float.
  GameContextPropertiesCollection& GameIds() {
    auto& c = Collection("ids");
    // The order counts: a test below reaches CurrentLevel as index 0 and Stars as index 4.
    c.m_Properties.push_back(Declare("CurrentLevel", ValueType::Int, "0"));
    c.m_Properties.push_back(Declare("StepsInLevel", ValueType::Int, "0"));
    c.m_Properties.push_back(Declare("StepIndex", ValueType::Int, "0"));
    c.m_Properties.push_back(Declare("Completion", ValueType::Float, "0"));
    c.m_Properties.push_back(Declare("Stars", ValueType::Int, "0"));
    return c;
  }
  std::vector<std::string> log;
};

TEST_F(ContextTest, InitializeNotifiesOnceEmptyThenOncePerAddedProperty) {
  auto& ids = GameIds();
  GameContextBase context;
  // Declared before the connection, so the counter outlives the listener that refers to it.
  int changes = 0;
  Engine::ScopedConnection link =
      context.OnContextChanged.Connect([&](GameContextBase&) { ++changes; });
  int parsed = 0;
  Engine::ScopedConnection parseLink =
      ids.m_Properties[0]->OnPropertyChanged.Connect([&](GameContextProperty&) { ++parsed; });
  context.Initialize({&ids});
  // One notification for the still empty context and one for each of the five properties.
  EXPECT_EQ(changes, 1 + 5);
  EXPECT_EQ(parsed, 1);  // ParseValue notifies the property too
  EXPECT_EQ(context.GetInt("CurrentLevel"), 0);
  EXPECT_EQ(context.GetFloat("Completion"), 0.0f);
  // The context holds the declared object itself.
  EXPECT_EQ(context.GetProperty("Stars"), ids.m_Properties[4].get());
}

TEST_F(ContextTest, FirstDeclarationWinsAndResetWritesEveryDeclarationInOrder) {
  auto& first = Collection("first");
  first.m_Properties.push_back(Declare("Stars", ValueType::Int, "1"));
  auto& second = Collection("second");
  second.m_Properties.push_back(Declare("Stars", ValueType::Int, "2"));
  GameContextBase context;
  // The null entry is skipped. The second Stars is not added because its id is taken, so the
  // context keeps the first object with value 1.
  context.Initialize({&first, nullptr, &second});
  EXPECT_EQ(context.GetProperty("Stars"), first.m_Properties[0].get());
  EXPECT_EQ(context.GetInt("Stars"), 1);
  context.SetValue("Stars", 3);
  int changes = 0;
  Engine::ScopedConnection link =
      context.OnContextChanged.Connect([&](GameContextBase&) { ++changes; });
  context.Reset({&first, &second});
  // Reset differs from Initialize with duplicates: it writes 1 and then 2 into the same property,
  // so the last declaration decides the value and two changes are announced.
  EXPECT_EQ(context.GetInt("Stars"), 2);
  EXPECT_EQ(changes, 2);
}

TEST_F(ContextTest, WritesNotifyThePropertyThenTheContextEveryTime) {
  auto& ids = GameIds();
  GameContextBase context;
  context.Initialize({&ids});
  Engine::ScopedConnection propertyLink = context.GetProperty("Stars")->OnPropertyChanged.Connect(
      [&](GameContextProperty&) { log.push_back("property"); });
  Engine::ScopedConnection contextLinkLocal =
      context.OnContextChanged.Connect([&](GameContextBase&) { log.push_back("context"); });
  EXPECT_TRUE(context.SetValue("Stars", 2));
  // Writing the same value again still notifies, so listeners cannot take a notification as proof
  // of a change.
  EXPECT_TRUE(context.SetValue("Stars", 2));
  EXPECT_THAT(log, testing::ElementsAre("property", "context", "property", "context"));
  log.clear();
  // An unknown id is refused with false. It is not created, and nobody is notified.
  EXPECT_FALSE(context.SetValue("Nope", 1));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(context.GetProperty("Nope"), nullptr);
  EXPECT_TRUE(context.GetValue("Nope").IsEmpty());
}

// A listener of StepIndex writes Completion, so one write happens inside another.
TEST_F(ContextTest, NestedWritesNotifyBeforeTheOuterWriteReturns) {
  auto& ids = GameIds();
  GameContextBase context;
  context.Initialize({&ids});
  Engine::ScopedConnection nested =
      context.GetProperty("StepIndex")->OnPropertyChanged.Connect([&](GameContextProperty& p) {
        log.push_back("StepIndex");
        // The cast comes before the division, as 1 / 4 in integers would give 0 and not 0.25.
        context.SetValue(
            "Completion",
            static_cast<float>(p.Value().TryGet<int>() ? *p.Value().TryGet<int>() : 0) / 4);
      });
  Engine::ScopedConnection completion =
      context.GetProperty("Completion")->OnPropertyChanged.Connect([&](GameContextProperty&) {
        log.push_back("Completion");
      });
  Engine::ScopedConnection whole =
      context.OnContextChanged.Connect([&](GameContextBase&) { log.push_back("context"); });
  context.AddToInt("StepIndex", 1);
  // StepIndex becomes 1 and its listener writes 0.25. That inner write notifies Completion and the
  // context before it returns, and only then does the outer write notify the context, hence
  // "context" twice at the end.
  EXPECT_THAT(log, testing::ElementsAre("StepIndex", "Completion", "context", "context"));
  EXPECT_EQ(context.GetFloat("Completion"), 0.25f);
  context.AddToFloat("Completion", 0.5f);
  EXPECT_EQ(context.GetFloat("Completion"), 0.75f);
}

TEST_F(ContextTest, DeclaredDefaultsParseByKind) {
  struct Case {
    ValueType type;
    const char* text;
    ContextValue expected;
  };
  // Spaces around numbers and bools are ignored, while a string keeps them. Text that is not a
  // number gives 0, and "1,5" gives 0 as a whole and not 1. Bools ignore case, and "yes" counts as
  // false.
  for (const Case& c :
       {Case{ValueType::Int, "42", 42}, Case{ValueType::Int, "abc", 0},
        Case{ValueType::Int, " -3 ", -3}, Case{ValueType::Float, "0.5", 0.5f},
        Case{ValueType::Float, "1,5", 0.0f}, Case{ValueType::Float, "2", 2.0f},
        Case{ValueType::String, " text ", " text "}, Case{ValueType::Bool, " true ", true},
        Case{ValueType::Bool, "FALSE", false}, Case{ValueType::Bool, "yes", false}}) {
    auto p = Declare("x", c.type, c.text);
    p->ParseValue();
    EXPECT_EQ(p->Value(), c.expected) << c.text;
  }
  // 7 is not a known kind. Parsing then leaves the value empty and stays silent.
  auto unknown = Declare("x", static_cast<ValueType>(7), "1");
  int notified = 0;
  Engine::ScopedConnection link =
      unknown->OnPropertyChanged.Connect([&](GameContextProperty&) { ++notified; });
  unknown->ParseValue();
  EXPECT_TRUE(unknown->Value().IsEmpty());
  EXPECT_EQ(notified, 0);
}

TEST_F(ContextTest, TypedReadsNeverConvertBetweenKinds) {
  auto& c = Collection("c");
  c.m_Properties.push_back(Declare("Level", ValueType::Int, "3"));
  c.m_Properties.push_back(Declare("Name", ValueType::String, "x"));
  c.m_Properties.push_back(Declare("On", ValueType::Bool, "true"));
  GameContextBase context;
  context.Initialize({&c});
  struct Case {
    const char* what;
    std::function<void()> read;
    const char* message;
  };
  for (const Case& k :
       {Case{"float of int", [&] { context.GetFloat("Level"); },
             "\"Level\" holds int, read as float"},
        Case{"int of absent", [&] { context.GetInt("Gone"); }, "\"Gone\" is not in the context"},
        Case{"bool of string", [&] { context.GetBool("Name"); }, "holds string, read as bool"},
        Case{"string of bool", [&] { context.GetString("On"); }, "holds bool, read as string"},
        Case{"add to int of absent", [&] { context.AddToInt("Gone", 1); }, "\"Gone\""}}) {
    // A plain try block is used because the message is checked too. ADD_FAILURE does not end the
    // test, so the remaining rows still run.
    try {
      k.read();
      ADD_FAILURE() << k.what << " did not throw";
    } catch (const ContextTypeError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(k.message)) << k.what;
    }
  }
  // Strings differ from the other kinds here: an absent id gives nullopt where GetInt throws. An
  // empty value reads as nullopt as well.
  EXPECT_EQ(context.GetString("Gone"), std::nullopt);
  EXPECT_EQ(context.GetString("Name"), "x");
  context.SetValue("Name", ContextValue());
  EXPECT_EQ(context.GetString("Name"), std::nullopt);
  // The context stores whatever it is given: the kind changes with the write.
  context.SetValue("Level", 1.5f);
  EXPECT_EQ(context.GetFloat("Level"), 1.5f);
  EXPECT_THROW(context.GetInt("Level"), ContextTypeError);
  int failedWrites = 0;
  Engine::ScopedConnection link =
      context.OnContextChanged.Connect([&](GameContextBase&) { ++failedWrites; });
  // The kind is checked before anything is written, so a failed add leaves 1.5 in place and
  // announces nothing.
  EXPECT_THROW(context.AddToInt("Level", 1), ContextTypeError);
  EXPECT_EQ(failedWrites, 0);
  EXPECT_EQ(context.GetFloat("Level"), 1.5f);
}

TEST_F(ContextTest, ObjectsAreStoredAndReadAsTheirOwnType) {
  GameContextBase context;
  // No collections are needed. An empty list is enough to make the context usable.
  context.Initialize({});
  EXPECT_TRUE(
      context.AddProperty(std::make_unique<GameContextProperty>("Where", ContextValue(), false)));
  // The id is already taken, so the second property is refused and the first stays.
  EXPECT_FALSE(
      context.AddProperty(std::make_unique<GameContextProperty>("Where", ContextValue(1), false)));
  // A type local to this test, which shows that the context can hold types it knows nothing about.
  struct Spot {
    int x;
  };
  context.SetValue("Where", ContextValue::FromObject(Spot{4}));
  EXPECT_EQ(context.GetValue<Spot>("Where").x, 4);
  EXPECT_THROW(context.GetValue<int>("Where"), ContextTypeError);
  EXPECT_EQ(context.GetValue("Where").GetKind(), ContextValue::Kind::Object);
}

TEST_F(ContextTest, UseBeforeInitializeIsAnError) {
  GameContextBase context;
  EXPECT_FALSE(context.IsInitialized());
  // Here even a write throws, whereas an unknown id in an initialized context merely returns
  // false.
  EXPECT_THROW(context.SetValue("Stars", 1), std::logic_error);
  EXPECT_THROW(context.GetInt("Stars"), std::logic_error);
}

TEST_F(ContextTest, AddToIntWrapsInsteadOfOverflowing) {
  GameContextBase context;
  context.Initialize({});
  // The largest 32-bit int. Adding 1 wraps round to the smallest, -2147483648.
  context.AddProperty(std::make_unique<GameContextProperty>("n", ContextValue(2147483647), false));
  context.AddToInt("n", 1);
  // Written as a subtraction because 2147483648 does not fit in an int, and the minus sign is
  // applied after the literal.
  EXPECT_EQ(context.GetInt("n"), -2147483647 - 1);
}

TEST_F(ContextTest, GenericPropertyAcceptsOnlyItsKind) {
  GenericGameContextProperty<int> p("n", 1, true);
  int notified = 0;
  Engine::ScopedConnection link =
      p.OnPropertyChanged.Connect([&](GameContextProperty&) { ++notified; });
  // Neither a float nor an empty value is converted to int. Both are refused without a
  // notification, so the counter reaches 1 through the 5 alone.
  EXPECT_FALSE(p.SetValue(2.0f));
  EXPECT_FALSE(p.SetValue(ContextValue()));
  EXPECT_TRUE(p.SetValue(5));
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(p.Value(), ContextValue(5));

  GameContextBase context;
  context.Initialize({});
  GenericGameContextProperty<float> f("f", 1.0f, false);
  context.AddProperty(f);
  // The property's refusal comes back through the context as false, and the old 1.0 stays.
  EXPECT_FALSE(context.SetValue("f", 3));
  EXPECT_EQ(context.GetFloat("f"), 1.0f);

  auto clone = p.Clone();
  EXPECT_EQ(clone->Id(), "n");
  EXPECT_TRUE(clone->Persistent());
  EXPECT_FALSE(clone->SetValue("text"));  // still typed
  EXPECT_EQ(notified, 1);                 // no listeners were copied
}

TEST_F(ContextTest, CloneOfADeclarationParsesItsTextAgain) {
  auto p = Declare("Stars", ValueType::Int, "3");
  p->m_persistent = true;
  p->ReadonlyId = true;
  // Changes the value but not the text, so the clone below starts from "3" and not from 9.
  p->SetValue(9);
  auto clone = p->Clone();
  auto* declared = dynamic_cast<GameContextPropertyBase*>(clone.get());
  ASSERT_NE(declared, nullptr);
  EXPECT_EQ(declared->Value(), ContextValue(3));
  EXPECT_TRUE(declared->Persistent());
  // The persistent flag is carried over to the clone, the ReadonlyId flag is not.
  EXPECT_FALSE(declared->ReadonlyId);
  EXPECT_EQ(declared->StringValue(), "3");
}

TEST_F(ContextTest, ValuesCompareByKindAndTextFormIsClassic) {
  EXPECT_FALSE(ContextValue(1) == ContextValue(1.0f));
  EXPECT_FALSE(ContextValue(true) == ContextValue(1));
  // Unlike the == of floats, a NaN value equals another NaN here.
  EXPECT_TRUE(ContextValue(std::nanf("")) == ContextValue(std::nanf("")));
  // A literal must arrive as a string. C++ would otherwise prefer the built-in conversion from
  // pointer to bool.
  EXPECT_EQ(ContextValue("a").GetKind(), ContextValue::Kind::String);
  EXPECT_EQ(ContextValue(3).ToString(), "3");
  EXPECT_EQ(ContextValue(0.5f).ToString(), "0.5");
  // A whole float prints without a decimal point, so 3.0f and 3 share one text although they do
  // not compare equal.
  EXPECT_EQ(ContextValue(3.0f).ToString(), "3");
  EXPECT_EQ(ContextValue(false).ToString(), "False");
  EXPECT_EQ(ContextValue().ToString(), "");
}

}  // namespace
