#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/options.hpp"
#include "app/services.hpp"
#include "engine/content/content_report.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "game/flow/game_manager.hpp"
#include "support/screen_rect.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/scripted_finger.hpp"

namespace SceneTest {

/// How a scene from content is loaded into a world (`App::LoadDemoScene`, `App::LoadGameScene`).
using SceneLoader = bool (*)(Engine::World&, const App::Options&, Engine::ContentReport&);

/// For scenes driven by the test's own calls: no finger on the screen.
struct NoFinger {
  void BeforeFrame(Engine::World&) {}
};

/// A scene from content in a fresh world with a data folder of its own, played headless
/// through the joystick by the scripted finger `Bot`.
template <class Bot = NoFinger>
class SceneFixture : public testing::Test {
 protected:
  SceneFixture(SceneLoader load, uint64_t seed) : load_(load) { options.seed = seed; }
  void SetUp() override {
    options.dataDir = data.Path().string();
    Load();
  }
  void TearDown() override { world.reset(); }
  /// A fresh world on the same data folder, as after a restart of the game.
  void Load() {
    world.reset();
    world = std::make_unique<Engine::World>(options.seed);
    App::ConfigureServices(*world, options);
    if (!echoLog) world->Log().SetEcho(false);
    Engine::ContentReport report;
    ASSERT_TRUE(load_(*world, options, report)) << report.Text();
  }

  const Orvessa::Internal::BaseTemplate::GameContextBase& Context() {
    return *GameManager::MyInstance()->Context();
  }
  bool InState(int id) { return GameManager::CurrentStateEquals(id); }
  /// Frames with the bot's finger until `done` holds or `limit` frames ran; frames run.
  template <class Done>
  int PlayUntil(Done done, int limit) {
    return PlayTest::PlayUntil(*world, bot, done, limit);
  }
  Engine::GameObject& Find(const std::string& path) {
    Engine::GameObject* found = world->FindObject(path);
    if (!found) throw std::runtime_error("no object at " + path);
    return *found;
  }
  /// A tap on a button's centre with a second finger, through the event system.
  void Tap(const std::string& path) {
    Engine::Vec2 centre = TestSupport::ScreenRect(*world, path).Center();
    auto& input = world->Get<Engine::Input>();
    input.PushPointer({Engine::PointerEvent::Phase::Down, 3, centre});
    world->Frame();
    input.PushPointer({Engine::PointerEvent::Phase::Up, 3, centre});
    world->Frame();
  }

  App::Options options;
  /// False (set in the constructor): the world's log stays out of the test's output, for runs
  /// long enough to flood it.
  bool echoLog = true;
  TestSupport::TempDir data;
  std::unique_ptr<Engine::World> world;
  Bot bot;

 private:
  SceneLoader load_;
};

}  // namespace SceneTest
