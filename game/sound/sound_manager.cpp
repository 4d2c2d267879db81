/*
 * Turns requests for a kind of sound into one-shot voices, and runs the music change on a single
 * source. A static request looks up the scene's manager, picks a clip and hands it to the effect
 * player; menu clicks go through a second player with its own last voice, so stopping one's voice
 * leaves the other's alone. Music runs through one sequence at a time, and the setting acts on the
 * mixer's music level, not on the source's volume, so it does not disturb a running fade.
 */
#include "game/sound/sound_manager.hpp"

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"
#include "framework/utilities/singleton_slot.hpp"

namespace {

/// Per world: whether a request without a manager was reported already.
class MissingManagerNote final : public Engine::WorldService {
 public:
  explicit MissingManagerNote(Engine::World&) {}
  bool reported = false;
};

}  // namespace

SoundManager* SoundManager::Instance() {
  auto& slot = Orvessa::Internal::Utilities::SingletonSlot<SoundManager>::Current();
  // An empty reference, as before the first search or when none was found, leads to a new search,
  // so a manager that appears later is still picked up.
  if (SoundManager* instance = slot.m_instance.Get()) return instance;
  slot.m_instance = Engine::World::Current().FindFirstActive<SoundManager>();
  return slot.m_instance.Get();
}

SoundManager* SoundManager::ForRequest(std::string_view what) {
  if (SoundManager* manager = Instance()) return manager;
  Engine::World& world = Engine::World::Current();
  MissingManagerNote& note = world.Get<MissingManagerNote>();
  // One flag for all request kinds: after a silent kick, a silent coin logs nothing more in this
  // world.
  if (!note.reported) {
    note.reported = true;
    world.Log().Warning("SoundManager::" + std::string(what) +
                        ": the scene has no SoundManager; effects stay silent");
  }
  return nullptr;
}

void SoundManager::Init(int soundConfig) {
  Settings_Sound = soundConfig;
}

void SoundManager::UpdateSetting(int setting) {
  Settings_Sound = setting;
  UpdateMusicVolumeMenu();
}

void SoundManager::UpdateMusicVolumeMenu() {
  // Only 2 mutes: 0, 1 and any other setting give 0 dB. Without a mixer the setting is stored but
  // changes no level.
  if (soundMixer)
    soundMixer->SetFloat(kMusicVolume, Settings_Sound == 2 ? kMutedDecibels : kFullDecibels);
}

void SoundManager::OnOpenMenu() {
  if (menuMusic.empty()) {
    GetWorld().Log().Warning("SoundManager::OnOpenMenu on " + GetTransform().Path() +
                             ": no menu songs");
    return;
  }
  // With three songs the index is 0, 1 or 2; the empty list was turned away above because it
  // leaves nothing to draw.
  int index = GetWorld().Random().Range(0, static_cast<int>(menuMusic.size()));
  PlayMusic(menuMusic[static_cast<size_t>(index)]);
}

void SoundManager::PlayMusic(SoundClip song) {
  // Killed before anything else, even when there is no source: a change stopped within its first 3
  // s never reaches its switch, so the song it was bringing does not start over the new one.
  musicSourceSeq.Kill();
  Engine::AudioSource* source = musicAudioSource.Get();
  if (!source) return;
  // The steps run seconds later, so they hold a reference and test it each time, in case the
  // source is gone by then.
  Engine::Ref<Engine::AudioSource> ref(source);
  auto get = [ref] { return ref ? ref->volume : 0.0f; };
  auto set = [ref](float v) {
    if (ref) ref->volume = v;
  };
  musicSourceSeq = Engine::MakeSequence(*this);
  musicSourceSeq.Insert(0, Engine::TweenFloat(*this, get, set, 0.0f, kFadeOutSeconds, source));
  // Only the clip is copied into the callback, since `song` ends with this call. The source has
  // faded to volume 0 here, so the new song plays unheard from 3 s until the fade-in begins at 4
  // s.
  musicSourceSeq.InsertCallback(kFadeOutSeconds, [ref, clip = song.Clip] {
    if (!ref) return;
    ref->Stop();
    ref->clip = clip;
    ref->Play();
  });
  musicSourceSeq.Insert(kFadeInStart,
                        Engine::TweenFloat(*this, get, set, song.Volume, kFadeInSeconds, source));
}

