/*
 * Plays sounds through the real SDL_mixer device and judges them by the samples that come out. The
 * fixture selects SDL's disk driver through environment variables, which must be set before
 * OpenDevice; Next then waits for the output file to grow and returns the new samples, and
 * PeakOfNext reduces them to one number. A typical test changes something, discards a few buffers
 * mixed around the change, and measures the following ones. The AudioDevice tests do without the
 * fixture and check who may hold the device, what is printed on opening, and the silent fallback.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/content/content_loader.hpp"
#include "engine/engine_types.hpp"
#include "support/test_output.hpp"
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
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is part of the file name, so tests run side by side in separate processes do
    // not write to the same file.
    file_ = TestSupport::TestOutputFile(std::string("disk_mix_") + info->name() + ".raw");
    std::filesystem::remove(file_);
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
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
    // The error_code overload does not throw, so a file that does not exist yet counts as 0 bytes.
    std::error_code ec;
    auto size = std::filesystem::file_size(file_, ec);
    return ec ? 0 : static_cast<size_t>(size);
  }
  /// Waits (up to a generous bound, never a pass/fail timing) until the device has mixed
  /// `bytes` more, running world frames meanwhile when `frames`, and returns those samples
  /// (the device mixes in 32-bit floats, full scale 1).
  std::vector<float> Next(size_t bytes, bool frames = false) {
    // Reading starts at the size the file has now, so whatever was mixed before the call is left
    // out.
    size_t from = FileBytes();
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (FileBytes() < from + bytes && std::chrono::steady_clock::now() < give_up) {
      if (frames) Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(FileBytes(), from + bytes) << "the disk driver stopped writing";
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    // The vector starts as zeros. If the wait gave up and the read falls short, the rest stays
    // silent and the expectation above has already failed the test.
    std::vector<float> samples(bytes / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return samples;
  }
  /// The largest sample magnitude of the next `bytes`, on the 16-bit scale (32767 full).
  int PeakOfNext(size_t bytes) {
    // Both signs count: a largest swing of -0.5 gives 16384 after rounding.
    float peak = 0;
    for (float s : Next(bytes)) peak = std::max(peak, std::fabs(s));
    return static_cast<int>(std::lround(peak * 32767.0f));
  }
  /// A device buffer: 1024 stereo frames of 32-bit floats.
  static constexpr size_t kBuffer = 8192;

  std::string file_;
  std::string savedDriver_;
};

TEST_F(DiskMixTest, AOneShotIsReallyMixed) {
  // Silence here proves that the peak measured later comes from the clip.
  EXPECT_EQ(PeakOfNext(kBuffer), 0) << "silence before anything plays";
  AudioClip& kick = Tone(W(), 1.0f, 0.5f);
  VoiceId v = Audio().PlayOneShot(&kick, 1.0f);
  ASSERT_NE(v, 0u);
  // Four buffers are 4096 frames, about 93 ms at 44100 Hz.
  EXPECT_GT(PeakOfNext(4 * kBuffer), 8000);
  EXPECT_TRUE(Audio().IsPlaying(v));
}

TEST_F(DiskMixTest, MusicVolAtMinus80IsSilentAndAtZeroIsHeard) {
  AudioMixer& mixer = W().Assets().Create<AudioMixer>("Mixer");
  mixer.SetFloat("MusicVol", -80);
  AudioClip& song = Tone(W(), 1.0f, 0.5f);
  AudioSource& music = MakeSource(W(), &song, true, true, &mixer, "Music");
  // Without this check, a voice that never started would pass as silence.
  ASSERT_TRUE(music.IsPlaying());
  EXPECT_EQ(PeakOfNext(4 * kBuffer), 0);
  mixer.SetFloat("MusicVol", 0);
  // Gives the new level one frame to reach the voice that is already playing.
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
  // Pausing is not stopping: the source still reports that it plays, and it is heard again later
  // without a new start.
  EXPECT_TRUE(music.IsPlaying());
  Audio().SetPaused(false);
  PeakOfNext(2 * kBuffer);
  EXPECT_GT(PeakOfNext(4 * kBuffer), 8000);
}

TEST_F(DiskMixTest, ClipsAtAnyRateAndChannelCountAreConverted) {
  // At a device rate of 44100 Hz the first two rates need four and two output frames per input
  // frame, while 48000 has no whole ratio.
  for (int rate : {11025, 22050, 48000}) {
    AudioClip& clip = Tone(W(), 0.5f, 0.5f, rate);
    VoiceId v = Audio().PlayOneShot(&clip);
    ASSERT_NE(v, 0u) << rate;
    EXPECT_GT(PeakOfNext(4 * kBuffer), 8000) << rate;
    // Stopping and discarding two buffers keeps this clip's tail out of the next rate's peak.
    Audio().Stop(v);
    PeakOfNext(2 * kBuffer);
  }
}

TEST_F(DiskMixTest, TheLoudestEffectsOverTheMusicNeverClip) {
  // The demo's mixer with its headroom, the music at its level, and every loud effect the
  // game has started at full volume in the same instant: the worst pile-up a blast can make.
  RegisterEngineTypes();
  ContentLoader& loader = W().Get<ContentLoader>();
  loader.SetRoot(std::string(TK_SOURCE_DIR) + "/content");
  ContentReport report;
  auto* mixer = dynamic_cast<AudioMixer*>(loader.LoadAsset("assets/demo/mixer.json", report));
  ASSERT_NE(mixer, nullptr) << report.Text();
  AudioClip* song = Audio().LoadClip("sounds/music_game.wav");
  ASSERT_NE(song, nullptr);
  AudioSource& music = MakeSource(W(), song, true, true, mixer, "Music");
  // The source is already playing when its volume is set, so the next line runs frames before
  // anything is measured.
  music.volume = 0.55f;
  Next(2 * kBuffer, true);
  float loudest = 0;
  for (const char* name :
       {"explosion_1", "explosion_2", "impact_1", "impact_2", "kick_1", "kick_2", "kick_3",
        "far_kick_1", "far_kick_2", "crumble_1", "crumble_2", "tornado", "coin"}) {
    AudioClip* clip = Audio().LoadClip(std::string("sounds/") + name + ".wav");
    ASSERT_NE(clip, nullptr) << name;
    ASSERT_NE(Audio().PlayOneShot(clip, 1.0f, mixer, "Sfx"), 0u) << name;
    for (int16_t s : clip->Pcm().samples)
      loudest = std::max(loudest, std::fabs(static_cast<float>(s)) / 32767.0f);
  }
  // 13 is the number of names in the list above and must change with it. The product is a rough
  // upper bound, as if every effect peaked at the loudest level at the same moment.
  ASSERT_GT(loudest * 13 * mixer->GroupGain("Sfx"), 1.0f) << "a sum that would clip unlimited";
  // The result is dropped on purpose, so that the reading at the end covers only the effects and
  // not the music before them.
  Audio().TakeLimiterReductionDecibels();
  // 1.5 s: longer than every effect.
  std::vector<float> heard = Next(66150 * 2 * sizeof(float), true);
  int clipped = 0;
  float peak = 0;
  for (float s : heard) {
    clipped += std::fabs(s) >= 1.0f;
    peak = std::max(peak, std::fabs(s));
  }
  EXPECT_EQ(clipped, 0);
  // -1 dB is a factor of 10^(-1/20) = 0.8913, so the bound leaves only a sliver for rounding.
  EXPECT_LE(peak, 0.8915f) << "the master limiter's ceiling, -1 dBFS";
  EXPECT_GT(peak, 0.5f) << "loud, not silenced";
  // Rules out a pass that came merely from a quiet mix.
  EXPECT_GT(Audio().TakeLimiterReductionDecibels(), 1.0f) << "the limiter did the work";
}

TEST_F(DiskMixTest, MusicAndSoundSwitchesSilenceTheirOwnVoicesOnly) {
  AudioMixer& mixer = W().Assets().Create<AudioMixer>("Mixer");
  AudioClip& song = Tone(W(), 2.0f, 0.5f);
  AudioSource& music = MakeSource(W(), &song, true, true, &mixer, "Music");
  ASSERT_TRUE(music.IsPlaying());
  Audio().SetMusicEnabled(false);
  Next(2 * kBuffer);
  EXPECT_EQ(PeakOfNext(4 * kBuffer), 0) << "music off";
  AudioClip& kick = Tone(W(), 1.0f, 0.5f, 22050, 220);
  Audio().PlayOneShot(&kick, 1.0f, &mixer, "Sfx");
  Next(kBuffer);
  EXPECT_GT(PeakOfNext(4 * kBuffer), 8000) << "effects still heard";
  Audio().SetSoundEnabled(false);
  Next(2 * kBuffer);
  EXPECT_EQ(PeakOfNext(4 * kBuffer), 0) << "both off";
  // Sound effects stay off, so only the music can make the next peak. Nothing starts it again: its
  // voice kept running while it was switched off.
  Audio().SetMusicEnabled(true);
  Next(2 * kBuffer);
  EXPECT_GT(PeakOfNext(4 * kBuffer), 8000) << "music back at once, still playing";
}

// Both worlds live to the end of the test, so the first still holds the device when the second
// asks for it.
TEST(AudioDevice, OnlyOneWorldHoldsTheDeviceAtATime) {
  World first;
  World second;
  ASSERT_TRUE(first.Get<AudioService>().OpenDevice());
  EXPECT_FALSE(second.Get<AudioService>().OpenDevice());
  EXPECT_TRUE(second.Log().Contains("already open"));
  EXPECT_FALSE(second.Get<AudioService>().HasDevice());
}

/// Everything written to stderr while `f` runs.
template <class F>
std::string StderrOf(F&& f) {
  // Text buffered earlier is sent to the real stderr first, or it would end up in the capture. The
  // swap is made on descriptor 2, so output that C libraries such as ALSA write themselves is
  // caught too.
  std::fflush(stderr);
  int saved = dup(2);
  FILE* capture = std::tmpfile();
  dup2(fileno(capture), 2);
  f();
  // Flushed before the descriptor goes back, otherwise buffered text would miss the capture file.
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::rewind(capture);
  std::string text;
  // The character is held in an int so that EOF stays distinct from the byte 0xFF.
  for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
  std::fclose(capture);
  return text;
}

TEST(AudioDevice, WithoutACardOnlyOurOneWarningIsPrinted) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  std::string saved = driver ? driver : "";
  // ALSA without a card prints eight lines of its own; the disk driver announces itself.
  for (const char* tried : {"alsa", "disk"}) {
    setenv("SDL_AUDIODRIVER", tried, 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    // A new world for each driver: the old one is destroyed at the end of the pass and gives up
    // the device.
    World world;
    // With echo on, the log's own line reaches stderr and is the single line counted below.
    world.Log().SetEcho(true);
    bool opened = false;
    std::string printed = StderrOf([&] { opened = world.Get<AudioService>().OpenDevice(); });
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << tried << ": " << printed;
    // Whether the driver opens depends on the machine, so the expected prefix follows the result.
    EXPECT_THAT(printed, testing::StartsWith(opened ? "audio: " : "warning: audio: ")) << tried;
  }
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST(AudioDevice, WithoutADeviceTheNullBackendStays) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  std::string saved = driver ? driver : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    // The inner scope destroys the world before the driver setting is put back.
    World world;
    EXPECT_FALSE(world.Get<AudioService>().OpenDevice());
    EXPECT_TRUE(world.Log().Contains("playing silently"));
    AudioClip& clip = Tone(world, 0.1f);
    // Playing still returns a usable voice id, so callers need no special case for a missing
    // device.
    EXPECT_NE(world.Get<AudioService>().PlayOneShot(&clip), 0u);
  }
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
