/*
 * Runs the content validator over a small level flow written to a content folder and checks the
 * text of the problems it reports. SetUp writes a complete, valid set of files; a case then
 * overwrites one or more of them, and Problems validates the whole folder and returns the errors
 * as strings. The table loops call SetUp again before each case, so a case starts from valid files
 * and can expect an exact number of problems. The last two tests cover content that looks
 * incomplete but has to pass.
 */
#include <gmock/gmock.h>

#include "engine/content/content_validation.hpp"
#include "tests/game/flow/flow_fixture.hpp"

namespace {

/// A valid level flow as content files; each case breaks one rule in one file.
class FlowValidationTest : public testing::Test {
 protected:
  // Runs once through the test framework and again inside the table loops, so it has to rewrite
  // every file a case may have changed. A file that only a case adds, such as templates/c.json,
  // stays in the folder, but it joins no list until a scene names it.
  void SetUp() override {
    FlowTest::RegisterPeersIfAbsent();
    content.Write("assets/timers/tornado.json",
                  R"({"type": "FloatData", "name": "TornadoTimeLeft"})");
    content.Write("assets/timers/speed_up.json",
                  R"({"type": "FloatData", "name": "SpeedUpTimeLeft"})");
    content.Write("templates/level.json",
                  R"({"components": [{"type": "Level", "playerSpawnPivot": "Spawn"}],
                                             "children": [{"name": "Spawn"}]})");
    // The roles are distinct: t0 is the tutorial, a is the only section marked canBeFirst, b can
    // only follow an opener, and e is the end section. With a single opener and a single end
    // section, one change is enough to break a rule.
    for (const FlowTest::SectionSpec& s :
         {FlowTest::SectionSpec{"t0", 8, 1}, FlowTest::SectionSpec{"a", 10, 2, true},
          FlowTest::SectionSpec{"b", 10, 3}, FlowTest::SectionSpec{"e", 5, 1, false, true}})
      content.Write("templates/" + s.name + ".json", FlowTest::SectionJson(s));
    content.Write("templates/plain.json", R"({"name": "Plain"})");
    Scene(R"(["templates/t0.json"])", R"(["templates/a.json", "templates/b.json"])",
          R"(["templates/e.json"])");
  }
  // The arguments are spliced in as raw JSON, so each has to be a complete array, "[]" when empty.
  // The Flow object must stay fourth in the list, because kFrame addresses it as /objects/3.
  void Scene(const std::string& tutorial, const std::string& sections, const std::string& ends,
             const std::string& playerLayer = "[10]") {
    content.Write("scenes/game.json", R"({"objects": [
        {"name": "Levels"},
        {"name": "Player", "components": [{"type": "PlayerController"}]},
        {"name": "Cameras", "components": [{"type": "CameraMixer"}]},
        {"name": "Flow", "components": [{"type": "LevelFrame",
          "playerController": "Player", "mixingCamera": "Cameras", "levelsHolder": "Levels",
          "levelTemplate": "templates/level.json", "playerLayer": )" +
                                          playerLayer + R"(,
          "tutorialSectionsTemplates": )" +
                                          tutorial + R"(, "sectionsTemplates": )" + sections +
                                          R"(, "endSectionsTemplates": )" + ends + R"(,
          "powerupTornadoTimeLeft": "assets/timers/tornado.json",
          "powerupSpeedUpTimeLeft": "assets/timers/speed_up.json"}]}]})");
  }
  // Validates the folder and not just the scene, so errors in a template's own fields appear
  // beside those of the LevelFrame's lists.
  std::vector<std::string> Problems() {
    Engine::ContentReport report;
    Engine::ValidateContentFolder(content.Root(), report);
    std::vector<std::string> out;
    for (const Engine::ContentError& e : report.Errors()) out.push_back(e.ToString());
    return out;
  }

  TestSupport::ContentFolder content;
};

// Location of the LevelFrame: Levels, Player and Cameras are objects 0 to 2, Flow is object 3, and
// the LevelFrame is its component 0. Cases append a field name.
constexpr const char* kFrame = "content/scenes/game.json:/objects/3/components/0/";

TEST_F(FlowValidationTest, AValidLevelFlowHasNoProblems) {
  EXPECT_THAT(Problems(), testing::IsEmpty());
}

