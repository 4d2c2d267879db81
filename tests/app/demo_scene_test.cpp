/*
 * Plays the demo scene headless from start to win screen and into the next level. A scripted
 * finger presses and drags the on-screen joystick towards the nearest target, so input, movement,
 * hits, progress and screens are tested together. Progress is read from the game context's named
 * values and from UI objects found by path. Music, walls and camera shake have tests of their own,
 * and the last test runs the app on content it must refuse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/app.hpp"
#include "app/demo.hpp"
#include "app/services.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_noise.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/ui_manager/modules/star_reward.hpp"
#include "game/flow/game_manager.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/demo_bot.hpp"
#include "tests/app/scene_fixture.hpp"

namespace {

using Orvessa::Internal::UIManager::Modules::ScreenWinStars::StarReward;

/// The demo scene from content, played headless through the joystick by a scripted finger.
class DemoSceneTest : public SceneTest::SceneFixture<DemoTest::DemoBot> {
 protected:
  DemoSceneTest() : SceneFixture(App::LoadDemoScene, 7) {}
};

TEST_F(DemoSceneTest, StartsInGameWithTheBarEmptyAndTheWinScreenHidden) {
  world->Frames(3);
  // State 1 is InGame, as the status text at the end of this test confirms; state 2, used further
  // down, is the win.
  EXPECT_TRUE(InState(1));
  EXPECT_EQ(Context().GetInt("StepsInLevel"), 4);
  EXPECT_EQ(Context().GetInt("StepIndex"), 0);
  EXPECT_EQ(Find("UI/Bar").GetComponent<Engine::Slider>()->Value(), 0);
  EXPECT_EQ(Find("UI/Bar/Current/Label").GetComponent<Engine::Text>()->text, "1");
  EXPECT_EQ(Find("UI/Bar/Next/Label").GetComponent<Engine::Text>()->text, "2");
  EXPECT_FALSE(Find("UI/WinScreen/Banner").ActiveSelf());
  EXPECT_FALSE(Find("UI/WinScreen/Stars/Star0").ActiveSelf());
  EXPECT_TRUE(App::DemoStatus(*world).find("state InGame") != std::string::npos);
}

TEST_F(DemoSceneTest, TheJoystickSteersTheBodyToEveryTargetTheBarFillsAndTheWinStarsReveal) {
  world->Frames(3);
  Engine::Vec3 start = Find("Player").GetTransform().Position();
  auto& slider = *Find("UI/Bar").GetComponent<Engine::Slider>();
  // Stops as soon as the body has moved more than 1 unit, or after 120 frames, which is two
  // seconds. The distance is checked again below because running out of frames is not an error in
  // itself.
  PlayUntil([&] { return glm::length(Find("Player").GetTransform().Position() - start) > 1; }, 120);
  EXPECT_GT(glm::length(Find("Player").GetTransform().Position() - start), 1.0f)
      << "the dragged joystick moves the body";
  EXPECT_NEAR(Find("Player").GetTransform().Position().y, 0, 0.05f) << "standing on the floor";

  float lastFill = slider.Value();
  bool neverEmptied = true;
  // The condition is asked again as the play goes on, so it also watches the bar: any drop from
  // the last value seen clears the flag. Play ends when the state leaves InGame, or after a
  // minute.
  int frames = PlayUntil(
      [&] {
        neverEmptied = neverEmptied && slider.Value() >= lastFill;
        lastFill = slider.Value();
        return !InState(1);
      },
      60 * 60);
  ASSERT_TRUE(InState(2)) << "Win after " << frames << " frames: " << App::DemoStatus(*world);
  EXPECT_NEAR(Find("Player").GetTransform().Position().y, 0, 0.05f) << "still on the floor";
  EXPECT_TRUE(neverEmptied);
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  EXPECT_EQ(Context().GetInt("StepIndex"), 4);
  EXPECT_EQ(Context().GetInt("Stars"), 3);
  // The level moves on at the win itself, before Next is pressed.
  EXPECT_EQ(Context().GetInt("CurrentLevel"), 1) << "the win advanced the level";
  EXPECT_GT(world->Get<Engine::AudioService>().PlayingCount(), 0) << "kicks and coins play";

  // The reveal: nothing before 1 s, then one star every 0.4 s with the rating.
  auto full = [&](int i) {
    // Asks about the whole hierarchy, so a full star does not count while one of its parents is
    // hidden.
    return Find("UI/WinScreen/Stars/Star" + std::to_string(i) + "/Full").ActiveInHierarchy();
  };
  // A condition that is never true simply plays the given number of frames; 30 frames are half a
  // second after the win.
  PlayUntil([] { return false; }, 30);
  EXPECT_FALSE(Find("UI/WinScreen/Banner").ActiveSelf());
  // 70 frames since the win: the first star came at 1 s and the second is due at 1.4 s.
  PlayUntil([] { return false; }, 40);  // 1.17 s
  EXPECT_TRUE(Find("UI/WinScreen/Banner").ActiveSelf());
  EXPECT_TRUE(full(0));
  EXPECT_FALSE(full(1));
  // 130 frames since the win, past the second star at 1.4 s and the third at 1.8 s.
  PlayUntil([] { return false; }, 60);  // 2.17 s
  EXPECT_TRUE(full(1));
  EXPECT_TRUE(full(2));
  EXPECT_EQ(Find("UI/WinScreen/Banner/Card/Rating").GetComponent<Engine::Text>()->text, "Perfect!");
  const auto& events = world->Get<Engine::Analytics>().Events();
  // The win must add exactly one event to the one already there, and it must come last.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].status, Engine::ProgressionStatus::Complete);
}

TEST_F(DemoSceneTest, NextOnTheWinScreenStartsTheNextLevelAfresh) {
  world->Frames(3);
  PlayUntil([&] { return !InState(1); }, 60 * 60);
  ASSERT_TRUE(InState(2));
  // 2.5 s, long enough for the banner and all three stars, so that Next is on screen when it is
  // tapped.
  PlayUntil([] { return false; }, 150);
  EXPECT_FALSE(Find("UI/Joystick").ActiveSelf()) << "no joystick under the win screen";
  EXPECT_EQ(Find("UI/WinScreen/Banner/Card/Title").GetComponent<Engine::Text>()->text,
            "LEVEL 1 COMPLETE")
      << "the level won, though the saved level has moved on";
  Tap("UI/WinScreen/Banner/Card/Next");
  ASSERT_TRUE(InState(1)) << App::DemoStatus(*world);
  EXPECT_EQ(Context().GetInt("StepIndex"), 0);
  EXPECT_EQ(Context().GetInt("Stars"), 0);
  // The bar showed 1 and 2 in the first level; both labels move up by one.
  EXPECT_EQ(Find("UI/Bar/Current/Label").GetComponent<Engine::Text>()->text, "2");
  EXPECT_EQ(Find("UI/Bar/Next/Label").GetComponent<Engine::Text>()->text, "3");
  EXPECT_FALSE(Find("UI/WinScreen/Banner").ActiveSelf()) << "the win screen reset";
  EXPECT_TRUE(Find("UI/Joystick").ActiveSelf()) << "the joystick is back";
  // The title is already set for the new level while the banner is still hidden.
  EXPECT_EQ(Find("UI/WinScreen/Banner/Card/Title").GetComponent<Engine::Text>()->text,
            "LEVEL 2 COMPLETE");
  for (const DemoTarget* t : DemoTest::DemoBot::Targets(*world)) EXPECT_FALSE(t->Done());
  EXPECT_EQ(Find("Player").GetTransform().Position(), Engine::Vec3(0, 0, -6));
}

TEST_F(DemoSceneTest, TheMusicIsHeardFromTheFirstFrame) {
  world->Frame();
  auto* music = Find("Sound/Music").GetComponent<Engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_GT(world->Get<Engine::AudioService>().VoiceGain(music->Voice()), 0.3f);
}

TEST_F(DemoSceneTest, TheArenaWallsStopTheBody) {
  world->Frames(3);
  auto& input = world->Get<Engine::Input>();
  // Drives the pointer by hand because the scripted finger would steer towards targets. The press
  // lands at the point where that finger also starts.
  input.PushPointer({Engine::PointerEvent::Phase::Down, 0, {270, 260}});
  world->Frame();
  for (int i = 0; i < 180; ++i) {
    // Holds the stick 170 pixels to the left for 180 frames, three seconds, so the body has time
    // to reach the wall.
    input.PushPointer({Engine::PointerEvent::Phase::Move, 0, {100, 260}});
    world->Frame();
  }
  // The two bounds belong together: the first shows that the body really travelled, the second
  // that the wall held it.
  float x = Find("Player").GetTransform().Position().x;
  EXPECT_LT(x, -4.0f) << "it went all the way left";
  EXPECT_GT(x, -5.0f) << "and stopped at the wall";
}

TEST_F(DemoSceneTest, AHitShakesTheCameraForAMoment) {
  world->Frames(3);
  auto& noise = *Find("Cameras/Follow").GetComponent<Engine::CameraNoise>();
  EXPECT_EQ(noise.amplitudeGain, 0);
  // Plays until the first target is reached, for at most 30 seconds.
  PlayUntil([&] { return Context().GetInt("StepIndex") == 1; }, 60 * 30);
  ASSERT_EQ(Context().GetInt("StepIndex"), 1);
  // One more frame, so the shake set off by the hit has been applied to the camera.
  world->Frame();
  EXPECT_GT(noise.amplitudeGain, 0);
  // Half a second later the shake must have died away completely.
  world->Frames(30);
  EXPECT_EQ(noise.amplitudeGain, 0);
}

}  // namespace

namespace {

TEST(GameSceneContent, AHeadlessRunWithBrokenContentPrintsTheProblemsAndFails) {
  TestSupport::TempDir scratch;
  std::filesystem::path root = scratch.Path() / "content";
  std::filesystem::create_directories(root / "scenes");
  // Well-formed JSON whose joystick has a radius of 0, so the refusal comes from checking the
  // values and not from parsing. The temporary stream closes at the end of the statement, before
  // the run reads the file.
  std::ofstream(root / "scenes/game.json")
      << R"({"objects": [{"name": "Stick", "components": [{"type": "UIJoystick", "radius": 0}]}]})";
  App::Options options;
  options.headless = true;
  // A small number of frames, so the run would end quickly even if the content were accepted.
  options.frames = 5;
  options.contentDir = root.string();
  options.dataDir = scratch.File("data");
  testing::internal::CaptureStderr();
  int code = App::RunHeadless(options);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  // The message must name both the file and the field, so that whoever edits the content can find
  // the mistake.
  EXPECT_NE(err.find("scenes/game.json"), std::string::npos) << err;
  EXPECT_NE(err.find("radius"), std::string::npos) << err;
}

}  // namespace
