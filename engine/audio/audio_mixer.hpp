#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.hpp"

namespace Engine {

/// A mixing bus. Its gain multiplies its parent's, up to the root ("Master").
struct AudioMixerGroup {
  /// Registers the type and its content fields.
  static void RegisterType();
  std::string name;
  std::string parent;  ///< Empty for the root.
  float volume = 0;    ///< Decibels: 0 is full, -80 silent.
};

/// A named handle on a group's volume, for code and content ("MusicVol").
struct AudioMixerParameter {
  /// Registers the type and its content fields.
  static void RegisterType();
  std::string name;
  std::string group;
};

/// An audio mixer asset: groups in a tree and parameters exposed by name, in decibels.
/// Made in code it holds "Master" with "Music" and "Sfx" under it, and exposes "MasterVol",
/// "MusicVol" and "SfxVol"; content may give its own groups and parameters.
class AudioMixer : public Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  static constexpr float kMinDecibels = -80;  ///< At or below: silent.
  static constexpr float kMaxDecibels = 20;

  AudioMixer();

  /// Sets an exposed parameter in decibels, clamped to -80..20. False (and no change) for an
  /// unknown name or a value that is not finite.
  bool SetFloat(std::string_view name, float decibels);
  /// The parameter's value in decibels; false for an unknown name.
  bool GetFloat(std::string_view name, float& decibels) const;

  const AudioMixerGroup* FindGroup(std::string_view name) const;
  /// Linear gain of `group` with all its parents; an unknown group counts as the root.
  float GroupGain(std::string_view group) const;
  /// True when `group` is `ancestor` or lies below it.
  bool IsUnder(std::string_view group, std::string_view ancestor) const;
  const std::vector<AudioMixerGroup>& Groups() const { return groups_; }
  const std::vector<AudioMixerParameter>& Parameters() const { return parameters_; }
  /// The first group without a parent.
  const AudioMixerGroup* Root() const;

  /// 10^(dB/20), and exactly 0 at or below -80 dB.
  static float DecibelsToGain(float decibels);
  /// Problems with the tree or the parameters, one line each; empty when sound.
  std::vector<std::string> Problems() const;

 private:
  AudioMixerGroup* FindGroupMutable(std::string_view name);
  std::vector<AudioMixerGroup> groups_;
  std::vector<AudioMixerParameter> parameters_;
};

}  // namespace Engine