TEST_F(FlowValidationTest, EachBrokenRuleIsReportedWithFileAndField) {
  using testing::HasSubstr;
  using testing::StartsWith;
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    std::string at;
    std::string reason;
  };
  // The lambdas only run inside the loop, after SetUp; building the table writes no file.
  const std::vector<Case> cases = {
      {"empty ordinary list", [&] { Scene("[]", "[]", R"(["templates/e.json"])"); },
       std::string(kFrame) + "sectionsTemplates", "is empty"},
      {"empty end list", [&] { Scene("[]", R"(["templates/a.json"])", "[]"); },
       std::string(kFrame) + "endSectionsTemplates", "is empty"},
      {"no section may open",
       [&] {
         // Neither b nor t0 has canBeFirst. Two entries are needed, since a list of one section is
         // accepted without an opener.
         Scene("[]", R"(["templates/b.json", "templates/t0.json"])", R"(["templates/e.json"])");
       },
       std::string(kFrame) + "sectionsTemplates", "canBeFirst"},
      {"a tutorial entry that is not a section",
       [&] {
         Scene(R"(["templates/t0.json", "templates/plain.json"])", R"(["templates/a.json"])",
               R"(["templates/e.json"])");
       },
       std::string(kFrame) + "tutorialSectionsTemplates",
       "entry 1 (templates/plain.json) has no Section"},
      {"an end entry that is not an end section",
       [&] { Scene("[]", R"(["templates/a.json"])", R"(["templates/b.json"])"); },
       std::string(kFrame) + "endSectionsTemplates", "has no SectionEndLevel"},
      {"a section without its end pivot",
       [&] { content.Write("templates/b.json", R"({"components": [{"type": "Section"}]})"); },
       "content/templates/b.json:/components/0/endPivot", "is not set"},
      {"an end section without its end pivot",
       [&] {
         // The trigger is kept so that the pivot is the only thing missing; the error then points
         // at the template's own file, not at the scene.
         content.Write("templates/e.json", R"({"components": [{"type": "SectionEndLevel"},
             {"type": "BoxCollider", "isTrigger": true}]})");
       },
       "content/templates/e.json:/components/0/endPivot", "is not set"},
      {"the only end section without its trigger",
       [&] {
         // The pivot is present but the collider is not a trigger and no event calls OnEndAction,
         // so the section cannot be passed. The error falls on the list in the scene.
         content.Write("templates/e.json", R"({"components": [
             {"type": "SectionEndLevel", "endPivot": "End"}, {"type": "BoxCollider"}],
             "children": [{"name": "End"}]})");
       },
       std::string(kFrame) + "endSectionsTemplates",
       "entry 0 (templates/e.json) has no way to pass"},
      {"an end section whose trigger is switched off",
       [&] {
         content.Write("templates/e.json", R"({"components": [
             {"type": "SectionEndLevel", "endPivot": "End"},
             {"type": "BoxCollider", "isTrigger": true, "enabled": false}],
             "children": [{"name": "End"}]})");
       },
       std::string(kFrame) + "endSectionsTemplates", "has no way to pass"},
      {"a level template without its Level",
       [&] { content.Write("templates/level.json", R"({"children": [{"name": "Spawn"}]})"); },
       std::string(kFrame) + "levelTemplate", "templates/level.json has no Level on its root"},
      {"a player mask of two layers",
       [&] {
         Scene(R"(["templates/t0.json"])", R"(["templates/a.json", "templates/b.json"])",
               R"(["templates/e.json"])", "[10, 13]");
       },
       std::string(kFrame) + "playerLayer", "exactly one layer"},
      {"no player mask",
       [&] {
         Scene(R"(["templates/t0.json"])", R"(["templates/a.json", "templates/b.json"])",
               R"(["templates/e.json"])", "[]");
       },
       std::string(kFrame) + "playerLayer", "exactly one layer"},
      {"a level without the player's spawn pivot",
       [&] { content.Write("templates/level.json", R"({"components": [{"type": "Level"}]})"); },
       "content/templates/level.json:/components/0/playerSpawnPivot", "is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();  // the valid content again
    c.breakIt();
    std::vector<std::string> problems = Problems();
    // One broken rule must not cause follow-up errors elsewhere. The assertion also guards the use
    // of problems[0].
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    // The appended ": " closes the location, so the field name has to match in full and not merely
    // as a beginning.
    EXPECT_THAT(problems[0], StartsWith(c.at + ": "));
    EXPECT_THAT(problems[0], HasSubstr(c.reason));
  }
}

