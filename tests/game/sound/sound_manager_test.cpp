/*
 * Exercises the sound manager's settings, random choice, music changes and one-shot effects
 * against a real audio service and mixer. SetUp builds the manager with a looping child music
 * source; music tests then step game time and sample the source's volume and clip, while effect
 * tests count voices. The static Play requests reach the manager through its shared instance, so
 * the fixture's manager must exist for them to sound.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/core/time.hpp"
#include "game/sound/sound_manager.hpp"
#include "support/world_fixture.hpp"

namespace {

class SoundManagerTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    mixer = &W().Assets().Create<Engine::AudioMixer>("Mixer");
    W().BeginBatch();
    Engine::GameObject& go = W().CreateObject("Sound");
    manager = &go.AddComponent<SoundManager>();
    music = &W().CreateObject("Music", &go.GetTransform()).AddComponent<Engine::AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    manager->musicAudioSource = music;
    manager->soundMixer = mixer;
    W().EndBatch();
  }
  // The default of 20 seconds outlasts the music tests, so a song cannot run out in the middle of
  // a fade; effect tests pass 0.2 to see voices end.
  Engine::AudioClip* Clip(const std::string& name, float seconds = 20) {
    Engine::PcmData pcm;
    pcm.frequency = 8000;
    pcm.samples.assign(static_cast<size_t>(seconds * pcm.frequency), 1000);
    auto owned = Engine::AudioClip::FromPcm(std::move(pcm));
    owned->SetName(name);
    return static_cast<Engine::AudioClip*>(&W().Assets().Add(std::move(owned)));
  }
  float MusicDb() const {
    // A start value that matches neither 0 nor -80 makes the comparison fail if GetFloat writes
    // nothing.
    float db = 1234;
    mixer->GetFloat("MusicVol", db);
    return db;
  }
  Engine::AudioService& Audio() { return W().Get<Engine::AudioService>(); }
  Engine::AudioMixer* mixer = nullptr;
  SoundManager* manager = nullptr;
  Engine::AudioSource* music = nullptr;
};

TEST_F(SoundManagerTest, TheSettingMutesTheMusicOnlyAtTwoAndOnlyThroughUpdateSetting) {
  // Values outside the usual settings, such as 3 and -5, must leave the music audible. The second
  // 2 follows unmuted settings, which shows that muting works again after being lifted.
  const std::pair<int, float> cases[] = {{2, -80}, {0, 0}, {1, 0}, {3, 0}, {2, -80}, {-5, 0}};
  for (auto [setting, db] : cases) {
    manager->UpdateSetting(setting);
    EXPECT_EQ(manager->Settings_Sound, setting);
    EXPECT_EQ(MusicDb(), db) << setting;
  }
  // Puts the mixer back to 0 dB first, so that a change made by Init(2) would show as -80.
  manager->UpdateSetting(0);
  manager->Init(2);
  EXPECT_EQ(manager->Settings_Sound, 2);
  EXPECT_EQ(MusicDb(), 0) << "Init leaves the mixer alone";
}

TEST_F(SoundManagerTest, GetRandomGivesNoneForNoListAndTheOnlyEntryOfOne) {
  EXPECT_EQ(SoundManager::GetRandom(nullptr), nullptr);
  std::vector<SoundClip> empty;
  EXPECT_EQ(SoundManager::GetRandom(&empty), nullptr);
  std::vector<SoundClip> one{{Clip("a"), 0.5f}};
  // The result points into the caller's vector instead of at a copy, so it is good only while that
  // vector is left unchanged.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(SoundManager::GetRandom(&one), &one[0]);
  std::vector<SoundClip> three{{Clip("a")}, {Clip("b")}, {Clip("c")}};
  std::set<const SoundClip*> seen;
  // With equal odds, sixty draws miss a given entry with a chance of (2/3)^60, far below one in a
  // billion, so the check is not flaky in practice.
  for (int i = 0; i < 60; ++i) seen.insert(SoundManager::GetRandom(&three));
  EXPECT_EQ(seen.size(), 3u) << "every entry can be drawn";
}

TEST_F(SoundManagerTest, AMusicChangeFadesOutSwitchesAndFadesIn) {
  Engine::AudioClip* song = Clip("song");
  manager->menuMusic = {{song, 0.6f}};
  // Starts at full volume so the fade-out has something to lower, even though no clip is playing
  // yet.
  music->volume = 1;
  Frame();
  manager->OnOpenMenu();
  RunFor(1.5);
  EXPECT_LT(music->volume, 1);
  EXPECT_GT(music->volume, 0);
  EXPECT_FALSE(music->IsPlaying());
  RunFor(1.55);  // 3.05 s
  EXPECT_EQ(music->clip, song);
  EXPECT_TRUE(music->IsPlaying()) << "the new song starts at 3 s";
  EXPECT_EQ(music->volume, 0);
  RunFor(0.9);  // 3.95 s: a second of silence
  EXPECT_EQ(music->volume, 0);
  // Now at 6.45 s, part of the way through the fade-in, so the volume must lie strictly between
  // silence and the clip's own 0.6.
  RunFor(2.5);
  EXPECT_GT(music->volume, 0.1f);
  EXPECT_LT(music->volume, 0.6f);
  RunFor(2.7);  // 9.15 s
  EXPECT_FLOAT_EQ(music->volume, 0.6f);
  EXPECT_FALSE(manager->MusicSequence().IsActive());
}

TEST_F(SoundManagerTest, ASecondRequestStartsOverFromTheCurrentVolume) {
  manager->menuMusic = {{Clip("first"), 0.8f}};
  Frame();
  manager->OnOpenMenu();
  RunFor(6.0);  // fading in
  // Remembered because the new fade must start here: a restart from full volume could leave the
  // source louder than this two seconds later.
  float atRequest = music->volume;
  manager->OnOpenMenu();
  RunFor(2.0);
  EXPECT_GT(music->volume, 0);
  EXPECT_LT(music->volume, atRequest) << "fading out from where it stood";
  // 3.5 s after the second request, which is past its switch at 3 s but still inside the silence
  // before the fade-in.
  RunFor(1.5);
  EXPECT_EQ(music->volume, 0) << "faded out again, then the switch, in silence";
  RunFor(6.0);
  EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

TEST_F(SoundManagerTest, TheFadeStretchesWithAScaledClock) {
  manager->menuMusic = {{Clip("song"), 1}};
  Frame();
  // At half speed the 240 frames below give 2 s of game time. A fade on real time would have
  // reached 4 s and already switched the clip.
  W().Time().SetTimeScale(0.5f);
  manager->OnOpenMenu();
  for (int i = 0; i < 60 * 4; ++i) Frame();  // 4 s of real time: 2 s of game time
  EXPECT_EQ(music->clip, nullptr) << "the switch waits for 3 s of game time";
  EXPECT_GT(music->volume, 0);
}

TEST_F(SoundManagerTest, EffectRequestsPlayTheirClipAtItsVolume) {
  Engine::AudioClip* kick = Clip("kick", 0.2f);
  Engine::AudioClip* coin = Clip("coin", 0.2f);
  manager->kickSounds = {{kick, 0.5f}};
  manager->coinSound = {coin, 0.25f};
  SoundManager::PlayKickSound();
  SoundManager::PlayCoinCollect();
  SoundManager::PlayExplosionSound();  // no clips: nothing
  SoundManager::PlayTornadoSound();    // no clip: nothing
  // Only the kick and the coin have clips, so four requests give two voices.
  EXPECT_EQ(Audio().PlayingCount(), 2);
  manager->hitSound = {Clip("hit", 0.2f), 1};
  manager->fallSound = {Clip("fall", 0.2f), 1};
  manager->winSound = {Clip("win", 0.2f), 1};
  manager->loseSound = {Clip("lose", 0.2f), 1};
  manager->buttonClick = {Clip("click", 0.2f), 1};
  SoundManager::PlayHitSound();
  SoundManager::PlayHitSound();  // every hit is heard, not only the first
  SoundManager::PlayFallSound();
  manager->OnLevelWin();
  manager->OnLevelLose();
  manager->OnButtonClick();
  // Two voices from before plus two hits, a fall, a win, a loss and a click make eight; no frame
  // has run in between, so none has ended.
  EXPECT_EQ(Audio().PlayingCount(), 8);
  RunFor(0.5);
  Frame();
  Engine::VoiceId voice = manager->PlayOneSound_Fx(&manager->kickSounds[0], false);
  // The gain is handed to the voice at the end of a frame, so it can be read only after this one.
  Frame();
  EXPECT_FLOAT_EQ(Audio().VoiceGain(voice), 0.5f);
  RunFor(0.5);
  EXPECT_EQ(Audio().PlayingCount(), 0) << "one-shots end";
}

TEST_F(SoundManagerTest, CleanStopsThePlayersPreviousOneShotOnly) {
  // Five seconds long, and no frame runs in this test, so a voice that stops was stopped by the
  // clean flag and did not just end.
  SoundClip click{Clip("click", 5), 1};
  Engine::VoiceId fx = manager->PlayOneSound_Fx(&click, false);
  Engine::VoiceId menu1 = manager->PlayOneSound_Menu(&click, false);
  // The flag is true here, which ends menu1 but must leave the effects player's voice alone.
  Engine::VoiceId menu2 = manager->PlayOneSound_Menu(&click, true);
  EXPECT_FALSE(Audio().IsPlaying(menu1));
  EXPECT_TRUE(Audio().IsPlaying(menu2));
  EXPECT_TRUE(Audio().IsPlaying(fx));
  EXPECT_EQ(manager->PlayOneSound_Fx(nullptr, true), 0u);
  EXPECT_FALSE(Audio().IsPlaying(fx)) << "clean stops even when nothing new plays";
}

TEST_F(SoundManagerTest, RequestsWithoutAManagerStaySilentWithOneWarning) {
  W().Destroy(manager->GetGameObject());
  Frame();
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  SoundManager::PlayKickSound();
  SoundManager::PlayImpactSound();
  EXPECT_EQ(Audio().PlayingCount(), 0);
  int warnings = 0;
  // Two different requests were made, so a count of one shows that they share a single warning.
  for (const auto& e : W().Log().Entries())
    if (e.text.find("no SoundManager") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(SoundManagerTest, OpenMenuWithoutSongsWarnsAndPlaysNothing) {
  manager->OnOpenMenu();
  // Runs past the 3 s point where a music change would switch clips, so a late start would be
  // noticed too.
  RunFor(4);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_TRUE(W().Log().Contains("no menu songs"));
}

}  // namespace
