#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.hpp"

namespace TestSupport {

/// A fresh world per test, stepped by hand. Fails the test when the world logged an error the
/// test did not expect (call `ExpectErrors` first when it should).
class WorldTest : public testing::Test {
 protected:
  void SetUp() override { world_ = std::make_unique<Engine::World>(seed_); }
  void TearDown() override {
    if (!expectErrors_) {
      for (const auto& e : world_->Log().Entries())
        EXPECT_NE(e.level, Engine::LogLevel::Error) << "unexpected error logged: " << e.text;
    }
    world_.reset();
  }
  Engine::World& W() { return *world_; }
  void ExpectErrors() { expectErrors_ = true; }
  /// One headless frame of 1/60 s of real time.
  void Frame(double seconds = 1.0 / 60.0) { world_->Frame(seconds); }
  void Frames(int n, double seconds = 1.0 / 60.0) { world_->Frames(n, seconds); }
  /// Frames until `seconds` of game time have passed.
  void RunFor(double seconds, double frame = 1.0 / 60.0) {
    double end = world_->Time().timeAsDouble() + seconds - 1e-9;
    while (world_->Time().timeAsDouble() < end) world_->Frame(frame);
  }

  uint64_t seed_ = 1;
  std::unique_ptr<Engine::World> world_;
  bool expectErrors_ = false;
};

}  // namespace TestSupport
