/*
 * Runs ValidateContentFolder over small content folders written on the spot and compares the file
 * count it returns and the report's text with what each folder should give. The first tests use
 * the probe types of probe_types.hpp. The later ones register two more components, one stating
 * what it reads from a context and one stating what a context supplies, and place them in one
 * scene, in two scenes, or in a scene and a template. Expected texts hold the JSON pointer of the
 * faulty value, so moving an object or component in a test's JSON changes its expected text too.
 */
#include <gmock/gmock.h>

#include "engine/content/content_validation.hpp"
#include "engine/content/probe_types.hpp"
#include "engine/content/registration.hpp"
#include "support/content_folder.hpp"

using namespace Engine;

namespace {

// The global journal points into this fixture's notes, so it must be cleared before the fixture
// goes; otherwise a later Note would write to a destroyed vector.
class ValidationTest : public testing::Test {
 protected:
  void SetUp() override {
    ContentTest::RegisterProbeTypes();
    ContentTest::journal = &notes;
  }
  void TearDown() override { ContentTest::journal = nullptr; }
  // Counts errors, not occurrences: each find result adds 0 or 1, so a fragment found twice in one
  // error still counts once.
  int Count(const std::string& fragment) const {
    int n = 0;
    for (const ContentError& e : report.Errors())
      n += e.ToString().find(fragment) != std::string::npos;
    return n;
  }
  TestSupport::ContentFolder folder;
  ContentReport report;
  std::vector<std::string> notes;
};

TEST_F(ValidationTest, CleanFolderCountsItsFilesAndWakesNothing) {
  folder.Write("assets/a.json", R"({"type": "ContentTestState"})");
  folder.Write("templates/t.json",
               R"({"components": [{"type": "ContentTestProbe", "state": "assets/a.json"}]})");
  folder.Write("templates/sub/u.json", R"({"children": [{"template": "templates/t.json"}]})");
  folder.Write("scenes/main.json", R"({"objects": [{"name": "P", "components": [
    {"type": "ContentTestProbe", "spawn": "templates/t.json", "state": "assets/a.json"}]}]})");
  folder.Write("templates/notes.txt", "not content");
  folder.Write("clips/run.json", "not this loader's");
  // Four files count: a.json, t.json, sub/u.json and main.json. The text file under templates/ and
  // the JSON under clips/ do not.
  EXPECT_EQ(ValidateContentFolder(folder.Root(), report), 4);
  EXPECT_TRUE(report.Ok()) << report.Text();
  // A single entry, although both the template and the scene refer to a.json: the asset is enabled
  // once and shared.
  EXPECT_THAT(notes, testing::ElementsAre("enable a"));  // assets enable; no component wakes
}

TEST_F(ValidationTest, ReportsEveryProblemOnceWithItsFileAndPointer) {
  folder.Write("assets/bad.json", R"({"type": "ContentTestState", "value": -1})");
  // Only building shows a bad value; levels/ is outside templates/ but a scene refers to it.
  folder.Write("templates/t.json", R"({"components": [{"type": "ContentTestProbe", "speed": "fast",
                                        "state": "assets/bad.json"}]})");
  folder.Write("levels/level.json",
               R"({"children": [{"components": [{"type": "ContentTestProbe", "speed": -3}]}]})");
  // The scene's only object is P, so the target "Q" cannot be resolved. It also refers to
  // bad.json, as the template does, which gives that file two ways to be reported.
  folder.Write("scenes/main.json", R"({"objects": [{"name": "P", "components": [
    {"type": "ContentTestProbe", "spawn": "levels/level.json", "state": "assets/bad.json", "target": "Q"}]}]})");
  folder.Write("scenes/broken.json", "{\"objects\": [\n");
  // The four are bad.json, t.json, main.json and broken.json. A file that cannot be parsed still
  // counts, while levels/level.json has its error reported without being counted.
  EXPECT_EQ(ValidateContentFolder(folder.Root(), report), 4);
  EXPECT_THAT(
      report.Text(),
      testing::AllOf(
          testing::HasSubstr("content/assets/bad.json:/value: must not be negative\n"),
          testing::HasSubstr(
              "content/templates/t.json:/components/0/speed: expected a number, got \"fast\"\n"),
          testing::HasSubstr(
              "content/levels/level.json:/children/0/components/0/speed: must not be negative\n"),
          testing::HasSubstr("content/scenes/main.json:/objects/0/components/0/target: no object "
                             "\"Q\" in the scene\n"),
          testing::HasSubstr("content/scenes/broken.json: invalid JSON at line 2, column 1")));
  // The substring matches above would let extra errors through; the exact size does not.
  EXPECT_EQ(report.Errors().size(), 5u) << report.Text();
  EXPECT_EQ(Count("bad.json:/value"), 1);
  // The asset is enabled in spite of its negative value: a validation error is reported but does
  // not keep it from loading.
  EXPECT_THAT(notes, testing::ElementsAre("enable bad"));
}

