/*
 * Holds the samples of a sound and loads them from WAV files named in content. Reading a clip's
 * "file" field checks the path, picks the root folder and has LoadWavFile turn the data into
 * 16-bit samples. Clips can also be built from samples in memory through FromPcm and SetPcm.
 */
#include "engine/audio/audio_clip.hpp"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "engine/audio/audio_service.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/registration.hpp"

namespace Engine {

// Numbers start at 1 and come from an atomic counter, so clips made on different threads do not
// share one.
uint64_t AudioClip::NextDataId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

std::unique_ptr<AudioClip> AudioClip::FromPcm(PcmData pcm) {
  auto clip = std::make_unique<AudioClip>();
  clip->SetPcm(std::move(pcm));
  return clip;
}

void AudioClip::SetPcm(PcmData pcm) {
  pcm_ = std::move(pcm);
  // Frames and Length divide by these two, so neither may be 0.
  if (pcm_.channels < 1) pcm_.channels = 1;
  if (pcm_.frequency < 1) pcm_.frequency = 1;
  dataId_ = NextDataId();
}

size_t AudioClip::Frames() const {
  // An incomplete last frame is dropped: 5 stereo samples count as 2 frames.
  return pcm_.samples.size() / static_cast<size_t>(pcm_.channels);
}

float AudioClip::Length() const {
  return static_cast<float>(Frames()) / static_cast<float>(pcm_.frequency);
}

// Converts to signed 16-bit in the machine's byte order and keeps the file's channel count and
// rate. `out` is written only on success.
bool LoadWavFile(const std::string& path, PcmData& out, std::string& error) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) {
    error = SDL_GetError();
    return false;
  }
  if (wav.channels < 1 || wav.channels > 2) {
    SDL_FreeWAV(buffer);
    error = std::to_string(wav.channels) + " channels; only mono and stereo are played";
    return false;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels,
                        wav.freq) < 0) {
    SDL_FreeWAV(buffer);
    error = SDL_GetError();
    return false;
  }
  // SDL converts in place, so the buffer must have room for the largest stage: 1000 bytes of 8-bit
  // sound grow to 2000.
  std::vector<Uint8> work(static_cast<size_t>(length) *
                          static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return false;
  }
  // len_cvt is filled in by the conversion, so without one the original length counts.
  size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  out.channels = wav.channels;
  out.frequency = wav.freq;
  out.samples.resize(bytes / sizeof(int16_t));
  std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(int16_t));
  return true;
}

// Accepts paths like "sfx/kick.wav" and rejects a leading slash, backslashes, ".." parts and empty
// parts, as in "sfx//kick.wav".
bool IsContentRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // The <= allows one more round after a final slash, so "sfx/" is rejected for its empty last
  // part.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string_view part(path.data() + start, end - start);
    if (part == ".." || part.empty()) return false;
    start = end + 1;
  }
  return true;
}

/// The "file" field of a clip: reading it loads the sound, so errors name the content file
/// and field that asked for it.
template <>
struct FieldCodec<PcmData> {
  static bool Read(PcmData& out, const Json& j, LoadContext& ctx) {
    std::string file;
    if (!ReadValue(file, j, ctx)) return false;
    if (!IsContentRelativePath(file))
      return ctx.Error("sound path \"" + file +
                       "\" must be relative and stay inside the content folder");
    // Beside the content being loaded: a folder under --validate or --content-dir has its own.
    const std::filesystem::path& loading = ctx.GetWorld().Get<ContentLoader>().Root();
    std::string root =
        loading.empty() ? ctx.GetWorld().Get<AudioService>().ContentRoot() : loading.string();
    std::string error;
    PcmData pcm;
    if (!LoadWavFile(root + "/" + file, pcm, error))
      return ctx.Error("cannot load sound \"" + file + "\": " + error);
    // Keeps the path as written in the content, without the root. `out` is assigned only now, so a
    // failed load leaves it unchanged.
    pcm.file = file;
    out = std::move(pcm);
    return true;
  }
};

void AudioClip::RegisterType() {
  Register<AudioClip>::Asset().Field("file", &AudioClip::pcm_);
}

}  // namespace Engine
