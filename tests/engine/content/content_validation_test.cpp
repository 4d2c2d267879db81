#include <gmock/gmock.h>

#include "engine/content/content_folder.hpp"
#include "engine/content/content_validation.hpp"
#include "engine/content/probe_types.hpp"

using namespace Engine;

namespace {

class ValidationTest : public testing::Test {
 protected:
  void SetUp() override {
    ContentTest::RegisterProbeTypes();
    ContentTest::journal = &notes;
  }
  void TearDown() override { ContentTest::journal = nullptr; }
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
  EXPECT_EQ(ValidateContentFolder(folder.Root(), report), 4);
  EXPECT_TRUE(report.Ok()) << report.Text();
  EXPECT_THAT(notes, testing::ElementsAre("enable a"));  // assets enable; no component wakes
}

TEST_F(ValidationTest, ReportsEveryProblemOnceWithItsFileAndPointer) {
  folder.Write("assets/bad.json", R"({"type": "ContentTestState", "value": -1})");
  // Only building shows a bad value; levels/ is outside templates/ but a scene refers to it.
  folder.Write("templates/t.json", R"({"components": [{"type": "ContentTestProbe", "speed": "fast",
                                        "state": "assets/bad.json"}]})");
  folder.Write("levels/level.json",
               R"({"children": [{"components": [{"type": "ContentTestProbe", "speed": -3}]}]})");
  folder.Write("scenes/main.json", R"({"objects": [{"name": "P", "components": [
    {"type": "ContentTestProbe", "spawn": "levels/level.json", "state": "assets/bad.json", "target": "Q"}]}]})");
  folder.Write("scenes/broken.json", "{\"objects\": [\n");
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
  EXPECT_EQ(report.Errors().size(), 5u) << report.Text();
  EXPECT_EQ(Count("bad.json:/value"), 1);
  EXPECT_THAT(notes, testing::ElementsAre("enable bad"));
}

TEST_F(ValidationTest, MissingFolderIsAProblem) {
  EXPECT_EQ(ValidateContentFolder(folder.Root() / "nowhere", report), 0);
  EXPECT_TRUE(report.Mentions("no such content folder")) << report.Text();
}

}  // namespace
