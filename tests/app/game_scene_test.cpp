/*
 * Plays the real game scene headless and checks winning, losing, retrying and resuming from a
 * save. The fixture builds a world on an empty data folder; `PlayUntil` lets the bot steer through
 * the joystick, and `Tap` presses UI buttons with a second pointer. Results are read from the game
 * context, the settings store and the analytics log, which must agree on the level. States 1, 2
 * and 3 are play, win and loss. A final test validates the shipped content without the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/app.hpp"
#include "app/demo.hpp"
#include "app/services.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/settings_store.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/ui_manager/modules/star_reward.hpp"
#include "game/enemies/bullet_controller.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/section.hpp"
#include "game/player/player_health.hpp"
#include "tests/app/game_bot.hpp"

namespace {

/// The game's scene from content, played headless through the joystick by a scripted finger.
class GameSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("tk-game-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    // Starts without a saved level; a leftover save would make the level checks below start from
    // the wrong number.
    std::filesystem::remove_all(dataDir);
    options.seed = 11;
    options.dataDir = dataDir.string();
    world = std::make_unique<Engine::World>(options.seed);
    Engine::ContentReport report;
    App::ConfigureServices(*world, options);
    ASSERT_TRUE(App::LoadGameScene(*world, options, report)) << report.Text();
  }
  void TearDown() override {
    // The world goes before its folder, so nothing in it still uses the files being deleted.
    world.reset();
    std::filesystem::remove_all(dataDir);
  }
  const Orvessa::Internal::BaseTemplate::GameContextBase& Context() {
    return *GameManager::MyInstance()->Context();
  }
  bool InState(int id) { return GameManager::CurrentStateEquals(id); }
  // Runs the bot and the world frame by frame until `done` holds or `limit` is reached, and
  // returns the frames run. A condition that is never true makes it run exactly `limit` frames.
  // Callers must check the state themselves, since a timeout looks like any other return.
  template <class Done>
  int PlayUntil(Done done, int limit) {
    int frames = 0;
    while (!done() && frames < limit) {
      bot.BeforeFrame(*world);
      world->Frame();
      ++frames;
    }
    return frames;
  }
  // Describes the situation for failure messages: game status, player position and living enemies.
  // It looks up the player, so the scene has to be loaded.
  std::string Where() {
    Engine::Vec3 p = GameTest::GameBot::PlayerPosition(*world);
    return App::DemoStatus(*world) + ", player at " + std::to_string(p.x) + " " +
           std::to_string(p.y) + " " + std::to_string(p.z) + ", enemies left " +
           std::to_string(GameTest::GameBot::Enemies(*world).size());
  }

  /// A tap on a button's centre, through the event system.
  void Tap(const std::string& path) {
    Engine::GameObject* button = world->FindObject(path);
    ASSERT_NE(button, nullptr) << path;
    Engine::Vec2 corners[4];
    button->GetComponent<Engine::RectTransform>()->GetScreenCorners(corners);
    Engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // The bot may still be holding the joystick with pointer 0. Lifting it first leaves the tap as
    // the only touch, and the bot presses afresh when it next plays.
    bot.Lift(*world);
    auto& input = world->Get<Engine::Input>();
    // Press and release are given a frame each, so the button sees a press before the release
    // arrives.
    input.PushPointer({Engine::PointerEvent::Phase::Down, 3, centre});
    world->Frame();
    input.PushPointer({Engine::PointerEvent::Phase::Up, 3, centre});
    world->Frame();
  }

  /// After a loss: "Retry" starts `level` again on a fresh track with full health.
  void RetryRestartsLevel(int level) {
    // Gives the lose screen a second to appear before its button is tapped.
    world->Frames(60);
    Tap("UI/LoseScreen/Banner/Card/Retry");
    ASSERT_TRUE(InState(1)) << Where();
    EXPECT_EQ(Context().GetInt("CurrentLevel"), level);
    // The stored level must match the running one, so that a loss neither advances nor resets the
    // save.
    EXPECT_EQ(world->Get<Engine::SettingsStore>().GetInt("CurrentLevel", 0), level);
    EXPECT_FALSE(world->FindObject("UI/LoseScreen/Banner")->ActiveInHierarchy());
    EXPECT_EQ(world->FindObject("Player")->GetComponent<PlayerHealth>()->Health(), 3);
    Engine::Vec3 p = GameTest::GameBot::PlayerPosition(*world);
    EXPECT_NEAR(p.y, 0.1f, 0.2f) << "back on the track: " << Where();
    const auto& events = world->Get<Engine::Analytics>().Events();
    // Start, fail, start again: the count is exact, so this helper fits a test with a single loss
    // and no earlier win.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].status, Engine::ProgressionStatus::Fail);
    EXPECT_EQ(events[1].progression, std::to_string(level));
    EXPECT_EQ(events[2].status, Engine::ProgressionStatus::Start);
    EXPECT_EQ(events[2].progression, std::to_string(level));
  }

  App::Options options;
  std::filesystem::path dataDir;
  std::unique_ptr<Engine::World> world;
  GameTest::GameBot bot;
};

using Orvessa::Internal::UIManager::Modules::ScreenWinStars::StarReward;

TEST_F(GameSceneTest, LevelZeroIsWonWithTheJoystickAndNextStartsLevelOne) {
  world->Frames(3);
  ASSERT_TRUE(InState(1)) << Where();
  EXPECT_EQ(Context().GetInt("CurrentLevel"), 0);
  EXPECT_EQ(Context().GetInt("StepsInLevel"), 2) << "the steering tutorial holds two enemies";
  // The steering hint fades in while the runner waits, and goes at the first touch.
  auto& hint = *world->FindObject("UI/Hint")->GetComponent<Engine::CanvasGroup>();
  // No pointer is pushed during these frames, because the hint shows only while the player has not
  // touched the screen. The ten frames after them begin with the bot's press.
  world->Frames(130);
  EXPECT_GT(hint.alpha, 0.9f);
  PlayUntil([] { return false; }, 10);
  EXPECT_EQ(hint.alpha, 0);

  // Allows 5400 frames, 90 seconds at 60 frames a second, before the level counts as not won.
  int frames = PlayUntil([&] { return !InState(1); }, 60 * 90);
  ASSERT_TRUE(InState(2)) << "no win after " << frames << " frames: " << Where();
  EXPECT_EQ(Context().GetInt("StepIndex"), 2);
  EXPECT_EQ(Context().GetInt("Stars"), 3);
  // The default of -1 tells a value that was never saved from a real level number.
  EXPECT_EQ(world->Get<Engine::SettingsStore>().GetInt("CurrentLevel", -1), 1)
      << "the win saved the next level";

  // The finger would otherwise stay down while the win screen plays, as these frames run without
  // the bot.
  bot.Lift(*world);
  world->Frames(240);  // the stars come one by one
  for (int i = 0; i < 3; ++i) {
    std::string star = "UI/WinScreen/Stars/Star" + std::to_string(i);
    EXPECT_TRUE(world->FindObject(star + "/Full")->ActiveInHierarchy()) << star;
  }
  Tap("UI/WinScreen/Banner/Card/Next");
  ASSERT_TRUE(InState(1)) << Where();
  EXPECT_EQ(Context().GetInt("CurrentLevel"), 1);

  const auto& events = world->Get<Engine::Analytics>().Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].status, Engine::ProgressionStatus::Start);
  EXPECT_EQ(events[0].progression, "0");
  EXPECT_EQ(events[1].status, Engine::ProgressionStatus::Complete);
  EXPECT_EQ(events[1].progression, "0");
  EXPECT_EQ(events[2].status, Engine::ProgressionStatus::Start);
  EXPECT_EQ(events[2].progression, "1");
}

TEST_F(GameSceneTest, ThreeProjectileHitsLoseAndRetryRestartsTheSameLevel) {
  world->Frames(3);
  Engine::ContentReport report;
  const Engine::Template* projectile = world->Get<Engine::ContentLoader>().LoadTemplate(
      "templates/game/effects/projectile.json", report);
  ASSERT_NE(projectile, nullptr) << report.Text();
  auto& health = *world->FindObject("Player")->GetComponent<PlayerHealth>();
  EXPECT_EQ(health.Health(), 3);
  for (int shot = 0; shot < 3; ++shot) {
    // Aims one unit above the player's position and starts six units ahead in z, so a flight along
    // -z meets the body. The position is read again for each shot.
    Engine::Vec3 target = GameTest::GameBot::PlayerPosition(*world) + Engine::Vec3(0, 1, 0);
    Engine::Vec3 from = target + Engine::Vec3(0, 0, 6);
    auto* bullet = world->Get<Engine::ObjectPool>().Spawn<BulletController>(
        *projectile, from, Engine::Quat(Engine::kIdentity));
    ASSERT_NE(bullet, nullptr);
    bullet->Launch(from, Engine::Vec3(0, 0, -1));
    // One second per shot is enough to cover the six units and register the hit before the next
    // launch. Health then reads 2, 1 and 0.
    world->Frames(60);
    EXPECT_EQ(health.Health(), 2 - shot) << "after shot " << shot << ": " << Where();
  }
  ASSERT_TRUE(InState(3)) << Where();
  EXPECT_TRUE(world->FindObject("UI/LoseScreen/Banner")->ActiveInHierarchy());
  RetryRestartsLevel(0);
}

TEST_F(GameSceneTest, AFallOffTheEdgeLosesAndRetryRestartsTheSameLevel) {
  world->Frames(3);
  bot.fixedDirection = true;
  // Mostly sideways with a little forward; the bot normalizes it, so the length does not matter.
  bot.direction = Engine::Vec2(1, 0.2f);  // off the right edge
  int frames = PlayUntil([&] { return !InState(1); }, 60 * 20);
  ASSERT_TRUE(InState(3)) << "no loss after " << frames << " frames: " << Where();
  // The loss is not declared at the edge: when play ends, the player has already dropped below
  // -10.
  EXPECT_LT(GameTest::GameBot::PlayerPosition(*world).y, -10);
  RetryRestartsLevel(0);
}

TEST_F(GameSceneTest, ASavedLevelNumberStartsThatLevelAnOrdinaryOneWithThreeSections) {
  // A fresh world on the same data folder, as after a restart of the game.
  world->Get<Engine::SettingsStore>().SetInt("CurrentLevel", 4);
  // Assigning the new world directly would build it while the old one still existed. Resetting
  // first closes the old one, so the saved number has to come back from the data folder.
  world.reset();
  world = std::make_unique<Engine::World>(options.seed);
  Engine::ContentReport report;
  App::ConfigureServices(*world, options);
  ASSERT_TRUE(App::LoadGameScene(*world, options, report)) << report.Text();
  world->Frames(3);
  ASSERT_TRUE(InState(1));
  EXPECT_EQ(Context().GetInt("CurrentLevel"), 4);
  Level* level = LevelFrame::Instance().CurrentLevel();
  ASSERT_NE(level, nullptr);
  // Counts only the direct children that carry a `Section`; a level may have other children, which
  // are passed over.
  int sections = 0;
  for (Engine::Transform* child : level->GetTransform().Children())
    if (child->GetGameObject().GetComponent<Section>()) ++sections;
  EXPECT_EQ(sections, 3);
  EXPECT_GT(Context().GetInt("StepsInLevel"), 0);
}

}  // namespace

namespace {

TEST(GameSceneContent, TheShippedContentValidates) {
  App::Options options;
  options.validate = true;
  testing::internal::CaptureStdout();
  // Captures both streams, so a failing validation shows its full output in the test's message.
  testing::internal::CaptureStderr();
  int code = App::RunValidate(options);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0) << out << err;
  EXPECT_NE(out.find("no problems"), std::string::npos) << out;
}

}  // namespace
