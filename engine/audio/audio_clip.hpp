#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"

namespace Engine {

/// Decoded sound: interleaved signed 16-bit samples.
struct PcmData {
  std::vector<int16_t> samples;
  int channels = 1;       ///< 1 (mono) or 2 (stereo).
  int frequency = 22050;  ///< Sample frames per second.
  std::string file;       ///< Content path it came from; empty when made in code.
};

/// A sound asset: a WAV file under content/sounds, decoded once when loaded. Content names
/// it by its "file" (a content path); code loads one with `AudioService::LoadClip`.
class AudioClip : public Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  AudioClip() = default;
  /// A clip of interleaved samples made in code (tests, generated sounds).
  static std::unique_ptr<AudioClip> FromPcm(PcmData pcm);

  /// Replaces the sound; players started before keep what they had.
  void SetPcm(PcmData pcm);
  const PcmData& Pcm() const { return pcm_; }
  /// Duration in seconds.
  float Length() const;
  int Frequency() const { return pcm_.frequency; }
  int Channels() const { return pcm_.channels; }
  /// Sample frames (one sample per channel each).
  size_t Frames() const;
  bool Empty() const { return pcm_.samples.empty(); }
  /// Unique per sound data in this process; a changed sound gets a new one (device caches).
  uint64_t DataId() const { return dataId_; }

 private:
  PcmData pcm_;
  uint64_t dataId_ = NextDataId();
  static uint64_t NextDataId();
};

/// Decodes a WAV file (PCM, float or ADPCM, mono or stereo) into 16-bit samples at the file's
/// own rate. Returns false with a reason on a missing or unreadable file.
bool LoadWavFile(const std::string& path, PcmData& out, std::string& error);

/// True for a relative path that stays inside the content folder ("sounds/kick.wav").
bool IsContentRelativePath(const std::string& path);

}  // namespace Engine
