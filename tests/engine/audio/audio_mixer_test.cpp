/*
 * Checks the mixer alone, without a world or a sound device: its default groups and parameters,
 * the conversion from decibels to gain, and how gains combine along the tree. A parameter set by
 * name changes the level of its group, and GroupGain then multiplies that level with those of the
 * parents up to the root.
 */
#include "engine/audio/audio_mixer.hpp"

#include <gmock/gmock.h>

#include <limits>

using namespace Engine;

namespace {

TEST(AudioMixer, MadeInCodeItHasMasterMusicAndSfxWithTheirParameters) {
  AudioMixer mixer;
  ASSERT_EQ(mixer.Groups().size(), 3u);
  EXPECT_EQ(mixer.Root()->name, "Master");
  EXPECT_EQ(mixer.FindGroup("Music")->parent, "Master");
  EXPECT_EQ(mixer.FindGroup("Sfx")->parent, "Master");
  for (const char* name : {"MasterVol", "MusicVol", "SfxVol"}) {
    // Starts at 1 so that reading 0 proves GetFloat wrote the value.
    float db = 1;
    EXPECT_TRUE(mixer.GetFloat(name, db)) << name;
    EXPECT_EQ(db, 0) << name;
  }
  EXPECT_TRUE(mixer.Problems().empty());
}

TEST(AudioMixer, MusicVolInDecibelsSetsTheMusicGroupsGain) {
  struct Case {
    float set;
    float reads;  // dB after clamping
    float gain;
  };
  // The gain is 10^(dB/20), so -20 gives 0.1 and -6.0206 gives 0.5. By that formula -80 would give
  // 0.0001, but the floor counts as exact silence, while -79.9 still follows the curve.
  const Case cases[] = {
      {-80, -80, 0},  // silent, exactly
      {0, 0, 1},      // full
      {-6.0206f, -6.0206f, 0.5f},
      {-20, -20, 0.1f},
      {-79.9f, -79.9f, 1.0116e-4f},
      {-200, -80, 0},  // below the floor: clamped, silent
      {35, 20, 10},    // above the ceiling: clamped
  };
  for (const Case& c : cases) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("MusicVol", c.set)) << c.set;
    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("MusicVol", db));
    EXPECT_FLOAT_EQ(db, c.reads) << c.set;
    // The tolerance is a thousandth of the expected gain, plus a tiny constant so that the cases
    // expecting 0 have some margin as well.
    EXPECT_NEAR(mixer.GroupGain("Music"), c.gain, c.gain * 1e-3f + 1e-7f) << c.set;
    EXPECT_FLOAT_EQ(mixer.GroupGain("Sfx"), 1) << "other groups keep their level";
  }
}

TEST(AudioMixer, UnknownNamesAndNonFiniteValuesChangeNothing) {
  AudioMixer mixer;
  ASSERT_TRUE(mixer.SetFloat("MusicVol", -10));
  EXPECT_FALSE(mixer.SetFloat("musicvol", 0)) << "names are case-sensitive";
  EXPECT_FALSE(mixer.SetFloat("Music", 0)) << "a group name is not a parameter";
  EXPECT_FALSE(mixer.SetFloat("MusicVol", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(mixer.SetFloat("MusicVol", std::numeric_limits<float>::infinity()));
  float db = 0;
  EXPECT_TRUE(mixer.GetFloat("MusicVol", db));
  EXPECT_EQ(db, -10);
  // A failed read must leave the caller's variable alone, so it starts with a value no default
  // would produce.
  float untouched = 123;
  EXPECT_FALSE(mixer.GetFloat("Nope", untouched));
  EXPECT_EQ(untouched, 123);
}

TEST(AudioMixer, GroupGainsMultiplyDownTheTree) {
  AudioMixer mixer;
  mixer.SetFloat("MasterVol", -6.0206f);
  mixer.SetFloat("MusicVol", -6.0206f);
  // Music at 0.5 under Master at 0.5 gives 0.25, while Sfx at full level gets only Master's 0.5.
  EXPECT_NEAR(mixer.GroupGain("Music"), 0.25f, 1e-4);
  EXPECT_NEAR(mixer.GroupGain("Sfx"), 0.5f, 1e-4);
  EXPECT_NEAR(mixer.GroupGain("Master"), 0.5f, 1e-4);
  EXPECT_NEAR(mixer.GroupGain("NoSuchGroup"), 0.5f, 1e-4)
      << "an unknown group plays through the root";
  mixer.SetFloat("MasterVol", -80);
  EXPECT_EQ(mixer.GroupGain("Sfx"), 0);
}

TEST(AudioMixer, DecibelConversion) {
  EXPECT_EQ(AudioMixer::DecibelsToGain(-80), 0);
  EXPECT_EQ(AudioMixer::DecibelsToGain(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_FLOAT_EQ(AudioMixer::DecibelsToGain(0), 1);
  EXPECT_NEAR(AudioMixer::DecibelsToGain(-40), 0.01f, 1e-6);
}

}  // namespace
