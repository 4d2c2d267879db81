/*
 * Checks how long frames are made to last and which time step each one gets, without waiting in
 * real time. A simulated frame begins, spends its work time and ends; the end may sleep, and the
 * next begin returns the time since the previous one.
 */
#include "engine/platform/frame_pacer.hpp"

#include <gmock/gmock.h>

using namespace Engine;

namespace {

/// A pacer on a hand-driven clock: sleeping advances it, frames take what the test says.
class FramePacerTest : public testing::Test {
 protected:
  // Both lambdas capture the fixture, so a pacer must not outlive it.
  FramePacer Make(bool vsync, int refreshHz = 60, int fps = 60) {
    return FramePacer(
        vsync, refreshHz, fps, [this] { return now; },
        [this](double s) {
          slept.push_back(s);
          now += s;
        });
  }
  /// One frame that takes `work` seconds before its end.
  double RunFrame(FramePacer& p, double work) {
    double dt = p.BeginFrame();
    now += work;
    p.EndFrame();
    return dt;
  }
  double now = 100;
  std::vector<double> slept;
};

TEST_F(FramePacerTest, WithoutVsyncFramesAreCappedAtTheFps) {
  FramePacer p = Make(false, 60, 50);
  EXPECT_TRUE(p.Capping());
  EXPECT_DOUBLE_EQ(RunFrame(p, 0.005), FramePacer::kResumeStep);
  ASSERT_EQ(slept.size(), 1u);
  // 50 fps allows 0.020 s a frame, so 0.005 s of work leaves 0.015 s to sleep.
  EXPECT_NEAR(slept[0], 0.015, 1e-9);
  // The step is the length of the frame before, so this frame's own 0.030 s shows up in the next
  // call.
  EXPECT_NEAR(RunFrame(p, 0.030), 0.020, 1e-9);
  EXPECT_EQ(slept.size(), 1u) << "a frame over its budget does not sleep";
  EXPECT_NEAR(RunFrame(p, 0.001), 0.030, 1e-9);
}

TEST_F(FramePacerTest, BlockingVsyncIsTrusted) {
  FramePacer p = Make(true);
  for (int i = 0; i < 100; ++i) RunFrame(p, 1.0 / 60);
  EXPECT_FALSE(p.Capping());
  EXPECT_TRUE(slept.empty());
}

TEST_F(FramePacerTest, VsyncThatDoesNotBlockFallsBackToTheCap) {
  FramePacer p = Make(true);
  // This many frames give one measurement fewer, so one more fast frame is needed to switch the
  // cap on.
  for (int i = 0; i < FramePacer::kFastFramesToCap; ++i) RunFrame(p, 0.001);
  EXPECT_FALSE(p.Capping()) << "the first frame is not measured";
  RunFrame(p, 0.001);
  EXPECT_TRUE(p.Capping());
  RunFrame(p, 0.001);
  ASSERT_FALSE(slept.empty());
  EXPECT_NEAR(slept.back(), 1.0 / 60 - 0.001, 1e-9);
}

TEST_F(FramePacerTest, AFewFastFramesDoNotTurnOnTheCap) {
  FramePacer p = Make(true);
  // Every tenth frame is slow, so fast ones come in runs of nine.
  for (int i = 0; i < 200; ++i) RunFrame(p, i % 10 == 0 ? 1.0 / 60 : 0.001);
  EXPECT_FALSE(p.Capping());
}

TEST_F(FramePacerTest, TheFirstFrameAfterAPauseGetsOneShortStep) {
  FramePacer p = Make(true);
  RunFrame(p, 1.0 / 60);
  EXPECT_NEAR(RunFrame(p, 1.0 / 60), 1.0 / 60, 1e-9);
  // Otherwise the next step would include the 30 s spent away.
  p.Pause();
  now += 30;  // half a minute away
  EXPECT_DOUBLE_EQ(RunFrame(p, 1.0 / 60), FramePacer::kResumeStep);
  EXPECT_NEAR(RunFrame(p, 1.0 / 60), 1.0 / 60, 1e-9);
}

}  // namespace
