/*
 * Drives the audio service with one-shots and sources in a test world, where time advances by
 * frames of 1/60 s. One-shots and sources draw on separate groups of channels: a new effect may
 * cut the oldest effect, while a source that finds no channel is refused. Voices are followed by
 * the id returned at the start, which stays tied to that one sound after its channel has been
 * reused. The last tests load clips by content path and look for the reasons of failures in the
 * world's log.
 */
#include "engine/audio/audio_service.hpp"

#include <gmock/gmock.h>

#include "support/world_fixture.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

using namespace Engine;
using AudioTest::MakeSource;
using AudioTest::Tone;

namespace {

class AudioServiceTest : public TestSupport::WorldTest {
 protected:
  AudioService& Audio() { return W().Get<AudioService>(); }
};

TEST_F(AudioServiceTest, AOneShotPlaysOnceAtItsVolumeThroughItsGroup) {
  AudioMixer& mixer = W().Assets().Create<AudioMixer>("Mixer");
  AudioClip& kick = Tone(W(), 0.2f);
  VoiceId v = Audio().PlayOneShot(&kick, 0.6f, &mixer, "Sfx");
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(Audio().IsPlaying(v));
  EXPECT_FLOAT_EQ(Audio().VoiceGain(v), 0.6f);
  mixer.SetFloat("SfxVol", -6.0206f);
  // A frame is run after each mixer change so that the new level has reached the voice before it
  // is read: 0.6 × 0.5 = 0.3.
  Frame();
  EXPECT_NEAR(Audio().VoiceGain(v), 0.3f, 1e-4);
  mixer.SetFloat("MusicVol", -80);
  Frame();
  EXPECT_NEAR(Audio().VoiceGain(v), 0.3f, 1e-4) << "music's level leaves effects alone";
  // With the two frames above this makes 12, the whole 0.2 s of the clip; a voice that has ended
  // reports a gain of 0.
  Frames(10);
  EXPECT_FALSE(Audio().IsPlaying(v));
  EXPECT_EQ(Audio().VoiceGain(v), 0);
}

TEST_F(AudioServiceTest, NullOrEmptyClipsPlayNothing) {
  EXPECT_EQ(Audio().PlayOneShot(nullptr), 0u);
  AudioClip& empty = static_cast<AudioClip&>(W().Assets().Add(std::make_unique<AudioClip>()));
  EXPECT_EQ(Audio().PlayOneShot(&empty), 0u);
  EXPECT_EQ(Audio().PlayingCount(), 0);
}

TEST_F(AudioServiceTest, WhenEveryEffectChannelIsBusyTheOldestEffectMakesRoom) {
  AudioClip& clip = Tone(W(), 2.0f);
  std::vector<VoiceId> voices;
  // The frame between starts gives the voices different ages, so "oldest" has one clear answer.
  // The clip lasts 2 s, or 120 frames, so that the voices do not end by themselves during the
  // loop.
  for (int i = 0; i < AudioBackend::kOneShotChannels; ++i) {
    voices.push_back(Audio().PlayOneShot(&clip));
    Frame();
  }
  VoiceId newest = Audio().PlayOneShot(&clip);
  ASSERT_NE(newest, 0u);
  EXPECT_FALSE(Audio().IsPlaying(voices[0])) << "the oldest was cut";
  for (size_t i = 1; i < voices.size(); ++i) EXPECT_TRUE(Audio().IsPlaying(voices[i])) << i;
  EXPECT_TRUE(Audio().IsPlaying(newest));
  Audio().Stop(voices[0]);  // a stale handle: must not stop the newcomer on its channel
  EXPECT_TRUE(Audio().IsPlaying(newest));
}

TEST_F(AudioServiceTest, EffectsNeverTakeASourcesChannel) {
  AudioClip& music = Tone(W(), 3.0f);
  AudioClip& kick = Tone(W(), 1.0f);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < AudioBackend::kSourceChannels; ++i)
    sources.push_back(&MakeSource(W(), &music, true, true));
  // Three times as many effects as there are effect channels forces them to replace each other
  // again and again. The looping sources must survive that, and the total must stop at the full
  // channel count.
  for (int i = 0; i < 3 * AudioBackend::kOneShotChannels; ++i) Audio().PlayOneShot(&kick);
  for (AudioSource* s : sources) EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(Audio().PlayingCount(), AudioBackend::kChannels);
}

