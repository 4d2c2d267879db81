#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "app/play_session.hpp"
#include "app/services.hpp"
#include "engine/core/world.hpp"

namespace PlayTest {

/// One headless run driven by a `PlaySession`, frame by frame, as `--headless` runs it.
struct PlayRun {
  explicit PlayRun(App::Options o) : options(std::move(o)), session(options) {}
  /// Makes the world and loads the scene; false (with `error`) when the session refuses.
  bool Start(std::string& error) {
    if (!session.Ok()) {
      error = session.Error();
      return false;
    }
    world = std::make_unique<Engine::World>(session.Seed());
    App::ConfigureServices(*world, options);
    world->Log().SetEcho(false);
    if (!session.Start(*world)) {
      error = session.Error();
      return false;
    }
    return true;
  }
  /// Frames until the session ends, `limit` frames ran or `goOn` (asked after each frame)
  /// says stop; frames run.
  int Play(int limit, const std::function<bool()>& goOn = {}) {
    return session.PlayHeadless(*world, limit, goOn);
  }
  App::Options options;
  App::PlaySession session;
  std::unique_ptr<Engine::World> world;
};

}  // namespace PlayTest
