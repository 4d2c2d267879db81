#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/app.hpp"
#include "app/demo.hpp"
#include "app/services.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/app/play_test_support.hpp"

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
    const char* scene = "scenes/demo.json";  // what the game plays
  };
  const char* game = "scenes/game.json";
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
      {"scenes/game.json", "/objects/8/components/0/playerLayer", "[10, 13]",
       "/objects/8/components/0/playerLayer: must hold exactly one layer", game},
      // A section the game builds only levels later is refused before the first frame.
      {"templates/game/gen/sections/shooters.json", "/children/13/components/2/shootRate", "0",
       "content/templates/game/gen/sections/shooters.json:/children/13/components/2/shootRate: "
       "must be greater than 0 seconds",
       game},
      {"templates/game/gen/sections/end_finish.json", "/components/1/isTrigger", "false",
       "entry 0 (templates/game/gen/sections/end_finish.json) has no way to pass", game},
      {"templates/game/level.json", "/components", "[]",
       "levelTemplate: templates/game/level.json has no Level on its root", game},
      {"scenes/game.json", "/objects/9/components/1/radius", "1e30",
       "/objects/9/components/1/radius: must be within 0 and 1000 m, got 1e+30", game},
      {"scenes/game.json", "/objects/9/components/3/normalSpeedTarget", "-7",
       "/objects/9/components/3/normalSpeedTarget: must be within 0 and 1000 m/s, got -7", game},
      {"scenes/game.json", "/objects/9/components/4/sprintingLengthMultiplier", "1e-30",
       "/objects/9/components/4/sprintingLengthMultiplier: must be within 0.01 and 100, got "
       "1e-30",
       game},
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
    options.scene = c.scene;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int run = App::Run(options);
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run, 1) << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
  }
}

/// The bot cannot leave the win screen: the run stops once the wait is as long as a level may
/// last, instead of running for ever.
TEST_F(ContentCopy, AWinScreenWithNoWayOnEndsAHeadlessBotRunWithOneLine) {
  struct Case {
    const char* what;
    const char* file;
    const char* pointer;
    const char* value;
  };
  const Case cases[] = {
      {"Next off the screen", "scenes/game.json",
       "/objects/10/children/4/children/0/children/0/children/4/components/0/anchoredPosition",
       "[5000, 5000]"},
      {"the win screen never shown", "assets/game/ui/win_screen.json", "/states/0/transitions",
       "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Edit(c.file, c.pointer, c.value);
    options.scene = "scenes/game.json";
    options.bot = true;
    options.levels = 2;
    options.frames = -1;
    options.levelTimeLimit = 30;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int run = App::Run(options);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run, 1) << err;
    EXPECT_NE(err.find("tumblekick: no level started within 30 s of game time after level 0 "
                       "ended"),
              std::string::npos)
        << err;
    EXPECT_NE(out.find("levels: 1 ended, 1 won"), std::string::npos) << out;
  }
}

TEST_F(ContentCopy, ABodyGoneNonFiniteStopsAHeadlessRun) {
  options.scene = "scenes/game.json";
  options.frames = -1;
  options.levels = 1;
  PlayTest::PlayRun run(options);
  std::string error;
  ASSERT_TRUE(run.Start(error)) << error;
  run.Play(30);
  Engine::GameObject* player = run.world->FindObject("Player");
  ASSERT_NE(player, nullptr);
  player->GetComponent<Engine::Rigidbody>()->SetVelocity(
      Engine::Vec3(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_LT(run.Play(600), 600);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.session.Finish(*run.world), 1);
  testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("tumblekick: the body Player went non-finite"), std::string::npos) << err;
  ASSERT_EQ(run.session.Tracker().Levels().size(), 1u);
  EXPECT_EQ(run.session.Tracker().Levels()[0].result, "broken physics");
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
  EXPECT_TRUE(report.Mentions("reads the context id \"StepIndex\"")) << report.Text();
  EXPECT_EQ(App::DemoStatus(world), "no game manager") << "the check loads nothing";
  // What the check may miss still loads part of a scene: load past it.
  Engine::ContentLoader& loader = world.Get<Engine::ContentLoader>();
  loader.SetRoot(App::ResolveContentDir(options));
  Engine::ContentReport loaded;
  EXPECT_FALSE(loader.LoadScene(App::kDemoScene, loaded));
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