TEST_F(AudioServiceTest, ASourceBeyondTheSourceChannelsStaysSilentWithAWarning) {
  AudioClip& music = Tone(W(), 3.0f);
  for (int i = 0; i < AudioBackend::kSourceChannels; ++i) MakeSource(W(), &music, true, true);
  // Unlike an effect, a source does not push out an older sound: it stays silent and the log says
  // why.
  AudioSource& extra = MakeSource(W(), &music, true, true);
  EXPECT_FALSE(extra.IsPlaying());
  EXPECT_TRUE(W().Log().Contains("no free channel"));
}

TEST_F(AudioServiceTest, PausingHoldsEverySoundWhereItIs) {
  AudioClip& clip = Tone(W(), 0.5f);
  AudioSource& music = MakeSource(W(), &clip, true);
  VoiceId fx = Audio().PlayOneShot(&clip);
  // The clip is 30 frames long. It plays 15 before the pause and 14 + 1 after it, so the 600
  // paused frames must count for nothing.
  Frames(15);
  Audio().SetPaused(true);
  EXPECT_TRUE(Audio().Paused());
  Frames(600);
  EXPECT_TRUE(music.IsPlaying()) << "held, not ended";
  EXPECT_TRUE(Audio().IsPlaying(fx));
  Audio().SetPaused(false);
  Frames(14);
  EXPECT_TRUE(music.IsPlaying());
  Frames(1);
  EXPECT_FALSE(music.IsPlaying()) << "the other half played after the pause";
  EXPECT_FALSE(Audio().IsPlaying(fx));
}

TEST_F(AudioServiceTest, LoadsClipsByContentPathOnce) {
  AudioClip* kick = Audio().LoadClip("sounds/kick_1.wav");
  ASSERT_NE(kick, nullptr);
  EXPECT_EQ(kick->Pcm().file, "sounds/kick_1.wav");
  EXPECT_EQ(kick->Name(), "kick_1.wav");
  EXPECT_EQ(kick->Channels(), 1);
  EXPECT_EQ(kick->Frequency(), 22050);
  EXPECT_NEAR(kick->Length(), 0.32f, 0.01f);
  // The second load returns the same object, found in the assets under its content path, so
  // callers may compare clips by pointer.
  EXPECT_EQ(Audio().LoadClip("sounds/kick_1.wav"), kick);
  EXPECT_EQ(W().Assets().Find("sounds/kick_1.wav"), kick);
}

TEST_F(AudioServiceTest, BadClipPathsAreReportedWithTheFile) {
  ExpectErrors();
  struct Case {
    const char* path;
    const char* says;
  };
  // The first path is well formed and fails when the file is opened, so the log names the file.
  // The other three are refused for their form: a parent step, an absolute path and an empty
  // segment.
  const Case cases[] = {
      {"sounds/no_such.wav", "sounds/no_such.wav"},
      {"../outside.wav", "must be relative and stay inside"},
      {"/etc/passwd", "must be relative and stay inside"},
      {"sounds//x.wav", "must be relative and stay inside"},
  };
  for (const Case& c : cases) {
    // Clearing the log makes sure the message found belongs to this path.
    W().Log().Clear();
    EXPECT_EQ(Audio().LoadClip(c.path), nullptr) << c.path;
    EXPECT_TRUE(W().Log().Contains(c.says)) << c.path;
  }
}

TEST_F(AudioServiceTest, ANonWavFileIsAnErrorNotACrash) {
  ExpectErrors();
  // Pointing the root at the source tree gives the loader a file that exists but holds no sound,
  // so the failure comes from decoding and not from a missing file.
  Audio().SetContentRoot(TK_SOURCE_DIR);
  EXPECT_EQ(Audio().LoadClip("CMakeLists.txt"), nullptr);
  EXPECT_TRUE(W().Log().Contains("CMakeLists.txt"));
}

}  // namespace
