#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/world_fixture.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

using namespace Engine;
using AudioTest::MakeSource;
using AudioTest::Tone;

namespace {

/// The real SDL_mixer path on SDL's disk driver, which writes every mixed sample to a file
/// at the pace of a sound card: what is in the file is what a speaker would have played.
class DiskMixTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    const char* out = std::getenv("TK_TEST_OUTPUT");
    std::filesystem::path dir = out ? out : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    file_ = (dir / (std::string("disk_mix_") + info->name() + ".raw")).string();
    std::filesystem::remove(file_);
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    savedDriver_ = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    ASSERT_TRUE(Audio().OpenDevice()) << W().Log().Entries().back().text;
    ASSERT_TRUE(Audio().HasDevice());
  }
  void TearDown() override {
    world_.reset();  // closes the device before the driver setting goes back
    setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(file_);
  }
  AudioService& Audio() { return W().Get<AudioService>(); }

  size_t FileBytes() const {
    std::error_code ec;
    auto size = std::filesystem::file_size(file_, ec);
    return ec ? 0 : static_cast<size_t>(size);
  }
  /// Waits (up to a generous bound, never a pass/fail timing) until the device has mixed
  /// `bytes` more, then returns the largest sample magnitude in that stretch.
  int PeakOfNext(size_t bytes) {
    size_t from = FileBytes();
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (FileBytes() < from + bytes && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(FileBytes(), from + bytes) << "the disk driver stopped writing";
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<int16_t> samples(bytes / 2);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * 2));
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  }
  /// A device buffer: 1024 stereo frames of 16 bits.
  static constexpr size_t kBuffer = 4096;

  std::string file_;
  std::string savedDriver_;
};

TEST_F(DiskMixTest, AOneShotIsReallyMixed) {
  EXPECT_EQ(PeakOfNext(kBuffer), 0) << "silence before anything plays";
  AudioClip& kick = Tone(W(), 1.0f, 0.5f);
  VoiceId v = Audio().PlayOneShot(&kick, 1.0f);
  ASSERT_NE(v, 0u);
  EXPECT_GT(PeakOfNext(4 * kBuffer), 8000);
  EXPECT_TRUE(Audio().IsPlaying(v));
}

TEST_F(DiskMixTest, MusicVolAtMinus80IsSilentAndAtZeroIsHeard) {
  AudioMixer& mixer = W().Assets().Create<AudioMixer>("Mixer");
  mixer.SetFloat("MusicVol", -80);
  AudioClip& song = Tone(W(), 1.0f, 0.5f);
  AudioSource& music = MakeSource(W(), &song, true, true, &mixer, "Music");
  ASSERT_TRUE(music.IsPlaying());
  EXPECT_EQ(PeakOfNext(4 * kBuffer), 0);
  mixer.SetFloat("MusicVol", 0);
  Frame();
  PeakOfNext(2 * kBuffer);  // what was mixed before the change
  EXPECT_GT(PeakOfNext(4 * kBuffer), 8000);
}

TEST_F(DiskMixTest, PausingSilencesTheMusicAndResumingBringsItBack) {
  AudioClip& song = Tone(W(), 1.0f, 0.5f);
  AudioSource& music = MakeSource(W(), &song, true, true);
  ASSERT_TRUE(music.IsPlaying());
  EXPECT_GT(PeakOfNext(4 * kBuffer), 8000);
  Audio().SetPaused(true);
  PeakOfNext(2 * kBuffer);
  EXPECT_EQ(PeakOfNext(4 * kBuffer), 0);
  EXPECT_TRUE(music.IsPlaying());
  Audio().SetPaused(false);
  PeakOfNext(2 * kBuffer);
  EXPECT_GT(PeakOfNext(4 * kBuffer), 8000);
}

TEST_F(DiskMixTest, ClipsAtAnyRateAndChannelCountAreConverted) {
  for (int rate : {11025, 22050, 48000}) {
    AudioClip& clip = Tone(W(), 0.5f, 0.5f, rate);
    VoiceId v = Audio().PlayOneShot(&clip);
    ASSERT_NE(v, 0u) << rate;
    EXPECT_GT(PeakOfNext(4 * kBuffer), 8000) << rate;
    Audio().Stop(v);
    PeakOfNext(2 * kBuffer);
  }
}

TEST(AudioDevice, OnlyOneWorldHoldsTheDeviceAtATime) {
  World first;
  World second;
  ASSERT_TRUE(first.Get<AudioService>().OpenDevice());
  EXPECT_FALSE(second.Get<AudioService>().OpenDevice());
  EXPECT_TRUE(second.Log().Contains("already open"));
  EXPECT_FALSE(second.Get<AudioService>().HasDevice());
}

TEST(AudioDevice, WithoutADeviceTheNullBackendStays) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  std::string saved = driver ? driver : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    World world;
    EXPECT_FALSE(world.Get<AudioService>().OpenDevice());
    EXPECT_TRUE(world.Log().Contains("playing silently"));
    AudioClip& clip = Tone(world, 0.1f);
    EXPECT_NE(world.Get<AudioService>().PlayOneShot(&clip), 0u);
  }
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
