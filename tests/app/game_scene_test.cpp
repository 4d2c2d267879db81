/*
 * Plays the game's scene headless and checks the flow from play to win or loss and on to the next
 * or the same level, with the HUD, hints, sound, saved settings and analytics that go with it. The
 * fixture holds the world and the scripted finger; tests advance time by running frames, or with
 * PlayUntil, which also stops at a condition. Context state 1 is play, 2 the win and 3 the loss.
 * Both loss tests end in one shared retry check. A parameterised suite repeats the HUD layout
 * check over several window shapes, and the last test validates the shipped content without a
 * fixture.
 */
#include <gtest/gtest.h>

#include "app/app.hpp"
#include "app/demo.hpp"
#include "app/pause_menu.hpp"
#include "app/services.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/haptics.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/settings_store.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/text.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/ui_manager/modules/star_reward.hpp"
#include "game/enemies/bullet_controller.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/section.hpp"
#include "game/player/player_health.hpp"
#include "game/presentation/health_display.hpp"
#include "support/screen_rect.hpp"
#include "tests/app/game_bot.hpp"
#include "tests/app/scene_fixture.hpp"

namespace {

/// The game's scene from content, played headless through the joystick by a scripted finger.
class GameSceneTest : public SceneTest::SceneFixture<GameTest::GameBot> {
 protected:
  GameSceneTest() : SceneFixture(App::LoadGameScene, 11) {}
  // Text for failure messages: the status line with the runner's position and the number of living
  // enemies, so a play-through that stalls shows where it stopped. The scene must already hold a
  // Player.
  std::string Where() {
    Engine::Vec3 p = GameTest::GameBot::PlayerPosition(*world);
    return App::DemoStatus(*world) + ", player at " + std::to_string(p.x) + " " +
           std::to_string(p.y) + " " + std::to_string(p.z) + ", enemies left " +
           std::to_string(GameTest::GameBot::Enemies(*world).size());
  }

  /// A tap on a button's centre, the joystick's finger lifted first.
  void Tap(const std::string& path) {
    bot.Lift(*world);
    // The qualifier is needed: this method hides the fixture's Tap, so a plain call would recurse.
    SceneFixture::Tap(path);
  }

  float HintAlpha() {
    return world->FindObject("UI/Hint")->GetComponent<Engine::CanvasGroup>()->alpha;
  }
  std::string TextAt(const std::string& path) {
    return world->FindObject(path)->GetComponent<Engine::Text>()->text;
  }