const SoundClip* SoundManager::GetRandom(const std::vector<SoundClip>* list) {
  if (!list || list->empty()) return nullptr;
  int index = Engine::World::Current().Random().Range(0, static_cast<int>(list->size()));
  return &(*list)[static_cast<size_t>(index)];
}

Engine::VoiceId SoundManager::PlayOneShot(const SoundClip* sound, bool clean,
                                          Engine::VoiceId& last) {
  Engine::AudioService& audio = GetWorld().Get<Engine::AudioService>();
  // Comes before the check for a clip, so a clean request with nothing to play still silences this
  // player's last voice.
  if (clean && last != 0) audio.Stop(last);
  if (!sound || !sound->Clip) return 0;
  Engine::VoiceId voice = audio.PlayOneShot(sound->Clip, sound->Volume, soundMixer, kFxGroup);
  // A failed start keeps the earlier voice as the one a later clean request stops.
  if (voice != 0) last = voice;
  return voice;
}

Engine::VoiceId SoundManager::PlayOneSound_Fx(const SoundClip* sound, bool clean) {
  return PlayOneShot(sound, clean, lastFx_);
}

Engine::VoiceId SoundManager::PlayOneSound_Menu(const SoundClip* sound, bool clean) {
  return PlayOneShot(sound, clean, lastMenu_);
}

// Not clean, so kicks in quick succession may overlap. An empty list gives a null clip, which the
// player takes as nothing to play.
void SoundManager::PlayKickSound() {
  if (SoundManager* m = ForRequest("PlayKickSound"))
    m->PlayOneSound_Fx(GetRandom(&m->kickSounds), false);
}

void SoundManager::PlayFarKickSound() {
  if (SoundManager* m = ForRequest("PlayFarKickSound"))
    m->PlayOneSound_Fx(GetRandom(&m->farKickSounds), false);
}

void SoundManager::PlayTornadoSound() {
  if (SoundManager* m = ForRequest("PlayTornadoSound")) m->PlayOneSound_Fx(&m->tornadoSound, false);
}

void SoundManager::PlayImpactSound() {
  if (SoundManager* m = ForRequest("PlayImpactSound"))
    m->PlayOneSound_Fx(GetRandom(&m->impactSounds), false);
}

void SoundManager::PlayExplosionSound() {
  if (SoundManager* m = ForRequest("PlayExplosionSound"))
    m->PlayOneSound_Fx(GetRandom(&m->explosionSounds), false);
}

void SoundManager::PlayCrumbleSound() {
  if (SoundManager* m = ForRequest("PlayCrumbleSound"))
    m->PlayOneSound_Fx(GetRandom(&m->crumbleSounds), false);
}

void SoundManager::PlayCoinCollect() {
  if (SoundManager* m = ForRequest("PlayCoinCollect")) m->PlayOneSound_Fx(&m->coinSound, false);
}

void SoundManager::PlayHitSound() {
  if (SoundManager* m = ForRequest("PlayHitSound")) m->PlayOneSound_Fx(&m->hitSound, false);
}

void SoundManager::PlayFallSound() {
  if (SoundManager* m = ForRequest("PlayFallSound")) m->PlayOneSound_Fx(&m->fallSound, false);
}

// Clean, so a second quick press cuts the first click instead of sounding over it.
void SoundManager::OnButtonClick() {
  PlayOneSound_Menu(&buttonClick, true);
}

// On the effect player: a button's click must not cut the jingle short.
void SoundManager::OnLevelWin() {
  PlayOneSound_Fx(&winSound, false);
}

// Also on the effect player, whose last voice a button's click does not stop.
void SoundManager::OnLevelLose() {
  PlayOneSound_Fx(&loseSound, false);
}

