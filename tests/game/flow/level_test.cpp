/*
 * Builds levels from lists of section templates and checks the result from outside: which sections
 * a level number draws, what ends a level, and what a zone trigger does. The level tests hand
 * StartGame three lists (tutorials, ordinary sections, end sections), with a level number where it
 * matters, and read the built level back through Current(). Their loops call NewWorld before each
 * StartGame, so a pass does not build on the objects of the one before. The zone tests need no
 * game: they bind a zone's event to a counting component from content and step the world by
 * frames.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/core/asset.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "game/flow/level_zone_trigger.hpp"
#include "game/flow/section_end_level.hpp"
#include "tests/game/flow/flow_fixture.hpp"

using Engine::ProgressionStatus;
using Engine::Vec3;
using FlowTest::SectionNames;
using testing::ElementsAre;

namespace {

// Adds a few templates to the fixture's default sections and offers the two ways the tests push a
// level forward: a reported kill, and a ball moved into a trigger.
class LevelTest : public FlowTest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    WriteDefaultSections();
    // The flag after the two numbers says whether a section may open a level: D and H may, S and C
    // may not. H holds 2 enemies that count and 3 on inactive objects that do not.
    WriteSections({{"S", 10, 1}, {"C", 10, 4}, {"D", 10, 5, true}, {"H", 10, 2, true, false, 3}});
  }
  // Sums a comparison, so an event adds 1 when its status is Complete and 0 otherwise. Tests use
  // the total to tell one pass from a repeated one.
  int Completions() {
    int n = 0;
    for (const auto& e : Events()) n += e.first == ProgressionStatus::Complete;
    return n;
  }
  // Reports a death to the flow with no enemy object behind it, so a test can send more kills than
  // the level has enemies.
  void Kill() { Flow().OnEnemyDie(Vec3(0), nullptr); }
  /// A kinematic ball on `layer`, far from everything.
  Engine::GameObject& Ball(const std::string& name, int layer) {
    Engine::GameObject& go = W().CreateObject(name);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(Vec3(0, 2, -100));
    // Kinematic, so gravity and contacts do not move the ball; it stays where a test puts it and
    // enters a trigger only when its transform is set.
    go.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    go.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
    return go;
  }
};

TEST_F(LevelTest, TheDrawRulesHoldOverManyLevelNumbers) {
  struct Case {
    const char* what;
    std::vector<std::string> sections;
    // Must hold exactly the pairs the rules allow, since the test compares whole sets. For A, D, C
    // the openers are A and D, which gives A-D, A-C, D-A and D-C.
    std::set<std::pair<std::string, std::string>> pairs;  // every pair that may come, all seen
  };
  const std::vector<Case> cases = {
      {"a single section, whatever its flag", {"S"}, {{"S", "S"}}},
      {"of two, the one that may open opens", {"A", "B"}, {{"A", "B"}}},
      {"the opener may open, the others follow", {"A", "B", "C"}, {{"A", "B"}, {"A", "C"}}},
      {"two openers, never a repeat",
       {"A", "D", "C"},
       {{"A", "D"}, {"A", "C"}, {"D", "A"}, {"D", "C"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<std::pair<std::string, std::string>> seen;
    for (int level = 0; level < 16; ++level) {
      // The seed stays at 1, so differences between passes can come only from the level number.
      NewWorld(1);
      StartGame({{}, c.sections, {"E"}}, level);
      std::vector<std::string> names = SectionNames(*Current());
      ASSERT_EQ(names.size(), 3u);
      EXPECT_EQ(names[2], "E");
      seen.insert({names[0], names[1]});
    }
    // Equality works both ways: a forbidden pair fails the test, and so does an allowed pair that
    // none of the 16 levels drew.
    EXPECT_EQ(seen, c.pairs);
  }
}

// The level number alone must decide the draw. The first seed's sections become the expected list,
// and the other seeds and every retry are held against it.
TEST_F(LevelTest, ALevelNumberGivesTheSameSectionsAcrossRunsSeedsAndRetries) {
  const FlowTest::Lists lists{{}, {"A", "B", "C", "D", "H"}, {"E"}};
  std::set<std::vector<std::string>> levels;
  for (int level : {0, 7, 19}) {
    SCOPED_TRACE(level);
    std::vector<std::string> expected;
    for (uint64_t seed : {1u, 2u, 977u}) {
      NewWorld(seed);
      StartGame(lists, level);
      W().Random().Range(0, 100);  // the shared generator moves on; the draw must not care
      if (expected.empty()) expected = SectionNames(*Current());
      EXPECT_EQ(SectionNames(*Current()), expected) << "seed " << seed;
      // A retry builds the level again, after the shared generator has moved on, so a draw that
      // used that generator could differ here.
      LoseAndRetry();
      Frames(2);
      EXPECT_EQ(SectionNames(*Current()), expected) << "retry, seed " << seed;
    }
    levels.insert(expected);
  }
  // Without this check, a draw that ignored the level number would pass everything above.
  EXPECT_GT(levels.size(), 1u) << "every level number drew the same sections";
}

TEST_F(LevelTest, LevelRangesChooseWhatEachLevelNumberMayDraw) {
  // The last two numbers are the first and last level a section may appear in, both included;
  // without a last number the range stays open. Early covers levels 0 to 4, and Late covers 5 and
  // up.
  WriteSections({{"Early", 10, 1, true, false, 0, 0, 4},
                 {"Late", 10, 1, true, false, 0, 5},
                 {"EndEarly", 5, 1, false, true, 0, 0, 4},
                 {"EndLate", 5, 1, false, true, 0, 5}});
  const FlowTest::Lists lists{{}, {"A", "B", "Early", "Late"}, {"EndEarly", "EndLate"}};
  std::set<std::string> early, late;
  for (int level = 0; level < 12; ++level) {
    NewWorld(1);
    StartGame(lists, level);
    std::vector<std::string> names = SectionNames(*Current());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2], level <= 4 ? "EndEarly" : "EndLate") << "level " << level;
    // Levels 0 to 4 fill one set and 5 to 11 the other. Only the first two names go in, because
    // the end section has been checked already.
    for (size_t i = 0; i < 2; ++i) (level <= 4 ? early : late).insert(names[i]);
  }
  EXPECT_EQ(early.count("Late"), 0u);
  EXPECT_EQ(late.count("Early"), 0u);
  // A set counts a name as 0 or 1, so the sum is 2 only if both ranged sections were drawn at
  // least once.
  EXPECT_EQ(early.count("Early") + late.count("Late"), 2u) << "a ranged section never came";
}

TEST_F(LevelTest, NoSectionThatMayOpenStillBuildsALevel) {
  // Content the validator refuses; the level is built from any section, without a repeat.
  std::set<std::string> openers;
  for (int level = 0; level < 20; ++level) {
    NewWorld(1);
    StartGame({{}, {"B", "C"}, {"E"}}, level);
    std::vector<std::string> names = SectionNames(*Current());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_NE(names[0], names[1]);
    openers.insert(names[0]);
    bool warned = false;
    // The fallback must not be silent: each such level has to leave a warning in the log that
    // names the missing flag.
    for (const auto& e : W().Log().Entries())
      warned = warned || (e.level == Engine::LogLevel::Warning &&
                          e.text.find("canBeFirst") != std::string::npos);
    EXPECT_TRUE(warned);
  }
  // Both sections have to open some level, so the fallback may not settle on one fixed opener.
  EXPECT_EQ(openers, (std::set<std::string>{"B", "C"}));
}

// A template made by a function has no stored fields to look at, so its flag can be learned only
// by building it once. The build counter shows how often that happens.
TEST_F(LevelTest, SectionsMadeInCodeAreReadForTheirFlagWithoutWaking) {
  int builds = 0;
  auto section = [&](const char* name, bool canBeFirst) {
    // The name and flag are captured by value because the template runs long after this helper has
    // returned; the counter is captured by reference so both templates share it.
    return std::make_unique<Engine::FunctionTemplate>([&builds, name, canBeFirst](
                                                          Engine::World& w,
                                                          Engine::Transform* parent)
                                                          -> Engine::GameObject& {
      ++builds;
      Engine::GameObject& root = w.CreateObject(name, parent);
      // The end pivot sits 7 along z, and the next section starts there. With two such sections in
      // front, E lands at 7 + 7 = 14.
      w.CreateObject("End", &root.GetTransform()).GetTransform().SetLocalPosition(Vec3(0, 0, 7));
      Engine::ContentReport r;
      TestSupport::FakeLoadContext local(w, r, "code", &root);
      TestSupport::ReadFields(
          root.AddComponent<Section>(),
          std::string(R"({"endPivot": "End", "canBeFirst": )") + (canBeFirst ? "true}" : "false}"),
          local);
      EXPECT_TRUE(r.Ok()) << r.Text();
      return root;
    });
  };
  W().Assets().Add(section("X", false), "code/X");
  W().Assets().Add(section("Y", true), "code/Y");
  StartGame({{}, {"code/X", "code/Y"}, {"E"}});
  // X is listed first but may not open, so Y has to take the first place.
  EXPECT_THAT(SectionNames(*Current()), ElementsAre("Y", "X", "E"));
  EXPECT_EQ(Current()->GetTransform().Find("E")->Position(), Vec3(0, 0, 14));
  int afterFirst = builds;
  EXPECT_EQ(afterFirst, 2 + 2);  // each looked at once, each placed once
  Frame();
  // The temporary object that held the inspected sections must be gone from the world's roots
  // after one frame.
  for (Engine::GameObject* root : W().Roots()) EXPECT_NE(root->Name(), "SectionTemplateInspection");
  WinAndContinue();
  // The next level adds only its two placements, taking the count from 4 to 6; inspecting the
  // templates again would make it 8.
  EXPECT_EQ(builds, afterFirst + 2);  // what was read is remembered
}

TEST_F(LevelTest, SectionsCountOnlyEnemiesOnActiveObjects) {
  StartGame({{}, {"H"}, {"E"}});
  EXPECT_THAT(SectionNames(*Current()), ElementsAre("H", "H", "E"));
  // Each H gives 2 and E gives 1. Counting the inactive ones too would give 5 + 5 + 1 = 11.
  EXPECT_EQ(Current()->EnemiesCount(), 2 + 2 + 1);
  EXPECT_EQ(Steps(), 5);
}

// T1 starts with 2 enemies and each kill takes one off: at 1 the level is still in state 1, and at
// 0 it moves to state 2.
TEST_F(LevelTest, ATutorialPassesAtItsLastKillOnly) {
  StartGame({{"T1"}, {"A", "B"}, {"E"}});
  ASSERT_EQ(Current()->EnemiesCount(), 2);
  Kill();
  EXPECT_TRUE(InState(1));
  Kill();
  EXPECT_TRUE(InState(2));
  EXPECT_EQ(Completions(), 1);
  Kill();  // a kill reported after the count ran out: below 0, no second pass
  EXPECT_EQ(Current()->EnemiesCount(), -1);
  EXPECT_EQ(Completions(), 1);
}

// A tutorial passes when its count reaches exactly 0. With no enemies the first kill already takes
// the count to -1, so that moment never comes; an ordinary level does not pass by kills at all.
TEST_F(LevelTest, KillsNeverPassATutorialWithoutEnemiesNorAnOrdinaryLevel) {
  struct Case {
    FlowTest::Lists lists;
    int kills;
  };
  for (const Case& c : {Case{{{"T2"}, {"A"}, {"E"}}, 3}, Case{{{}, {"A", "B"}, {"E"}}, 8}}) {
    NewWorld(1);
    StartGame(c.lists);
    for (int i = 0; i < c.kills; ++i) Kill();
    EXPECT_TRUE(InState(1));
    EXPECT_EQ(Completions(), 0);
  }
}

TEST_F(LevelTest, EveryColliderEnteringTheEndTriggerRequestsWin) {
  StartGame({{}, {"A", "B"}, {"E"}});
  Engine::GameObject& body = Ball("Body", 10);
  Engine::GameObject& debris = Ball("Debris", 11);
  // Both balls are still far away, so these frames show that the level stays in play until
  // something enters.
  Frames(2);
  ASSERT_TRUE(InState(1));
  body.GetTransform().SetPosition(Vec3(0, 2, 24));  // inside the end section's trigger
  Frames(2);
  EXPECT_TRUE(InState(2));
  EXPECT_EQ(Completions(), 1);
  // The first ball stays inside, so the second completion comes from this ball's own entry, on a
  // different layer.
  debris.GetTransform().SetPosition(Vec3(0.5f, 2, 24));
  Frames(2);
  EXPECT_EQ(Completions(), 2);  // no test of its own: the state machine takes Win again
}

TEST_F(LevelTest, TheEndActionPassesTheLevelAndOpensTheBlockersInOrder) {
  StartGame({{}, {"A"}, {"E"}});
  Engine::Transform* end = Current()->GetTransform().Find("E");
  ASSERT_NE(end, nullptr);
  // The start value -1 cannot come from the counter, so it would show a blocker that was never
  // switched off.
  int order = 0, first = -1, second = -1;
  // Switching a blocker off is seen by what hangs under it.
  struct Watch : Engine::Behaviour {
    // Shared by both watches, so the values they take from it give the order of the calls. Both
    // pointers must be set before the object is disabled, because OnDisable writes through them
    // unchecked.
    int* order = nullptr;
    int* at = nullptr;
    void OnDisable() override { *at = (*order)++; }
  };
  Watch& w0 = end->Find("Blocker0")->GetGameObject().AddComponent<Watch>();
  w0.order = &order;
  w0.at = &first;
  Watch& w1 = end->Find("Blocker1")->GetGameObject().AddComponent<Watch>();
  w1.order = &order;
  w1.at = &second;
  // Called directly, so the result does not depend on a collider reaching the trigger.
  end->GetGameObject().GetComponent<SectionEndLevel>()->OnEndAction();
  EXPECT_TRUE(InState(2));
  EXPECT_FALSE(end->Find("Blocker0")->GetGameObject().ActiveSelf());
  EXPECT_FALSE(end->Find("Blocker1")->GetGameObject().ActiveSelf());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

/// Counts the calls of a zone's event.
class ZoneCallCounter : public Engine::Behaviour {
 public:
  int calls = 0;
  void Count() { ++calls; }
};

// Sets up a counter component and a zone whose event can call it, then lets balls on chosen layers
// overlap the zone.
class LevelZoneTriggerTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The binding in Zone finds the type and method by these names, so they must be registered
    // before its fields are read.
    Engine::Register<ZoneCallCounter>::Component().Base<Engine::Behaviour>().Method(
        "Count", &ZoneCallCounter::Count);
    counter = &W().CreateObject("Counter").AddComponent<ZoneCallCounter>();
  }
  /// A static trigger box at the origin; `listened` wires its event to the counter.
  Engine::GameObject& Zone(bool listened) {
    Engine::GameObject& zone = W().CreateObject("Zone");
    zone.SetLayer(16);
    auto& box = zone.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    // The box spans -2 to 2 on each axis, so balls placed up to 1 from the origin start inside it.
    box.SetSize(Vec3(4));
    TestSupport::FakeLoadContext ctx(W(), report);
    TestSupport::ReadFields(
        zone.AddComponent<LevelZoneTrigger>(),
        listened
            ? R"({"onTrigger": [{"target": "Counter", "type": "ZoneCallCounter", "method": "Count"}]})"
            : "{}",
        ctx);
    EXPECT_TRUE(report.Ok()) << report.Text();
    return zone;
  }
  // Takes the position directly, so a ball can start inside the zone instead of being moved there.
  Engine::GameObject& Ball(const std::string& name, int layer, Vec3 at) {
    Engine::GameObject& go = W().CreateObject(name);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(at);
    go.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    go.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
    return go;
  }
  Engine::ContentReport report;
  ZoneCallCounter* counter = nullptr;
};

TEST_F(LevelZoneTriggerTest, FiresOnceAndOnlyForThePlayersTriggerLayer) {
  Engine::GameObject& zone = Zone(true);
  for (int layer : {0, 10, 11, 12, 14})
    Ball("Other" + std::to_string(layer), layer, Vec3(0, 0, 0.5f));
  Frames(5);
  EXPECT_EQ(counter->calls, 0);
  // The wrong layers must not use the trigger up: it has to be there still for the player's
  // collider.
  ASSERT_NE(zone.GetComponent<LevelZoneTrigger>(), nullptr);

  // Two player-layer colliders inside in the same step: still one call.
  Ball("PlayerTrigger", 13, Vec3(0, 0, 1));
  Ball("PlayerTrigger2", 13, Vec3(1, 0, 0));
  Frames(5);
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(zone.GetComponent<LevelZoneTrigger>(), nullptr);  // the component goes, not its object
  EXPECT_NE(zone.GetComponent<Engine::BoxCollider>(), nullptr);
  // Both balls stay inside during these frames, so a trigger that still listened would have a
  // chance to count again.
  Frames(10);
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(LevelZoneTriggerTest, WithoutListenersItStillRemovesItself) {
  Engine::GameObject& zone = Zone(false);
  Ball("PlayerTrigger", 13, Vec3(0));
  Frames(5);
  EXPECT_EQ(zone.GetComponent<LevelZoneTrigger>(), nullptr);
  // A count of 0 confirms that the empty content bound nothing, so the removal did not depend on a
  // listener.
  EXPECT_EQ(counter->calls, 0);
}

}  // namespace
