#include <gmock/gmock.h>

#include <functional>

#include "engine/content/content_file.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/probe_types.hpp"
#include "support/content_folder.hpp"

using namespace Engine;

namespace {

/// Big documents well under the size cap: the shapes that once made loading quadratic.
/// Each case gives its text and what the reader must make of it; only the data differs.
TEST(LargeContentTest, BigDocumentsReadWholeWithEachProblemPlacedOnce) {
  struct Case {
    const char* what;
    std::function<std::string()> text;
    bool ok;
    size_t problems;
    const char* pointer;  // of the last problem, or the reason's start when not ok
  };
  auto manyObjects = [](int n, const char* last) {
    std::string s = "{\"items\": [";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::string("{\"x\":1,\"y\":2}");
    return s + "," + last + "]}";
  };
  auto nested = [](int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
  };
  const Case cases[] = {
      {"a long array of small objects", [&] { return manyObjects(200'000, "{\"x\":3}"); }, true, 0,
       ""},
      {"a key twice in its last object", [&] { return manyObjects(200'000, "{\"x\":3,\"x\":4}"); },
       true, 1, "/items/200000/x"},
      {"every object with a key twice",
       [] {
         std::string s = "[";
         for (int i = 0; i < 50'000; ++i) s += (i ? "," : "") + std::string("{\"a\":1,\"a\":2}");
         return s + "]";
       },
       true, 50'000, "/49999/a"},
      {"nested as deep as allowed", [&] { return nested(kMaxJsonDepth); }, true, 0, ""},
      {"nested one deeper", [&] { return nested(kMaxJsonDepth + 1); }, false, 0,
       "JSON nested deeper than 128 levels"},
      {"cut short after a long array", [&] { return manyObjects(100'000, "{\"x\":"); }, false, 0,
       "invalid JSON at line 1, column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsonFile read = ParseJsonText(c.text());
    EXPECT_EQ(read.Ok(), c.ok) << read.reason;
    EXPECT_EQ(read.problems.size(), c.problems);
    if (!c.ok) {
      EXPECT_THAT(read.reason, testing::StartsWith(c.pointer));
    } else if (c.problems) {
      EXPECT_EQ(read.problems.back().first, c.pointer);
    }
  }
  // The last value of a key given twice is the one kept, as the library does.
  EXPECT_EQ(ParseJsonText(R"({"a": {"b": 1, "b": [2]}})").document["a"]["b"], Json::array({2}));
}

TEST(LargeContentTest, AnAssetWithManyUnknownKeysReportsEachOnce) {
  ContentTest::RegisterProbeTypes();
  TestSupport::ContentFolder folder;
  Json doc = {{"type", "ContentTestState"}};
  for (int i = 0; i < 100'000; ++i) doc["unknown" + std::to_string(i)] = i;
  folder.Write("assets/many.json", doc.dump());
  World world;
  ContentLoader& loader = world.Get<ContentLoader>();
  loader.SetRoot(folder.Root());
  ContentReport report;
  ASSERT_NE(loader.LoadAsset("assets/many.json", report), nullptr);
  EXPECT_EQ(report.Errors().size(), 100'000u);
  loader.LoadAsset("assets/many.json", report);  // a second load replays, adds nothing new
  EXPECT_EQ(report.Errors().size(), 100'000u);
  EXPECT_TRUE(report.Mentions("content/assets/many.json:/unknown99999: unknown field"));
}

}  // namespace
