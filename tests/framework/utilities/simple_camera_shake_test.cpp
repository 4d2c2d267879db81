/*
 * Follows a camera shake from its trigger to silence by reading the gains on the noise components
 * of the cameras. Make builds the shaker with a chosen number of cameras, and the tests then step
 * frames and watch the remaining time run down. That time is shared by the cameras in the list,
 * which is why their number affects how long a shake lasts.
 */
#include <gmock/gmock.h>

#include "engine/platform/input.hpp"
#include "framework/utilities/simple_camera_shake.hpp"
#include "support/world_fixture.hpp"

using Orvessa::Internal::Utilities::SimpleCameraShake;

namespace {

class SimpleCameraShakeTest : public TestSupport::WorldTest {
 protected:
  SimpleCameraShake& Make(int cameras) {
    // The batch lets the camera list be filled before the new components wake. The noise vector is
    // filled in the same order as VirtualCameras, so an index means the same camera in both.
    W().BeginBatch();
    auto& shake = W().CreateObject("Shake").AddComponent<SimpleCameraShake>();
    for (int i = 0; i < cameras; ++i) {
      Engine::GameObject& go = W().CreateObject("Cam" + std::to_string(i));
      auto& camera = go.AddComponent<Engine::VirtualCamera>();
      auto& n = go.AddComponent<Engine::CameraNoise>();
      n.amplitudeGain = 0;
      n.frequencyGain = 0.5f;
      noise.push_back(&n);
      shake.VirtualCameras.push_back(&camera);
    }
    W().EndBatch();
    Frame();
    return shake;
  }
  std::vector<Engine::CameraNoise*> noise;
};

TEST_F(SimpleCameraShakeTest, AShakeTurnsTheNoiseUpForItsDurationThenOffAtOnce) {
  SimpleCameraShake& shake = Make(1);
  EXPECT_EQ(SimpleCameraShake::Instance().ShakeDuration, 0.3f);
  EXPECT_EQ(&SimpleCameraShake::Instance(), &shake);
  shake.Shake();
  Frame();
  EXPECT_EQ(noise[0]->amplitudeGain, 1.2f);
  EXPECT_EQ(noise[0]->frequencyGain, 2.0f);
  int shaking = 1;
  // The limit of 100 frames stops the loop if the noise is never turned off. 0.3 s is 18 frames of
  // 1/60 s, and the 19th frame is the one that silences it.
  while (noise[0]->amplitudeGain > 0 && shaking < 100) {
    Frame();
    ++shaking;
  }
  EXPECT_EQ(shaking, 19) << "0.3 s of 1/60 s frames, then off";
  EXPECT_EQ(noise[0]->frequencyGain, 2.0f) << "the frequency keeps its value";
  EXPECT_EQ(shake.ShakeElapsedTime(), 0);
}

TEST_F(SimpleCameraShakeTest, ASecondShakeRestartsTheTimeRatherThanAddingToIt) {
  SimpleCameraShake& shake = Make(1);
  shake.Shake();
  Frames(6);
  shake.Shake();
  // Six frames use up 0.1 s, so adding would leave 0.5 s instead of 0.3 s.
  EXPECT_FLOAT_EQ(shake.ShakeElapsedTime(), 0.3f);
}

TEST_F(SimpleCameraShakeTest, TwoCamerasRunTheShakeDownTwiceAsFast) {
  SimpleCameraShake& shake = Make(2);
  shake.Shake();
  int frames = 0;
  // The gain is still 0 until the first frame has run, so the loop has to be let in once
  // regardless.
  while (noise[0]->amplitudeGain > 0 || frames == 0) {
    Frame();
    if (++frames > 100) break;
  }
  // The silent last frame is not counted. Both cameras take 1/60 s from the shared time in a
  // frame, so 0.3 s is gone after 9 frames, or 0.15 s.
  EXPECT_NEAR((frames - 1) / 60.0, 0.15, 0.02);
  // Less than a frame left: the first camera takes it, the second is silent in that frame.
  shake.ShakeDuration = 0.01f;
  shake.Shake();
  Frame();
  EXPECT_GT(noise[0]->amplitudeGain, 0);
  EXPECT_EQ(noise[1]->amplitudeGain, 0);
}

TEST_F(SimpleCameraShakeTest, NoCamerasNothingToDoAndHoldingSShakes) {
  SimpleCameraShake& empty = Make(0);
  empty.Shake();
  Frames(3);
  EXPECT_FLOAT_EQ(empty.ShakeElapsedTime(), 0.3f) << "nothing counts down without cameras";
  W().Destroy(empty.GetGameObject());
  // The frame completes the destruction, so the old shaker is gone before the next one is made.
  Frame();
  SimpleCameraShake& shake = Make(1);
  W().Get<Engine::Input>().SetKey(Engine::Key::S, true);
  Frames(30);
  EXPECT_EQ(noise[0]->amplitudeGain, 1.2f) << "held S keeps it shaking";
  W().Get<Engine::Input>().SetKey(Engine::Key::S, false);
  Frames(30);
  EXPECT_EQ(noise[0]->amplitudeGain, 0);
  (void)shake;
}

}  // namespace
