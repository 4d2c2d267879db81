/*
 * Breaks a copy of the shipped content in one place at a time and checks that the validator and
 * the game both name the file and field at fault. The fixture makes the copy in a scratch folder
 * and points the options at it; edits go through JSON pointers, and the app runs in process with
 * its output captured. Table tests rebuild the copy for each case, so breaks never add up. Other
 * tests cover headless runs that must end by themselves, the status line on a partly loaded scene,
 * and the guard that turns exceptions into exit codes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/app.hpp"
#include "app/demo.hpp"
#include "app/services.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/physics/rigidbody.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"

namespace {

namespace fs = std::filesystem;

/// The JSON pointer of the `nth` component of type `type` on the object at `path` (names joined
/// by '/') of the scene file `scene`: the cases name what they break, whatever the scene's order.
std::string ComponentPointer(const fs::path& scene, const std::string& path,
                             const std::string& type, int nth = 0) {
  const nlohmann::json doc = nlohmann::json::parse(std::ifstream(scene));
  const nlohmann::json* object = &doc;
  std::string pointer, list = "objects";
  std::istringstream names(path);
  // Each pass goes one name deeper. The first name is looked up in `objects` and later ones in
  // `children`, so a path A/B may give /objects/2/children/0.
  for (std::string name; std::getline(names, name, '/'); list = "children") {
    // An object without this list gives end(), which the loop below tests before it dereferences.
    // Of several siblings with one name the first wins.
    auto siblings = object->find(list);
    const nlohmann::json* found = nullptr;
    for (size_t i = 0; siblings != object->end() && i < siblings->size() && !found; ++i)
      if ((*siblings)[i].value("name", "") == name) {
        found = &(*siblings)[i];
        pointer += "/" + list + "/" + std::to_string(i);
      }
    // A path that no longer fits the scene fails loudly here instead of breaking some other
    // object.
    if (!found) throw std::runtime_error(scene.string() + " has no object " + path);
    object = found;
  }
  // `nth` goes down only on components of the wanted type: with nth = 1 the first match lowers it
  // to 0 and the second is returned.
  auto components = object->find("components");
  for (size_t i = 0; components != object->end() && i < components->size(); ++i)
    if ((*components)[i].value("type", "") == type && nth-- == 0)
      return pointer + "/components/" + std::to_string(i);
  throw std::runtime_error(scene.string() + ": " + path + " has too few " + type);
}

/// A copy of the shipped content, to break in one place; removed with the fixture.
class ContentCopy : public testing::Test {
 protected:
  void SetUp() override {
    scratch.reset();  // a case's broken copy goes before the next is made
    scratch.emplace();
    const fs::path& base = scratch->Path();
    root = base / "content";
    fs::copy(fs::path(TK_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    options.contentDir = root.string();
    options.dataDir = (base / "data").string();
    options.headless = true;
    // Bounds a headless run that nothing else stops.
    options.frames = 30;
    // The cases break the demo's files: play the scene that reads them.
    options.scene = "scenes/demo.json";
  }
  void TearDown() override { scratch.reset(); }
  /// Sets the value at `pointer` of a JSON file of the copy.
  void Edit(const std::string& file, const std::string& pointer, const std::string& value) {
    // The reading stream is a temporary and closes at the end of this statement, before the same
    // file is opened for writing.
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(root / file));
    // A pointer to a missing member adds that member instead of failing, so its spelling must
    // match the file. The value is parsed as JSON, which is why strings carry their own quotes.
    doc[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(value);
    std::ofstream(root / file) << doc.dump(2);
  }
  /// `--validate` on the copy: exit code, and what it printed.
  int Validate(std::string& out) {
    // Works on a copy, so the fixture's options still describe a normal run afterwards.
    App::Options validate = options;
    validate.validate = true;
    validate.validateDir = root.string();
    testing::internal::CaptureStdout();
    int code = App::Run(validate);
    out = testing::internal::GetCapturedStdout();
    return code;
  }

  // Optional, so that a test can delete the folder and make a new one between its cases.
  std::optional<TestSupport::TempDir> scratch;
  fs::path root;
  App::Options options;
};

/// Content that used to pass the validator and then stop or crash the game: each is now
/// reported with its file and field.
TEST_F(ContentCopy, ValidatorReportsWhatTheGameWouldFailOn) {
  struct Case {
    std::string file;      // the file changed ("" changes nothing; a value of "-" deletes it)
    std::string pointer;   // where in it
    std::string value;     // the new value as JSON
    std::string expected;  // in the validator's output ("" for none: it passes)
    std::string scene = "scenes/demo.json";  // what the game plays
  };
  const std::string demo = "scenes/demo.json", game = "scenes/game.json";
  auto component = [&](const std::string& scene, const std::string& path, const std::string& type,
                       int nth = 0) { return ComponentPointer(root / scene, path, type, nth); };
  // These are positions in the file, not references into a document, so they stay right for every
  // fresh copy of the same content.
  const std::string binding0 = component(demo, "Flow", "GameStateBinding", 0);
  const std::string binding1 = component(demo, "Flow", "GameStateBinding", 1);
  const std::string levelFrame = component(game, "LevelFrame", "LevelFrame");
  const std::string capsule = component(game, "Player", "CapsuleCollider");
  const std::string move = component(game, "Player", "PlayerMove");
  const std::string targeting = component(game, "Player", "BeamTargeting");
  const Case cases[] = {
      {"", "", "", ""},
      {"assets/demo/context_ids.json", "/m_Properties", "[]",
       "SliderHandler reads the context id \"Completion\" (float), which no property"},
      {"assets/demo/context_ids.json", "/m_Properties/4/m_id", "\"Star\"",
       "StarsDisplayTransition reads the context id \"Stars\" (int)"},
      {"assets/demo/context_ids.json", "/m_Properties/3/m_type", "\"Int\"",
       "reads the context id \"Completion\" as float, but the states manager "
       "assets/demo/game_states.json declares it as int"},
      {demo, binding0 + "/StateId", "1000000",
       "content/scenes/demo.json:" + binding0 +
           "/StateId: GameStateBinding names state id 1000000, which is no state of the states "
           "manager assets/demo/game_states.json (it has states 0-3)"},
      {demo, binding1 + "/StateId", "-1",
       binding1 + "/StateId: GameStateBinding names state id -1"},
      {"assets/demo/game_states.json", "/ReservedStates", "[]",
       "content/assets/demo/game_states.json:/ReservedStates: is empty"},
      {"sounds/kick_2.wav", "", "-",
       "content/assets/demo/sounds/kick_2.json:/file: cannot load sound \"sounds/kick_2.wav\""},
      {game, levelFrame + "/playerLayer", "[10, 13]",
       levelFrame + "/playerLayer: must hold exactly one layer", game},
      // A section the game builds only levels later is refused before the first frame.
      {"templates/game/gen/sections/shooters.json", "/children/13/components/2/shootRate", "0",
       "content/templates/game/gen/sections/shooters.json:/children/13/components/2/shootRate: "
       "must be greater than 0 seconds",
       game},
      {"templates/game/gen/sections/end_finish.json", "/components/1/isTrigger", "false",
       "entry 0 (templates/game/gen/sections/end_finish.json) has no way to pass", game},
      {"templates/game/level.json", "/components", "[]",
       "levelTemplate: templates/game/level.json has no Level on its root", game},
      {game, capsule + "/radius", "1e30",
       capsule + "/radius: must be within 0 and 1000 m, got 1e+30", game},
      {game, move + "/normalSpeedTarget", "-7",
       move + "/normalSpeedTarget: must be within 0 and 1000 m/s, got -7", game},
      {game, targeting + "/sprintingLengthMultiplier", "1e-30",
       targeting + "/sprintingLengthMultiplier: must be within 0.01 and 100, got 1e-30", game},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + c.pointer + " = " + c.value);
    // The framework has already called SetUp once; this pair replaces the copy the last case
    // broke. It also puts `options.scene` back to the demo.
    TearDown();
    SetUp();
    if (c.value == "-")
      fs::remove(root / c.file);
    else if (!c.file.empty())
      Edit(c.file, c.pointer, c.value);
    std::string out;
    int code = Validate(out);
    // A case with no expected message must pass, and the game is not started for it.
    if (c.expected.empty()) {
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
    // The text is not needed, but the capture must be closed: only one may be open per stream, and
    // the next case starts another.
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
    std::string pointer;
    const char* value;
  };
  // Taken from the intact copy before the loop; the path to Next stays the same in each rebuilt
  // one.
  const std::string next =
      ComponentPointer(root / "scenes/game.json", "UI/WinScreen/Banner/Card/Next", "RectTransform");
  const Case cases[] = {
      {"Next off the screen", "scenes/game.json", next + "/anchoredPosition", "[5000, 5000]"},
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
    // Asking for two levels keeps the win of level 0 from ending the run, so the wait for level 1
    // has to. The limit of 30 seconds, set below, is the figure in the expected message.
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
    // Level 0 was won before the wait began, so it still counts although the run returns 1.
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
  // Lets the run get under way before the body is broken.
  run.Play(30);
  Engine::GameObject* player = run.world->FindObject("Player");
  ASSERT_NE(player, nullptr);
  // The single argument fills all three components with NaN.
  player->GetComponent<Engine::Rigidbody>()->SetVelocity(
      Engine::Vec3(std::numeric_limits<float>::quiet_NaN()));
  // Play returns the number of frames it ran, so less than 600 means that the run stopped by
  // itself.
  EXPECT_LT(run.Play(600), 600);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.session.Finish(*run.world), 1);
  testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("tumblekick: the body Player went non-finite"), std::string::npos) << err;
  // The broken level is still recorded, with a result of its own instead of a win or a loss.
  ASSERT_EQ(run.session.Tracker().Levels().size(), 1u);
  EXPECT_EQ(run.session.Tracker().Levels()[0].result, "broken physics");
}

TEST_F(ContentCopy, AFolderWithoutASceneIsAProblem) {
  // The pass that keeps `assets` shows that other content does not make up for the missing scenes.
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
  // Without its properties the context cannot answer for the ids that the scene and the status
  // line read.
  Edit("assets/demo/context_ids.json", "/m_Properties", "[]");
  Engine::World world(options.seed);
  App::ConfigureServices(world, options);
  Engine::ContentReport report;
  EXPECT_FALSE(App::LoadDemoScene(world, options, report));
  EXPECT_TRUE(report.Mentions("reads the context id \"StepIndex\"")) << report.Text();
  EXPECT_EQ(App::DemoStatus(world), "no game manager") << "the check loads nothing";
  // What the check may miss still loads part of a scene: load past it.
  Engine::ContentLoader& loader = world.Get<Engine::ContentLoader>();
  // Calling the loader directly skips the check that refused the scene above, so its root has to
  // be set here.
  loader.SetRoot(App::ResolveContentDir(options));
  Engine::ContentReport loaded;
  // The load reports failure but leaves enough of the scene for the status line to find a manager
  // whose context lacks the id.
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
  // The throwing lambdas spell out `-> int`: without a return statement they would be void and not
  // fit the function type. Throwing 42 covers a value that is no std::exception and so has no text
  // to print.
  const Case cases[] = {
      {[] { return 0; }, 0, ""},
      {[] { return 1; }, 1, ""},
      {[]() -> int { throw std::out_of_range("state id 7 is outside"); }, 2,
       "tumblekick: frame 3 of the headless run: state id 7 is outside\n"},
      {[]() -> int { throw 42; }, 2, "tumblekick: frame 3 of the headless run: unknown error\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    // A returned code passes through with nothing printed, while an exception becomes 2, distinct
    // from an ordinary failure's 1. The first argument appears in the message as the place of the
    // failure.
    int code = App::Guarded("frame 3 of the headless run", c.run);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
  }
}

}  // namespace