// The seventh and eighth values of a SectionSpec are its minLevel and maxLevel; without a maxLevel
// the range stays open. The tutorial takes level 0, so gaps count from level 1.
TEST_F(FlowValidationTest, LevelRangesMustLeaveNoLevelNumberEmpty) {
  using FlowTest::SectionSpec;
  struct Case {
    const char* what;
    std::vector<SectionSpec> sections;  // written over the valid ones, or added
    std::string sectionList, endList;
    std::vector<std::pair<std::string, std::string>> problems;  // field, reason; none: valid
  };
  const std::string ends = R"(["templates/e.json"])";
  // In the first two cases a covers levels up to 5. With c from 6 every level has an opener; with
  // c from 9, levels 6, 7 and 8 have none, although b is available there as a second section.
  const std::vector<Case> cases = {
      {"ranges that meet leave nothing empty",
       {{"a", 10, 2, true, false, 0, 0, 5}, {"c", 10, 2, true, false, 0, 6}},
       R"(["templates/a.json", "templates/b.json", "templates/c.json"])",
       ends,
       {}},
      {"a gap between two openers",
       {{"a", 10, 2, true, false, 0, 0, 5}, {"c", 10, 2, true, false, 0, 9}},
       R"(["templates/a.json", "templates/b.json", "templates/c.json"])",
       ends,
       {{"sectionsTemplates", "no section with canBeFirst may open level numbers 6-8"}}},
      {"the only opener stops: every later level is empty",
       {{"a", 10, 2, true, false, 0, 0, 10}},
       R"(["templates/a.json", "templates/b.json"])",
       ends,
       {{"sectionsTemplates", "level numbers 11 and above"}}},
      {"an opener alone past its partner's range",
       {{"b", 10, 3, false, false, 0, 0, 3}},
       R"(["templates/a.json", "templates/b.json"])",
       ends,
       {{"sectionsTemplates", "level numbers 4 and above have no second section"}}},
      {"end sections that start late",
       {{"e", 5, 1, false, true, 0, 3}},
       R"(["templates/a.json", "templates/b.json"])",
       ends,
       {{"endSectionsTemplates", "no end section may close level numbers 1-2"}}},
      {"level numbers of the tutorials need no ordinary section",
       {{"a", 10, 2, true, false, 0, 1}, {"b", 10, 3, false, false, 0, 1}},
       R"(["templates/a.json", "templates/b.json"])",
       ends,
       {}},
      {"a maximum below the minimum",
       {{"c", 10, 2, true, false, 0, 6, 2}},
       R"(["templates/a.json", "templates/b.json", "templates/c.json"])",
       ends,
       {{"maxLevel", "below minLevel 6"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();  // the valid content again: one tutorial level, so ordinary levels start at 1
    // Has to follow SetUp, which would otherwise put the unrestricted a, b and e back.
    for (const SectionSpec& s : c.sections)
      content.Write("templates/" + s.name + ".json", FlowTest::SectionJson(s));
    Scene(R"(["templates/t0.json"])", c.sectionList, c.endList);
    std::vector<std::string> problems = Problems();
    // The counts must agree before the loop, which uses the index of a reported problem in the
    // expected list.
    ASSERT_EQ(problems.size(), c.problems.size()) << testing::PrintToString(problems);
    for (size_t i = 0; i < problems.size(); ++i) {
      EXPECT_THAT(problems[i], testing::HasSubstr(c.problems[i].first + ": "));
      EXPECT_THAT(problems[i], testing::HasSubstr(c.problems[i].second));
    }
  }
}

// The counterpart to the end section without a trigger: here, too, no collider exists, but a
// listener that calls OnEndAction is accepted as the way to pass.
TEST_F(FlowValidationTest, AnEndSectionWithoutATriggerPassesThroughAWiredEvent) {
  // The boss's end: killing the boss calls the section's pass.
  content.Write("templates/e.json", R"({"components": [
      {"type": "SectionEndLevel", "endPivot": "End"}],
      "children": [{"name": "End"}, {"name": "Boss", "components": [{"type": "EnemyController",
        "OnKilled": [{"target": ".", "type": "SectionEndLevel", "method": "OnEndAction"}]}]}]})");
  EXPECT_THAT(Problems(), testing::IsEmpty());
}

// b has no canBeFirst and no second section follows it, yet neither rule applies to a list of one.
TEST_F(FlowValidationTest, AOneSectionListNeedsNoOpener) {
  Scene("[]", R"(["templates/b.json"])", R"(["templates/e.json"])");
  EXPECT_THAT(Problems(), testing::IsEmpty());
}

}  // namespace