TEST_F(ValidationTest, MissingFolderIsAProblem) {
  EXPECT_EQ(ValidateContentFolder(folder.Root() / "nowhere", report), 0);
  EXPECT_TRUE(report.Mentions("no such content folder")) << report.Text();
}

// An empty folder, one with content but no scene, and one whose scenes/ holds only a text file
// must all give the same single error.
TEST_F(ValidationTest, FolderWithoutASceneIsAProblem) {
  struct Case {
    std::vector<std::string> files;
    int count;
  };
  for (const Case& c : {Case{{}, 0}, Case{{"assets/a.json", "templates/t.json"}, 2},
                        Case{{"scenes/notes.txt"}, 0}}) {
    // Each case needs a folder and report of its own, or files and errors of earlier cases would
    // add to its count and text.
    TestSupport::ContentFolder empty;
    // rfind with position 0 can match only at the start, so this tests for the prefix "assets/".
    // An asset must name its type, while an empty object is enough for a template.
    for (const std::string& f : c.files)
      empty.Write(f, f.rfind("assets/", 0) == 0 ? R"({"type": "ContentTestState"})" : "{}");
    ContentReport found;
    EXPECT_EQ(ValidateContentFolder(empty.Root(), found), c.count);
    EXPECT_EQ(found.Text(),
              "content/scenes: no scene: a content folder needs at least one scene file under "
              "scenes/\n");
  }
}

/// A component that names context ids and a state in its fields, and one that supplies a
/// context and states, as the game manager does.
struct NeedsProbe : Behaviour {
  std::string id;
  std::string kind = "int";
  // State 0 is named even when the JSON leaves the field out, so a supplier without states draws
  // an error from any such component.
  int state = 0;
};
struct SupplyProbe : Behaviour {
  std::vector<std::string> ints;
  std::vector<std::string> floats;
  int states = 0;
};

// Only the exact word "float" gives Float; any other text, an empty one included, gives Int.
ContextKind KindNamed(const std::string& kind) {
  return kind == "float" ? ContextKind::Float : ContextKind::Int;
}

// ReadsContext states a need of the type, the same for every instance, while the Needs function
// works from one instance's fields. Supplies does the same for the other side. A test must call
// this before it validates JSON that uses these type names.
void RegisterNeedsProbes() {
  Register<NeedsProbe>::Component("ContentTestNeeds")
      .Base<Behaviour>()
      .Field("id", &NeedsProbe::id)
      .Field("kind", &NeedsProbe::kind)
      .Field("state", &NeedsProbe::state)
      .ReadsContext("Fixed", ContextKind::Int)
      .Needs([](const NeedsProbe& p, ContextNeeds& n) {
        // An empty id adds no need. The last argument names the field to blame, so the error's
        // pointer ends in /id; the need for "Fixed" has no field, and its error points at the
        // component itself.
        if (!p.id.empty()) n.Reads(p.id, KindNamed(p.kind), "id");
        n.NamesState(p.state, "state");
      });
  Register<SupplyProbe>::Component("ContentTestSupply")
      .Base<Behaviour>()
      .Field("ints", &SupplyProbe::ints)
      .Field("floats", &SupplyProbe::floats)
      .Field("states", &SupplyProbe::states)
      .Supplies([](const SupplyProbe& p, ContextSupply& s) {
        s.MarkPresent();
        // This text is what messages call the supplier, as in "no state of the probe".
        s.Describe("the probe");
        for (const std::string& id : p.ints) s.Declares(id, ContextKind::Int);
        for (const std::string& id : p.floats) s.Declares(id, ContextKind::Float);
        // States are numbered from 0, so 4 gives the states 0-3 and 0 gives none.
        for (int i = 0; i < p.states; ++i) s.HasState(i);
      });
}

