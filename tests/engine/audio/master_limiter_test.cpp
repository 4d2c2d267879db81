/*
 * Feeds a limiter interleaved stereo sine buffers that it changes in place, then checks the
 * samples, its gain and the reduction it reports. Each test builds its own limiter, because gain
 * carries over from one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/master_limiter.hpp"

using Engine::MasterLimiter;

namespace {

// Right is the negated left, so both channels peak together. The sine first peaks near frame 31,
// so even 64 frames hold a full crest.
std::vector<float> Stereo(int frames, float amplitude) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f) {
    float v = amplitude * std::sin(0.05f * static_cast<float>(f));
    out[static_cast<size_t>(f) * 2] = v;
    out[static_cast<size_t>(f) * 2 + 1] = -v;
  }
  return out;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(MasterLimiter, QuietMixPassesUntouched) {
  MasterLimiter limiter;
  std::vector<float> mix = Stereo(4096, 0.5f), before = mix;
  limiter.Process(mix.data(), 4096, 2);
  EXPECT_EQ(mix, before);
  EXPECT_EQ(limiter.TakeMaxReductionDecibels(), 0);
}

TEST(MasterLimiter, NoSampleGoesPastTheCeilingHoweverLoudTheSum) {
  for (float amplitude : {0.95f, 1.5f, 3.6f, 40.0f}) {
    MasterLimiter limiter;
    std::vector<float> mix = Stereo(8192, amplitude);
    limiter.Process(mix.data(), 8192, 2);
    EXPECT_LE(Peak(mix), limiter.Ceiling()) << amplitude;
    EXPECT_GT(Peak(mix), limiter.Ceiling() * 0.9f) << "limited, not silenced: " << amplitude;
    // At amplitude 1.5 the wanted reduction is 20 * log10(1.5 / 0.891), about 4.5 dB.
    EXPECT_NEAR(limiter.TakeMaxReductionDecibels(), 20 * std::log10(amplitude / 0.891f), 0.5f)
        << amplitude;
  }
}

TEST(MasterLimiter, GainRecoversOverTheReleaseAfterAHit) {
  MasterLimiter limiter(44100);
  std::vector<float> hit = Stereo(2048, 3.0f);
  limiter.Process(hit.data(), 2048, 2);
  // Holding 3.0 to a ceiling near 0.891 takes a gain of about 0.297.
  EXPECT_LT(limiter.Gain(), 0.35f);
  std::vector<float> quiet = Stereo(4410, 0.1f);  // 0.1 s
  limiter.Process(quiet.data(), 4410, 2);
  EXPECT_GT(limiter.Gain(), 0.5f) << "on its way back";
  EXPECT_LT(limiter.Gain(), 0.9f) << "not at once: a hit ducks, it does not pump";
  // Twenty more blocks of 4410 frames make 2 s at 44100 Hz.
  for (int i = 0; i < 20; ++i) limiter.Process(quiet.data(), 4410, 2);
  EXPECT_GT(limiter.Gain(), 0.999f);
}

TEST(MasterLimiter, ABrokenSampleIsSilencedAndLeavesTheGainAlone) {
  MasterLimiter limiter;
  std::vector<float> mix = Stereo(64, 0.5f);
  // Indices 10 and 11 are the left and right samples of frame 5.
  mix[10] = std::numeric_limits<float>::quiet_NaN();
  mix[11] = std::numeric_limits<float>::infinity();
  limiter.Process(mix.data(), 64, 2);
  EXPECT_EQ(mix[10], 0);
  EXPECT_EQ(mix[11], 0);
  EXPECT_EQ(limiter.Gain(), 1);
}

}  // namespace
