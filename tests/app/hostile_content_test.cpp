#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/app.hpp"
#include "app/demo.hpp"
#include "app/services.hpp"

namespace {

namespace fs = std::filesystem;

/// A copy of the shipped content, to break in one place; removed with the fixture.
class ContentCopy : public testing::Test {
 protected:
  void SetUp() override {
    base =
        fs::temp_directory_path() / ("tk-hostile-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base);
    root = base / "content";
    fs::copy(fs::path(TK_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    options.contentDir = root.string();
    options.dataDir = (base / "data").string();
    options.headless = true;
    options.frames = 30;
    // The cases break the demo's files: play the scene that reads them.
    options.scene = "scenes/demo.json";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(base, ec);
  }
  /// Sets the value at `pointer` of a JSON file of the copy.
  void Edit(const std::string& file, const std::string& pointer, const std::string& value) {
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(root / file));
    doc[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(value);
    std::ofstream(root / file) << doc.dump(2);
  }
  /// `--validate` on the copy: exit code, and what it printed.
  int Validate(std::string& out) {
    App::Options validate = options;
    validate.validate = true;
    validate.validateDir = root.string();
    testing::internal::CaptureStdout();
    int code = App::Run(validate);
    out = testing::internal::GetCapturedStdout();
    return code;
  }

  fs::path base, root;
  App::Options options;
};

/// Content that used to pass the validator and then stop or crash the game: each is now
/// reported with its file and field.
TEST_F(ContentCopy, ValidatorReportsWhatTheGameWouldFailOn) {
  struct Case {
    const char* file;      // the file changed ("" changes nothing; a value of "-" deletes it)
    const char* pointer;   // where in it
    const char* value;     // the new value as JSON
    const char* expected;  // in the validator's output ("" for none: it passes)
  };
  const Case cases[] = {
      {"", "", "", ""},
      {"assets/demo/context_ids.json", "/m_Properties", "[]",
       "SliderHandler reads the context id \"Completion\" (float), which no property"},
      {"assets/demo/context_ids.json", "/m_Properties/4/m_id", "\"Star\"",
       "StarsDisplayTransition reads the context id \"Stars\" (int)"},
      {"assets/demo/context_ids.json", "/m_Properties/3/m_type", "\"Int\"",
       "reads the context id \"Completion\" as float, but the states manager "
       "assets/demo/game_states.json declares it as int"},
      {"scenes/demo.json", "/objects/2/components/0/StateId", "1000000",
       "content/scenes/demo.json:/objects/2/components/0/StateId: GameStateBinding names state "
       "id 1000000, which is no state of the states manager assets/demo/game_states.json (it has "
       "states 0-3)"},
      {"scenes/demo.json", "/objects/2/components/1/StateId", "-1",
       "/objects/2/components/1/StateId: GameStateBinding names state id -1"},
      {"assets/demo/game_states.json", "/ReservedStates", "[]",
       "content/assets/demo/game_states.json:/ReservedStates: is empty"},
      {"sounds/kick_2.wav", "", "-",
       "content/assets/demo/sounds/kick_2.json:/file: cannot load sound \"sounds/kick_2.wav\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + c.pointer + " = " + c.value);
    TearDown();
    SetUp();
    if (std::string(c.value) == "-")
      fs::remove(root / c.file);
    else if (*c.file)
      Edit(c.file, c.pointer, c.value);
    std::string out;
    int code = Validate(out);
    if (!*c.expected) {
      EXPECT_EQ(code, 0) << out;
      EXPECT_NE(out.find(", no problems"), std::string::npos) << out;
      continue;
    }
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    // The game refuses it too, with the same words, instead of failing later.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int run = App::Run(options);
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run, 1) << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
  }
}

TEST_F(ContentCopy, AFolderWithoutASceneIsAProblem) {
  for (const char* keep : {"", "assets"}) {
    SCOPED_TRACE(keep);
    TearDown();
    SetUp();
    for (const auto& entry : fs::directory_iterator(root))
      if (entry.path().filename() != keep) fs::remove_all(entry.path());
    std::string out;
    EXPECT_EQ(Validate(out), 1) << out;
    EXPECT_NE(out.find("content/scenes: no scene"), std::string::npos) << out;
  }
}

TEST_F(ContentCopy, TheStatusLineSaysWhatItCannotReadInsteadOfThrowing) {
  Edit("assets/demo/context_ids.json", "/m_Properties", "[]");
  Engine::World world(options.seed);
  App::ConfigureServices(world, options);
  Engine::ContentReport report;
  EXPECT_FALSE(App::LoadDemoScene(world, options, report));
  std::string status;
  EXPECT_NO_THROW(status = App::DemoStatus(world));
  EXPECT_NE(status.find("status unavailable: "), std::string::npos) << status;
  EXPECT_NE(status.find("is not in the context"), std::string::npos) << status;
}

TEST(AppGuard, WhatEscapesIsReportedWithWhatFailedAndANonZeroCode) {
  struct Case {
    std::function<int()> run;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {[] { return 0; }, 0, ""},
      {[] { return 1; }, 1, ""},
      {[]() -> int { throw std::out_of_range("state id 7 is outside"); }, 2,
       "tumblekick: frame 3 of the headless run: state id 7 is outside\n"},
      {[]() -> int { throw 42; }, 2, "tumblekick: frame 3 of the headless run: unknown error\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    int code = App::Guarded("frame 3 of the headless run", c.run);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
  }
}

}  // namespace