TEST_F(ValidationTest, WhatComponentsNeedOfTheContextIsCheckedAgainstItsSupplier) {
  RegisterNeedsProbes();
  struct Case {
    const char* supplier;  // the supplier's fields; nullptr: the scene has none
    const char* needs;     // the needing component's fields
    const char* expected;  // the report's text
  };
  const char* kSupplier = R"("ints": ["Fixed", "Level"], "floats": ["Done"], "states": 4)";
  // Good needs come first, then a scene with no supplier, where even state 1000000 passes. After
  // that come an undeclared id, an id of the wrong kind, and states above and below the range. The
  // last supplier lacks "Fixed" and has no states, so a component that reads only the declared
  // "Level" still gets two errors, the second for its default state 0.
  const Case cases[] = {
      {kSupplier, R"("id": "Level", "state": 3)", ""},
      {kSupplier, R"("id": "Done", "kind": "float", "state": 0)", ""},
      {nullptr, R"("id": "Nowhere", "state": 1000000)", ""},  // no game manager: said at run time
      {kSupplier, R"("id": "Stars")",
       "content/scenes/main.json:/objects/1/components/0/id: ContentTestNeeds reads the context "
       "id \"Stars\" (int), which no property collection of the probe declares\n"},
      {kSupplier, R"("id": "Done")",
       "content/scenes/main.json:/objects/1/components/0/id: ContentTestNeeds reads the context "
       "id \"Done\" as int, but the probe declares it as float\n"},
      {kSupplier, R"("state": 1000000)",
       "content/scenes/main.json:/objects/1/components/0/state: ContentTestNeeds names state id "
       "1000000, which is no state of the probe (it has states 0-3)\n"},
      {kSupplier, R"("state": -1)",
       "content/scenes/main.json:/objects/1/components/0/state: ContentTestNeeds names state id "
       "-1, which is no state of the probe (it has states 0-3)\n"},
      {R"("ints": ["Level"])", R"("id": "Level")",
       "content/scenes/main.json:/objects/1/components/0: ContentTestNeeds reads the context id "
       "\"Fixed\" (int), which no property collection of the probe declares\n"
       "content/scenes/main.json:/objects/1/components/0/state: ContentTestNeeds names state id "
       "0, which is no state of the probe (it has no states)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.needs);
    TestSupport::ContentFolder scene;
    // Without a supplier a plain component takes its place, so the needing component stays at
    // /objects/1/components/0. The fields follow a comma in the JSON, so neither a supplier's nor
    // a needs text may be empty.
    std::string supplier = c.supplier
                               ? std::string(R"({"type": "ContentTestSupply", )") + c.supplier + "}"
                               : R"({"type": "ContentTestPlain"})";
    scene.Write("scenes/main.json", R"({"objects": [{"name": "Manager", "components": [)" +
                                        supplier + R"(]}, {"name": "User", "components": [
                                        {"type": "ContentTestNeeds", )" +
                                        c.needs + "}]}]}");
    ContentReport found;
    ValidateContentFolder(scene.Root(), found);
    EXPECT_EQ(found.Text(), c.expected);
  }
}

TEST_F(ValidationTest, TemplatesAreCheckedAgainstTheScenesSupply) {
  RegisterNeedsProbes();
  folder.Write("scenes/main.json", R"({"objects": [{"name": "Manager", "components": [
    {"type": "ContentTestSupply", "ints": ["Fixed"], "states": 2}]}]})");
  // The template has no supplier of its own and the scene does not refer to it, yet it is held to
  // what the scene supplies: two states, 0 and 1, so 5 is an error. "Fixed" is declared there and
  // adds none.
  folder.Write("templates/level.json", R"({"children": [{"components": [
    {"type": "ContentTestNeeds", "state": 5}]}]})");
  ValidateContentFolder(folder.Root(), report);
  EXPECT_EQ(report.Text(),
            "content/templates/level.json:/children/0/components/0/state: ContentTestNeeds names "
            "state id 5, which is no state of the probe (it has states 0-1)\n");
}

TEST_F(ValidationTest, EachSceneIsCheckedAgainstItsOwnSupplyNotAnotherScenes) {
  // Validated together, the scene loaded first must not vouch for the one that plays.
  RegisterNeedsProbes();
  folder.Write("scenes/a.json", R"({"objects": [{"name": "Manager", "components": [
    {"type": "ContentTestSupply", "ints": ["Fixed", "Level"], "states": 1}]}]})");
  // This scene declares "Fixed" and has state 0, which leaves "Level" as the only unmet need; only
  // a.json declares that id.
  folder.Write("scenes/b.json", R"({"objects": [{"name": "Manager", "components": [
    {"type": "ContentTestSupply", "ints": ["Fixed"], "states": 1}]}, {"name": "User",
    "components": [{"type": "ContentTestNeeds", "id": "Level"}]}]})");
  ValidateContentFolder(folder.Root(), report);
  EXPECT_EQ(report.Text(),
            "content/scenes/b.json:/objects/1/components/0/id: ContentTestNeeds reads the context "
            "id \"Level\" (int), which no property collection of the probe declares\n");
}

}  // namespace
