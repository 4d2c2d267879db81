#pragma once
#include <array>
#include <cstddef>

#include "engine/audio/audio_backend.hpp"

namespace Engine {

/// Plays nothing but keeps the state a device would: a sound plays for its clip's length in
/// real time (the frames' unscaled seconds), loops forever, and holds still while paused.
/// Used headless, in tests, and when no device opens.
class NullAudioBackend final : public AudioBackend {
 public:
  bool IsDevice() const override { return false; }
  void Advance(double realSeconds) override;
  /// Seconds the voice on `channel` has played; for tests.
  double Elapsed(int channel) const { return voices_[static_cast<size_t>(channel)].elapsed; }

 protected:
  bool StartOn(int channel, const AudioClip& clip, float gain, bool loop) override;
  void StopOn(int channel) override { voices_[static_cast<size_t>(channel)].active = false; }
  bool PlayingOn(int channel) const override {
    return voices_[static_cast<size_t>(channel)].active;
  }
  void GainOn(int, float) override {}
  void PauseAll(bool) override {}

 private:
  struct Voice {
    bool active = false;
    bool loop = false;
    double length = 0;
    double elapsed = 0;
  };
  std::array<Voice, kChannels> voices_{};
};

}  // namespace Engine
