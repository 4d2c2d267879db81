#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_service.hpp"
#include "game/sound/sound_manager.hpp"
#include "support/test_output.hpp"
#include "support/world_fixture.hpp"

namespace {

/// SDL's disk audio driver writes every mixed sample to a file at a sound card's pace: what
/// lands there is what a speaker would play.
class SoundHeardTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    file = TestSupport::TestOutputFile("sound_heard.raw");
    std::filesystem::remove(file);
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    savedDriver = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ASSERT_TRUE(W().Get<Engine::AudioService>().OpenDevice());
  }
  void TearDown() override {
    world_.reset();
    setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(file);
  }
  size_t Bytes() const {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<size_t>(size);
  }
  /// The loudest sample of the next `bytes` the device mixes (waits for them; the bound only
  /// keeps a broken driver from hanging the test).
  int PeakOfNext(size_t bytes) {
    size_t from = Bytes();
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Bytes() < from + bytes && std::chrono::steady_clock::now() < giveUp) {
      W().Frame();  // gains are handed to the voices at each frame's end
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    // The device mixes in 32-bit floats; the peak is given on the 16-bit scale.
    std::vector<float> samples(bytes / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(bytes));
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return static_cast<int>(peak * 32767.0f);
  }
  std::string file;
  std::string savedDriver;
};

TEST_F(SoundHeardTest, AKickRequestedByGameplayIsMixed) {
  auto& manager = W().CreateObject("Sound").AddComponent<SoundManager>();
  Engine::AudioClip* kick = W().Get<Engine::AudioService>().LoadClip("sounds/kick_1.wav");
  ASSERT_NE(kick, nullptr);
  manager.kickSounds = {{kick, 1.0f}};
  EXPECT_EQ(PeakOfNext(4096), 0) << "silence before the request";
  SoundManager::PlayKickSound();
  EXPECT_GT(PeakOfNext(4 * 4096), 2000) << "the kick reached the speaker";
}

}  // namespace