  /// After a loss: "Retry" starts `level` again on a fresh track with full health.
  void RetryRestartsLevel(int level) {
    // Leaves time for a hint that wrongly fades in to show up in the alpha.
    world->Frames(60);
    EXPECT_EQ(HintAlpha(), 0) << "no hint over the lose screen";
    Tap("UI/LoseScreen/Banner/Card/Retry");
    // A failed ASSERT returns from this helper only and not from the test, which is why the tests
    // call it as their last step.
    ASSERT_TRUE(InState(1)) << Where();
    EXPECT_EQ(Context().GetInt("CurrentLevel"), level);
    // The store must agree with the context, because a restarted game takes its level from there.
    EXPECT_EQ(world->Get<Engine::SettingsStore>().GetInt("CurrentLevel", 0), level);
    EXPECT_FALSE(world->FindObject("UI/LoseScreen/Banner")->ActiveInHierarchy());
    EXPECT_EQ(world->FindObject("Player")->GetComponent<PlayerHealth>()->Health(), 3);
    Engine::Vec3 p = GameTest::GameBot::PlayerPosition(*world);
    // Accepts heights from -0.1 to 0.3, which a runner still below the track after a fall would
    // miss.
    EXPECT_NEAR(p.y, 0.1f, 0.2f) << "back on the track: " << Where();
    const auto& events = world->Get<Engine::Analytics>().Events();
    // Start, fail and the new start, in that order; the exact count also catches a loss reported
    // twice.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].status, Engine::ProgressionStatus::Fail);
    EXPECT_EQ(events[1].progression, std::to_string(level));
    // The same wait shows the hint at a first start. An ordinary level keeps it hidden, so `level`
    // has to be a tutorial here.
    world->Frames(130);
    EXPECT_GT(HintAlpha(), 0.9f) << "a retried tutorial shows its hint again";
    EXPECT_EQ(events[2].status, Engine::ProgressionStatus::Start);
    EXPECT_EQ(events[2].progression, std::to_string(level));
  }
};

using Orvessa::Internal::UIManager::Modules::ScreenWinStars::StarReward;

TEST_F(GameSceneTest, LevelZeroIsWonWithTheJoystickAndNextStartsLevelOne) {
  world->Frames(3);
  ASSERT_TRUE(InState(1)) << Where();
  EXPECT_EQ(Context().GetInt("CurrentLevel"), 0);
  EXPECT_EQ(Context().GetInt("StepsInLevel"), 2) << "the steering tutorial holds two enemies";
  EXPECT_EQ(TextAt("UI/HUD/Bar/Caption"), "Kick them all!") << "a tutorial passes at its last kill";
  // The steering hint fades in while the runner waits, and goes at the first touch.
  auto& hint = *world->FindObject("UI/Hint")->GetComponent<Engine::CanvasGroup>();
  world->Frames(130);
  EXPECT_GT(hint.alpha, 0.9f);
  // The condition never holds, so this plays its full 10 frames, just enough to put the finger
  // down.
  PlayUntil([] { return false; }, 10);
  EXPECT_EQ(hint.alpha, 0);

  // The limit is 90 seconds at 60 frames a second, 5400 frames. Waiting for the end of play rather
  // than for the win lets a loss stop the loop early, and the next assertion then reports it.
  int frames = PlayUntil([&] { return !InState(1); }, 60 * 90);
  ASSERT_TRUE(InState(2)) << "no win after " << frames << " frames: " << Where();
  // Both of the level's two enemies are counted, which earns the full three stars.
  EXPECT_EQ(Context().GetInt("StepIndex"), 2);
  EXPECT_EQ(Context().GetInt("Stars"), 3);
  // The fallback of -1 is no level number, so a key that was never saved fails as well.
  EXPECT_EQ(world->Get<Engine::SettingsStore>().GetInt("CurrentLevel", -1), 1)
      << "the win saved the next level";

  bot.Lift(*world);
  world->Frames(240);  // the stars come one by one
  for (int i = 0; i < 3; ++i) {
    std::string star = "UI/WinScreen/Stars/Star" + std::to_string(i);
    EXPECT_TRUE(world->FindObject(star + "/Full")->ActiveInHierarchy()) << star;
  }
  EXPECT_EQ(HintAlpha(), 0) << "the next level's number must not bring the hint over the card";
  EXPECT_EQ(TextAt("UI/WinScreen/Banner/Card/StarsMeaning"),
            "A star for each third of the enemies kicked");
  Tap("UI/WinScreen/Banner/Card/Next");
  ASSERT_TRUE(InState(1)) << Where();
  EXPECT_EQ(Context().GetInt("CurrentLevel"), 1);
  world->Frames(130);
  EXPECT_GT(HintAlpha(), 0.9f) << "the next tutorial level starts with its hint";

  const auto& events = world->Get<Engine::Analytics>().Events();
  // The win completes level 0 before Next starts level 1. A fourth event would mean that something
  // was reported twice.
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
  // Bullets are spawned by hand from this template, so the hits do not depend on an enemy choosing
  // to shoot.
  const Engine::Template* projectile = world->Get<Engine::ContentLoader>().LoadTemplate(
      "templates/game/effects/projectile.json", report);
  ASSERT_NE(projectile, nullptr) << report.Text();
  auto& health = *world->FindObject("Player")->GetComponent<PlayerHealth>();
  EXPECT_EQ(health.Health(), 3);
  auto& hearts = *world->FindObject("UI/HitFlash")->GetComponent<HealthDisplay>();
  auto& flash = *world->FindObject("UI/HitFlash")->GetComponent<Engine::CanvasGroup>();
  EXPECT_EQ(hearts.Shown(), 3);
  // Counts hearts by their colour, which checks what the HUD draws apart from the number that
  // Shown reports.
  auto fullHearts = [&] {
    int full = 0;
    for (const auto& heart : hearts.hearts) full += heart->color == hearts.fullColor;
    return full;
  };
  EXPECT_EQ(fullHearts(), 3);
  EXPECT_EQ(flash.alpha, 0);
  for (int shot = 0; shot < 3; ++shot) {
    // The target is read again for each shot, as the player may have moved since the last one. The
    // bullet starts 6 units further along z and flies back along -z.
    Engine::Vec3 target = GameTest::GameBot::PlayerPosition(*world) + Engine::Vec3(0, 1, 0);
    Engine::Vec3 from = target + Engine::Vec3(0, 0, 6);
    auto* bullet = world->Get<Engine::ObjectPool>().Spawn<BulletController>(
        *projectile, from, Engine::Quat(Engine::kIdentity));
    ASSERT_NE(bullet, nullptr);
    bullet->Launch(from, Engine::Vec3(0, 0, -1));
    // The loop stops on the frame of the hit, and `frames` then holds the frames run so far. The
    // HUD checks that follow depend on this, since the flash has faded again a little later.
    int frames = 0;
    while (health.Health() == 3 - shot && frames++ < 60) world->Frame();
    EXPECT_EQ(health.Health(), 2 - shot) << "after shot " << shot << ": " << Where();
    EXPECT_EQ(hearts.Shown(), 2 - shot) << "the HUD shows the hit at once";
    EXPECT_EQ(fullHearts(), 2 - shot);
    EXPECT_GT(flash.alpha, 0.8f) << "the screen's edges flash on every hit";
    // The count runs on through the whole test: 1 after the first hit, 3 after the last.
    EXPECT_EQ(world->Get<Engine::Haptics>().Count(Engine::HapticImpact::Heavy), shot + 1)
        << "and the phone pulses";
    // Fills the shot up to 60 frames in all: after a hit on frame 20, another 40 run.
    world->Frames(60 - frames);
    EXPECT_EQ(flash.alpha, 0) << "and fade";
  }
  // The third hit brought health to 2 - 2 = 0, which ends the level.
  ASSERT_TRUE(InState(3)) << Where();
  EXPECT_TRUE(world->FindObject("UI/LoseScreen/Banner")->ActiveInHierarchy());
  RetryRestartsLevel(0);
}

TEST_F(GameSceneTest, AFallOffTheEdgeLosesAndRetryRestartsTheSameLevel) {
  world->Frames(3);
  bot.fixedDirection = true;
  bot.direction = Engine::Vec2(1, 0.2f);  // off the right edge
  // Allows 20 seconds at 60 frames a second, 1200 frames.
  int frames = PlayUntil([&] { return !InState(1); }, 60 * 20);
  ASSERT_TRUE(InState(3)) << "no loss after " << frames << " frames: " << Where();
  // Rules out a loss by bullets: the runner must really be far below the track.
  EXPECT_LT(GameTest::GameBot::PlayerPosition(*world).y, -10);
  RetryRestartsLevel(0);
}

TEST_F(GameSceneTest, ASavedLevelNumberStartsThatLevelAnOrdinaryOneWithThreeSections) {
  // A fresh world on the same data folder, as after a restart of the game.
  world->Get<Engine::SettingsStore>().SetInt("CurrentLevel", 4);
  Load();
  // A fatal failure inside Load ends only that call, so the test has to stop itself before it
  // touches the world.
  ASSERT_FALSE(HasFatalFailure());
  world->Frames(3);
  ASSERT_TRUE(InState(1));
  EXPECT_EQ(Context().GetInt("CurrentLevel"), 4);
  Level* level = LevelFrame::Instance().CurrentLevel();
  ASSERT_NE(level, nullptr);
  int sections = 0;
  // Looks at direct children only and counts those with a Section component, so other children of
  // the level do not disturb the number.
  for (Engine::Transform* child : level->GetTransform().Children())
    if (child->GetGameObject().GetComponent<Section>()) ++sections;
  EXPECT_EQ(sections, 3);
  EXPECT_GT(Context().GetInt("StepsInLevel"), 0);
  EXPECT_EQ(TextAt("UI/HUD/Bar/Caption"), "Run to the finish!") << "passed at its finish line";
  world->Frames(130);
  // After the same 130 frames a tutorial's hint is above 0.9, so the wait is long enough to notice
  // a wrong one.
  EXPECT_EQ(HintAlpha(), 0) << "no tutorial hint on an ordinary level";
}

TEST_F(GameSceneTest, NextDuringTheStarRevealLeavesNoStarOverTheNextLevel) {
  world->Frames(3);
  int frames = PlayUntil([&] { return !InState(1); }, 60 * 90);
  ASSERT_TRUE(InState(2)) << "no win after " << frames << " frames: " << Where();
  bot.Lift(*world);
  // Step until the first star is in, two more to come.
  for (int frame = 0;
       frame < 120 && !world->FindObject("UI/WinScreen/Stars/Star0")->ActiveInHierarchy(); ++frame)
    world->Frame();
  auto* last = world->FindObject("UI/WinScreen/Stars/Star2")->GetComponent<StarReward>();
  // Guards the test itself: if the last star were already running, Next would no longer interrupt
  // the reveal.
  ASSERT_FALSE(last->anim->Enabled()) << "the last star is still to come";
  Tap("UI/WinScreen/Banner/Card/Next");
  ASSERT_TRUE(InState(1)) << Where();
  // Checks after every frame instead of once at the end, so a star that shows up only briefly is
  // caught too.
  for (int frame = 0; frame < 180; ++frame) {
    world->Frame();
    for (int i = 0; i < 3; ++i) {
      std::string star = "UI/WinScreen/Stars/Star" + std::to_string(i);
      ASSERT_FALSE(world->FindObject(star)->ActiveInHierarchy()) << star << " at frame " << frame;
    }
  }
}

TEST_F(GameSceneTest, TheHudSoundButtonAndThePauseMenuShareOneSoundState) {
  App::PauseMenu menu(*world);
  world->Frames(3);
  auto& audio = world->Get<Engine::AudioService>();
  auto& store = world->Get<Engine::SettingsStore>();
  const std::string label = "UI/HUD/Mute/Label";
  EXPECT_EQ(TextAt(label), "MUTE");
  Tap("UI/HUD/Mute");
  EXPECT_FALSE(audio.SoundEnabled()) << "muting silences everything";
  EXPECT_FALSE(audio.MusicEnabled());
  EXPECT_EQ(TextAt(label), "SOUND");
  EXPECT_EQ(menu.Label(App::PauseMenu::kSound), "Sound: off");
  EXPECT_EQ(menu.Label(App::PauseMenu::kMusic), "Music: off");
  EXPECT_EQ(store.GetInt(App::kSoundKey, -1), 0) << "saved for the next start";
  EXPECT_EQ(store.GetInt(App::kMusicKey, -1), 0);
  // Turns on the music alone and leaves the sound off, a mixed state that the HUD button cannot
  // produce by itself.
  menu.Toggle(App::PauseMenu::kMusic);
  world->Frame();
  EXPECT_EQ(TextAt(label), "MUTE") << "music can be heard again, so the button mutes";
  // From the mixed state the button silences both. Flipping each setting on its own would have
  // turned the sound on here.
  Tap("UI/HUD/Mute");
  EXPECT_FALSE(audio.SoundEnabled());
  EXPECT_FALSE(audio.MusicEnabled());
  Tap("UI/HUD/Mute");
  EXPECT_TRUE(audio.SoundEnabled()) << "unmuting brings both back";
  EXPECT_TRUE(audio.MusicEnabled());
  EXPECT_EQ(menu.Label(App::PauseMenu::kSound), "Sound: on");
  EXPECT_EQ(store.GetInt(App::kMusicKey, -1), 1);
}

// One case of the layout suite, in the units of the input's screen size; it also gives the case
// its name.
struct WindowShape {
  int width, height;
};

/// The HUD's controls and read-outs, the pause button among them, never overlap at any window
/// shape, with or without a notch.
class GameHudLayoutTest : public GameSceneTest, public testing::WithParamInterface<WindowShape> {};

TEST_P(GameHudLayoutTest, NoTwoHudElementsOverlap) {
  App::PauseMenu menu(*world);
  // Shown explicitly so that its rectangle takes part in the comparison.
  menu.SetPauseButtonVisible(true);
  WindowShape shape = GetParam();
  world->Get<Engine::Input>().SetScreen(
      {static_cast<float>(shape.width), static_cast<float>(shape.height)}, 96);
  const char* elements[] = {"UI/HUD/Bar",         "UI/HUD/Bar/Current", "UI/HUD/Bar/Next",
                            "UI/HUD/Bar/Caption", "UI/HUD/Hearts",      "UI/HUD/Coins",
                            "UI/HUD/Mute",        "PauseButton/Button"};
  // One pass without insets and one with them; the top inset tells the two apart in the failure
  // text.
  for (Engine::SafeInsets insets : {Engine::SafeInsets{}, Engine::SafeInsets{40, 40, 30, 60}}) {
    Engine::Screen::SetSafeInsets(*world, insets);
    // The layout needs frames to follow the new screen and insets before rectangles are read.
    world->Frames(3);
    // Starting `b` after `a` compares each pair once: 8 elements make 28 pairs, and 25 remain
    // without the three skipped ones.
    for (size_t a = 0; a < std::size(elements); ++a)
      for (size_t b = a + 1; b < std::size(elements); ++b) {
        // Indices 1 to 3 are parts lying inside the bar at index 0, so those pairs overlap by
        // design. The parts are still compared with each other. The test relies on the order of
        // `elements`, so add new entries at the end.
        bool barAndItsParts = a == 0 && b <= 3;
        if (barAndItsParts) continue;
        bool overlap = TestSupport::Overlap(TestSupport::ScreenRect(*world, elements[a]),
                                            TestSupport::ScreenRect(*world, elements[b]));
        EXPECT_FALSE(overlap) << elements[a] << " and " << elements[b] << " at " << shape.width
                              << "x" << shape.height << (insets.top > 0 ? " with a notch" : "");
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameHudLayoutTest,
                         testing::Values(WindowShape{540, 960}, WindowShape{720, 1600},
                                         WindowShape{400, 900}, WindowShape{1000, 700},
                                         WindowShape{1080, 400}),
                         [](const testing::TestParamInfo<WindowShape>& info) {
                           // Test names may hold only letters, digits and underscores, hence
                           // 540x960 with a plain x.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace

namespace {

TEST(GameSceneContent, TheShippedContentValidates) {
  App::Options options;
  options.validate = true;
  // Both streams are captured so that the validator's report appears only when a check fails.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = App::RunValidate(options);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0) << out << err;
  EXPECT_NE(out.find("no problems"), std::string::npos) << out;
}

}  // namespace
