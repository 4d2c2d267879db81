/*
 * Loads the shipped sound files through the audio service and checks the decoded samples
 * themselves; no test here opens a device. One test goes through a table of limits on length,
 * format and loudness, the other checks that the music loops smoothly and is truly stereo.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "support/world_fixture.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

using namespace Engine;

namespace {

/// The sounds the game ships load, are small, and are not silent.
class SoundFilesTest : public TestSupport::WorldTest {};

TEST_F(SoundFilesTest, EveryShippedSoundLoadsAndFitsItsUse) {
  // The defaults suit a short mono effect, so most rows give only a file and its longest length.
  struct Case {
    const char* file;
    float maxSeconds;
    int channels = 1;
    float minSeconds = 0.03f;
  };
  // Songs are stereo and long enough not to be heard as a short loop.
  const Case cases[] = {
      {"kick_1.wav", 1},
      {"kick_2.wav", 1},
      {"kick_3.wav", 1},
      {"far_kick_1.wav", 1},
      {"far_kick_2.wav", 1},
      {"impact_1.wav", 1},
      {"impact_2.wav", 1},
      {"explosion_1.wav", 2},
      {"explosion_2.wav", 2},
      {"crumble_1.wav", 1.5},
      {"crumble_2.wav", 1.5},
      {"coin.wav", 1},
      {"tornado.wav", 2},
      {"button_click.wav", 0.2f},
      {"player_hit.wav", 0.6f},
      {"fall.wav", 1.5f},
      {"lose.wav", 2},
      {"win.wav", 2},
      {"music_menu.wav", 40, 2, 24},
      {"music_game.wav", 40, 2, 24},
  };
  for (const Case& c : cases) {
    AudioClip* clip = W().Get<AudioService>().LoadClip(std::string("sounds/") + c.file);
    ASSERT_NE(clip, nullptr) << c.file;
    EXPECT_EQ(clip->Channels(), c.channels) << c.file;
    EXPECT_EQ(clip->Frequency(), 22050) << c.file;
    EXPECT_GT(clip->Length(), c.minSeconds) << c.file;
    EXPECT_LE(clip->Length(), c.maxSeconds) << c.file;
    int peak = 0;
    for (int16_t s : clip->Pcm().samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // 16000 is just under half of the 16-bit full scale.
    EXPECT_GT(peak, 16000) << c.file << " is too quiet";
  }
}

TEST_F(SoundFilesTest, MusicLoopsHaveNoClickAtTheSeamAndTwoDifferentSides) {
  for (const char* file : {"sounds/music_menu.wav", "sounds/music_game.wav"}) {
    AudioClip* clip = W().Get<AudioService>().LoadClip(file);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->Channels(), 2) << file;
    const auto& s = clip->Pcm().samples;
    EXPECT_GE(clip->Length(), 4.0f) << file;
    double differentSides = 0;
    // Samples alternate left and right, so a step within one side is two entries. The seam
    // compares a side's first sample with its last: if the largest step inside is 900, a jump of
    // up to 900 passes.
    for (size_t side = 0; side < 2; ++side) {
      // Across the wrap the step between samples is no bigger than steps inside the loop.
      int seam = std::abs(static_cast<int>(s[side]) - static_cast<int>(s[s.size() - 2 + side]));
      int largest = 0;
      for (size_t i = side + 2; i < s.size(); i += 2)
        largest = std::max(largest, std::abs(s[i] - s[i - 2]));
      EXPECT_LE(seam, largest) << file << " side " << side;
    }
    // Sums the gap between left and right over all frames; the average is 0 when both sides are
    // the same.
    for (size_t i = 0; i + 1 < s.size(); i += 2) differentSides += std::abs(s[i] - s[i + 1]);
    EXPECT_GT(differentSides / static_cast<double>(s.size() / 2), 500) << file << " is mono";
  }
}

}  // namespace
