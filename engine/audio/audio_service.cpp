/*
 * Keeps one record per started sound and pairs it with the backend's voice by id. A record stores
 * where the volume comes from, not the result, so gains are worked out anew from the live source,
 * mixer and switches. Starting a sound fills the record, computes its gain, asks the backend for a
 * voice and stores the record only if an id comes back. At the end of a frame gains are refreshed,
 * voices without their source are stopped, and records of finished voices are dropped.
 */
#include "engine/audio/audio_service.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/core/transform.hpp"

namespace Engine {

// Starting on the null backend means backend_ is never null, so playing and stopping work before a
// device is opened.
AudioService::AudioService(World& world)
    : world_(world),
      backend_(std::make_unique<NullAudioBackend>()),
      contentRoot_(std::string(TK_SOURCE_DIR) + "/content") {}

AudioService::~AudioService() {
  backend_->StopAll();
  voices_.clear();
}

bool AudioService::OpenDevice() {
  if (backend_->IsDevice()) return true;
  std::string error;
  std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(error);
  if (!device) {
    world_.Log().Warning("audio: " + error + "; playing silently");
    return false;
  }
  bool paused = backend_->Paused();
  backend_->StopAll();
  // These ids were handed out by the old backend and mean nothing to the new one, so the records
  // must go before the swap.
  voices_.clear();
  device->SetPaused(paused);
  world_.Log().Info("audio: " + device->DriverName() + ", " + std::to_string(device->Frequency()) +
                    " Hz, " + std::to_string(device->DeviceChannels()) + " channels");
  backend_ = std::move(device);
  return true;
}

AudioClip* AudioService::LoadClip(std::string_view contentPath) {
  std::string path(contentPath);
  // The store is asked first, so a clip already held under this path is returned without touching
  // the disk.
  if (Asset* known = world_.Assets().Find(path)) {
    if (auto* clip = dynamic_cast<AudioClip*>(known)) return clip;
    world_.Log().Error("sound \"" + path + "\": that content path is already a " + known->Name() +
                       ", not a clip");
    return nullptr;
  }
  if (!IsContentRelativePath(path)) {
    world_.Log().Error("sound \"" + path +
                       "\": the path must be relative and stay inside the content folder");
    return nullptr;
  }
  PcmData pcm;
  std::string error;
  if (!LoadWavFile(contentRoot_ + "/" + path, pcm, error)) {
    world_.Log().Error("sound \"" + path + "\" (in " + contentRoot_ + "): " + error);
    return nullptr;
  }
  pcm.file = path;
  std::unique_ptr<AudioClip> clip = AudioClip::FromPcm(std::move(pcm));
  size_t slash = path.find_last_of('/');
  // The asset's name is the last path part: "sounds/kick_1.wav" becomes "kick_1.wav".
  clip->SetName(slash == std::string::npos ? path : path.substr(slash + 1));
  return static_cast<AudioClip*>(&world_.Assets().Add(std::move(clip), path));
}

VoiceId AudioService::PlayOneShot(const AudioClip* clip, float volume, const AudioMixer* mixer,
                                  std::string_view group) {
  if (!clip) return 0;
  Voice v;
  v.volume = volume;
  v.mixer = mixer;
  v.group = std::string(group);
  // The record is filled before this call because GainOf reads it; the sound then begins at its
  // proper level instead of being corrected at the frame's end.
  VoiceId id = backend_->Start(*clip, GainOf(v), false, VoiceKind::OneShot);
  if (!id) return 0;
  v.id = id;
  voices_.push_back(std::move(v));
  return id;
}

VoiceId AudioService::StartForSource(AudioSource& source, const AudioClip& clip, float volumeScale,
                                     bool loop, VoiceKind kind) {
  Voice v;
  v.source = &source;
  // Tells a voice whose source has since gone from one that never had a source; the empty
  // reference alone looks the same in both cases.
  v.fromSource = true;
  v.volume = volumeScale;
  VoiceId id = backend_->Start(clip, GainOf(v), loop, kind);
  if (!id) {
    // An empty clip failing to start says nothing about channels, so it stays quiet. The flag is
    // never reset, which limits the warning to once per service.
    if (!clip.Empty() && !warnedNoChannel_) {
      warnedNoChannel_ = true;
      world_.Log().Warning("audio: no free channel for " + source.GetTransform().Path() + " (" +
                           std::to_string(AudioBackend::kSourceChannels) +
                           " sources may play at once)");
    }
    return 0;
  }
  v.id = id;
  voices_.push_back(std::move(v));
  return id;
}

void AudioService::Stop(VoiceId voice) {
  backend_->Stop(voice);
  DropEnded();
}

void AudioService::StopSource(const AudioSource& source) {
  // Only stops voices here; erasing records inside the loop would invalidate its iterator, so
  // DropEnded sweeps them afterwards.
  for (Voice& v : voices_)
    if (v.fromSource && v.source.Get() == &source) backend_->Stop(v.id);
  DropEnded();
}

// Reads a source's present output group, so rerouting a playing source can move it between the two
// switches. A voice without a mixer counts as sound.
bool AudioService::IsMusic(const Voice& v) const {
  if (v.fromSource) {
    const AudioSource* source = v.source.Get();
    const AudioMixer* mixer = source ? source->outputAudioMixerGroup.mixer : nullptr;
    return mixer && mixer->IsUnder(source->outputAudioMixerGroup.group, kMusicGroup);
  }
  const AudioMixer* mixer = v.mixer.Get();
  return mixer && mixer->IsUnder(v.group, kMusicGroup);
}

// Example: voice volume 0.5, source volume 0.8 and a group at -6 dB give 0.5 × 0.8 × 0.501, about
// 0.2. A lost source gives 0, while a lost mixer on a sourceless voice merely leaves out the group
// factor.
float AudioService::GainOf(const Voice& v) const {
  float gain = std::isfinite(v.volume) ? std::clamp(v.volume, 0.0f, 1.0f) : 0.0f;
  if (!(IsMusic(v) ? musicOn_ : soundOn_)) return 0.0f;
  if (v.fromSource) {
    const AudioSource* source = v.source.Get();
    return source ? gain * source->EffectiveVolume() * source->GroupGain() : 0.0f;
  }
  if (const AudioMixer* mixer = v.mixer.Get()) gain *= mixer->GroupGain(v.group);
  return gain;
}

void AudioService::SetSoundEnabled(bool on) {
  soundOn_ = on;
  ApplyGains();
}

void AudioService::SetMusicEnabled(bool on) {
  musicOn_ = on;
  ApplyGains();
}

void AudioService::ApplyGains() {
  // Voices whose source has gone are passed over here; EndOfFrame stops them.
  for (Voice& v : voices_)
    if (!v.fromSource || v.source) backend_->SetGain(v.id, GainOf(v));
}

float AudioService::TakeLimiterReductionDecibels() {
  auto* device = dynamic_cast<SdlAudioBackend*>(backend_.get());
  return device ? device->TakeLimiterReductionDecibels() : 0.0f;
}

void AudioService::DropEnded() {
  std::erase_if(voices_, [this](const Voice& v) { return !backend_->IsPlaying(v.id); });
}

void AudioService::FrameBegin() {
  // Unscaled time keeps sound lengths in real seconds when game time is slowed or stopped.
  backend_->Advance(world_.Time().unscaledDeltaTime());
}

void AudioService::EndOfFrame() {
  for (Voice& v : voices_) {
    if (v.fromSource && !v.source)
      backend_->Stop(v.id);
    else
      backend_->SetGain(v.id, GainOf(v));
  }
  // Runs last so that voices stopped just above lose their records in the same frame.
  DropEnded();
}

}  // namespace Engine
