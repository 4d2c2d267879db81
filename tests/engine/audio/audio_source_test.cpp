/*
 * Follows a single AudioSource through its life: playing, looping, restarting, being disabled and
 * being destroyed. The clip lengths are chosen so that endings can be counted in frames of 1/60 s,
 * with a check one frame before the end and another on it. A source keeps one voice for its own
 * clip, and IsPlaying speaks of that voice alone; its one-shots are counted through the service.
 * Volume, mute and mixer level are read again each frame, so tests change the fields and step a
 * frame before listening.
 */
#include "engine/audio/audio_source.hpp"

#include <gmock/gmock.h>

#include <limits>

#include "support/world_fixture.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

using namespace Engine;
using AudioTest::MakeSource;
using AudioTest::Tone;

namespace {

/// Headless: the world's audio is the null backend, timed by the frames' real seconds.
class AudioSourceTest : public TestSupport::WorldTest {
 protected:
  AudioService& Audio() { return W().Get<AudioService>(); }
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthInRealTime) {
  AudioClip& clip = Tone(W(), 0.5f);
  AudioSource& source = MakeSource(W(), &clip);
  EXPECT_FALSE(Audio().HasDevice());
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  // If scaled time drove the sound, 30 frames would cover only 0.125 s of the clip and it would
  // still be playing at the end.
  W().Time().SetTimeScale(0.25f);  // a slow motion does not stretch a sound
  Frames(29);
  EXPECT_TRUE(source.IsPlaying());
  Frames(1);
  EXPECT_FALSE(source.IsPlaying()) << "0.5 s of clip is 30 frames of 1/60 s";
  EXPECT_EQ(Audio().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, LoopsUntilStopped) {
  AudioClip& clip = Tone(W(), 0.1f);
  AudioSource& source = MakeSource(W(), &clip, false, true);
  source.Play();
  // 120 frames are 2 s, twenty times the clip's length, so only looping can keep it playing.
  Frames(120);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Audio().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtEachEnable) {
  AudioClip& clip = Tone(W(), 1.0f);
  // MakeSource activates the object as its last step, so this source is already playing when it is
  // returned.
  AudioSource& awake = MakeSource(W(), &clip, true);
  AudioSource& quiet = MakeSource(W(), &clip, false);
  EXPECT_TRUE(awake.IsPlaying());
  EXPECT_FALSE(quiet.IsPlaying());
  awake.GetGameObject().SetActive(false);
  EXPECT_FALSE(awake.IsPlaying()) << "deactivating stops it";
  awake.GetGameObject().SetActive(true);
  EXPECT_TRUE(awake.IsPlaying());
  awake.SetEnabled(false);
  EXPECT_FALSE(awake.IsPlaying()) << "disabling stops it";
}

TEST_F(AudioSourceTest, PlayRestartsAndAClipChangeTakesEffectAtTheNextPlay) {
  AudioClip& shortClip = Tone(W(), 0.25f);
  AudioClip& longClip = Tone(W(), 1.0f);
  AudioSource& source = MakeSource(W(), &shortClip);
  source.Play();
  Frames(10);
  source.Play();  // from the start again: 15 more frames
  // Altogether 24 frames have passed since the first Play, more than the clip's 15, so it can
  // still be playing only because the second Play began again.
  Frames(14);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  source.clip = &longClip;
  source.Play();
  // The new clip is 60 frames long, and 59 + 1 shows that its own length is used, not that of the
  // clip it replaced.
  Frames(59);
  EXPECT_TRUE(source.IsPlaying());
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabled) {
  ExpectErrors();
  AudioClip& clip = Tone(W(), 1.0f);
  AudioSource& none = MakeSource(W(), nullptr);
  none.Play();
  EXPECT_FALSE(none.IsPlaying());
  AudioSource& off = MakeSource(W(), &clip);
  off.SetEnabled(false);
  off.Play();
  off.PlayOneShot(&clip);
  EXPECT_FALSE(off.IsPlaying());
  EXPECT_EQ(Audio().PlayingCount(), 0);
  // Three calls have been refused by now, on a source without a clip and on a disabled one, and
  // two of them are expected to log this message.
  EXPECT_EQ(W().Log().CountContaining("cannot play"), 2);
  AudioClip& empty = static_cast<AudioClip&>(W().Assets().Add(std::make_unique<AudioClip>()));
  AudioSource& silent = MakeSource(W(), &empty);
  silent.Play();
  EXPECT_FALSE(silent.IsPlaying());
}

TEST_F(AudioSourceTest, TheVoiceFollowsVolumeMuteAndTheMixerGroupEachFrame) {
  AudioMixer& mixer = W().Assets().Create<AudioMixer>("Mixer");
  AudioClip& music = Tone(W(), 10.0f);
  AudioSource& source = MakeSource(W(), &music, false, true, &mixer, "Music");
  source.volume = 0.8f;
  source.Play();
  // Asks the source for its voice at each call, so the gain belongs to whatever voice it holds at
  // that moment.
  auto gain = [&] { return Audio().VoiceGain(source.Voice()); };
  EXPECT_FLOAT_EQ(gain(), 0.8f);
  struct Step {
    float volume;
    bool mute;
    float musicDb;
    float heard;
  };
  // The expected gain is the volume held within 0..1, times the group's gain, or 0 when muted: 0.5
  // at -6.0206 dB gives 0.25. A volume that is not a number counts as silence.
  const Step steps[] = {
      {0.5f, false, 0, 0.5f},
      {0.5f, false, -6.0206f, 0.25f},
      {0.5f, false, -80, 0},
      {1.0f, true, 0, 0},
      {1.5f, false, 0, 1.0f},  // clamped to full
      {std::numeric_limits<float>::quiet_NaN(), false, 0, 0},
  };
  for (const Step& s : steps) {
    source.volume = s.volume;
    source.mute = s.mute;
    mixer.SetFloat("MusicVol", s.musicDb);
    Frame();
    EXPECT_NEAR(gain(), s.heard, 1e-4)
        << "volume " << s.volume << " mute " << s.mute << " dB " << s.musicDb;
  }
  EXPECT_TRUE(source.IsPlaying()) << "a silent voice still plays";
}

TEST_F(AudioSourceTest, OneShotsOverlapFollowTheSourceAndStopWithIt) {
  AudioClip& kick = Tone(W(), 0.3f);
  // The source has no clip of its own, which shows that one-shots need only the clip passed to
  // them.
  AudioSource& fx = MakeSource(W(), nullptr);
  fx.volume = 0.5f;
  fx.PlayOneShot(&kick, 0.8f);
  // Five frames into an 18-frame clip the first shot is still sounding, so the second must overlap
  // it and not replace it.
  Frames(5);
  fx.PlayOneShot(&kick, 1.0f);
  EXPECT_EQ(Audio().PlayingCount(), 2);
  EXPECT_FALSE(fx.IsPlaying()) << "one-shots are not the source's clip";
  fx.PlayOneShot(nullptr);
  EXPECT_EQ(Audio().PlayingCount(), 2);
  fx.Stop();
  EXPECT_EQ(Audio().PlayingCount(), 0);
  fx.PlayOneShot(&kick);
  Frames(18);
  EXPECT_EQ(Audio().PlayingCount(), 0) << "0.3 s is 18 frames";
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsWhatItPlays) {
  AudioClip& clip = Tone(W(), 5.0f);
  AudioSource& source = MakeSource(W(), &clip, true, true);
  // One voice loops the source's clip and the other is a one-shot. Both clips last 5 s, so after a
  // single frame only the destruction can have ended them.
  source.PlayOneShot(&clip);
  EXPECT_EQ(Audio().PlayingCount(), 2);
  W().Destroy(source.GetGameObject());
  Frame();
  EXPECT_EQ(Audio().PlayingCount(), 0);
}

}  // namespace
