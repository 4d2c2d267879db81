#pragma once

namespace Engine {
class AudioClip;
}

/// A clip with the volume it plays at.
struct SoundClip {
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The sound (an asset); none plays nothing.
  Engine::AudioClip* Clip = nullptr;
  /// Playback volume, 0..1.
  float Volume = 1;
};