void SoundClip::RegisterType() {
  Engine::Register<SoundClip>::Struct().TK_FIELD(&SoundClip::Clip).TK_FIELD(&SoundClip::Volume);
}

void SoundManager::RegisterType() {
  using Engine::Register;
  // The manager's fields are built from `SoundClip`, so it is registered first.
  SoundClip::RegisterType();
  Register<SoundManager>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&SoundManager::soundMixer)
      .TK_FIELD(&SoundManager::fxAudioSource)
      .TK_FIELD(&SoundManager::menuAudioSource)
      .TK_FIELD(&SoundManager::buttonClick)
      .TK_FIELD(&SoundManager::xpSound)
      .TK_FIELD(&SoundManager::coinSound)
      .TK_FIELD(&SoundManager::musicAudioSource)
      .TK_FIELD(&SoundManager::menuMusic)
      .TK_FIELD(&SoundManager::gameMusic)
      .TK_FIELD(&SoundManager::kickSounds)
      .TK_FIELD(&SoundManager::farKickSounds)
      .TK_FIELD(&SoundManager::impactSounds)
      .TK_FIELD(&SoundManager::explosionSounds)
      .TK_FIELD(&SoundManager::crumbleSounds)
      .TK_FIELD(&SoundManager::tornadoSound)
      .TK_FIELD(&SoundManager::hitSound)
      .TK_FIELD(&SoundManager::fallSound)
      .TK_FIELD(&SoundManager::loseSound)
      .TK_FIELD(&SoundManager::winSound)
      .TK_FIELD(&SoundManager::Settings_Sound)
      .Method("Init", &SoundManager::Init)
      .Method("UpdateSetting", &SoundManager::UpdateSetting)
      .Method("OnOpenMenu", &SoundManager::OnOpenMenu)
      .Method("OnButtonClick", &SoundManager::OnButtonClick)
      .Method("OnLevelWin", &SoundManager::OnLevelWin)
      .Method("OnLevelLose", &SoundManager::OnLevelLose)
      .Method("OnBeginReceivedCoins", &SoundManager::OnBeginReceivedCoins)
      .Method("PlayIncrementSound", &SoundManager::PlayIncrementSound)
      .Validate([](const SoundManager& m, const Engine::Validation& v) {
        float level = 0;
        // Only whether the parameter exists matters; the level read is thrown away.
        if (m.soundMixer && !m.soundMixer->GetFloat(kMusicVolume, level))
          v.Error("soundMixer", "the mixer does not expose \"MusicVol\"");
        // Menu songs without a source would make `PlayMusic` return without playing.
        if (!m.menuMusic.empty() && !m.musicAudioSource)
          v.Error("musicAudioSource", "is required to play the menu songs");
        auto checkVolume = [&v](const char* field, const SoundClip& clip) {
          if (clip.Volume < 0 || clip.Volume > 1) v.Error(field, "Volume must be within 0..1");
        };
        auto checkList = [&](const char* field, const std::vector<SoundClip>& list) {
          // A bad entry is reported under its list's name, without its position.
          for (const SoundClip& clip : list) checkVolume(field, clip);
        };
        checkVolume("buttonClick", m.buttonClick);
        checkVolume("xpSound", m.xpSound);
        checkVolume("coinSound", m.coinSound);
        checkVolume("tornadoSound", m.tornadoSound);
        checkVolume("hitSound", m.hitSound);
        checkVolume("fallSound", m.fallSound);
        checkVolume("loseSound", m.loseSound);
        checkVolume("winSound", m.winSound);
        checkList("menuMusic", m.menuMusic);
        checkList("gameMusic", m.gameMusic);
        checkList("kickSounds", m.kickSounds);
        checkList("farKickSounds", m.farKickSounds);
        checkList("impactSounds", m.impactSounds);
        checkList("explosionSounds", m.explosionSounds);
        checkList("crumbleSounds", m.crumbleSounds);
      });
}
