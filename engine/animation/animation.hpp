#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_pose.hpp"
#include "engine/core/component.hpp"

namespace Engine {

class AnimationClip;

/// A clip as the player knows it: its name there and its configured speed.
struct AnimationClipEntry {
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Empty takes the clip's own name.
  std::string name;
  AnimationClip* clip = nullptr;  ///< An asset; entries without one are skipped.
  float speed = 1;                ///< The configured speed (see `AnimationState::ConfiguredSpeed`).
};

/// Playback of one clip of a player: speed, time and whether it plays. Set speed or time
/// before `Play` and they hold.
class AnimationState {
 public:
  /// The clip's name in its player.
  const std::string& Name() const { return name_; }
  /// The clip played.
  const AnimationClip& Clip() const { return *clip_; }
  /// Negative plays backwards; playing backwards from time 0 starts at the end.
  float speed = 1;
  /// The speed the player was configured with.
  float ConfiguredSpeed() const { return configuredSpeed_; }
  /// Seconds from the clip's start.
  float Time() const { return static_cast<float>(time_); }
  /// Moves playback to `seconds`; playing from there includes that point (its events fire).
  void SetTime(float seconds);
  /// Time over length.
  float NormalizedTime() const;
  /// `SetTime` as a fraction of the length.
  void SetNormalizedTime(float normalized);
  /// The clip's length in seconds.
  float Length() const;
  /// Between `Play` and the end (or `Stop`).
  bool IsPlaying() const { return playing_; }

 private:
  friend class Animation;
  std::string name_;
  const AnimationClip* clip_ = nullptr;
  float configuredSpeed_ = 1;
  double time_ = 0;
  bool fresh_ = true;
  bool playing_ = false;
};

/// The simple clip player: named clips, one of them the default, played one at a time on the
/// object's descendants with the clips' events. A clip that does not loop stops at its end
/// (forwards: the end pose stays and time goes back to 0) or at 0 (backwards).
class Animation : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The default clip; joins `clips` if it is not there.
  AnimationClip* clip = nullptr;
  /// The clips by name, in content order.
  std::vector<AnimationClipEntry> clips;
  /// Plays the default clip whenever the component is enabled.
  bool playAutomatically = true;

  /// Disabled, nothing plays (playing clips stop).
  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
  /// Plays the default clip; false when there is none.
  bool Play();
  /// Plays the clip named `name` from its current time and stops the others; an already
  /// playing clip goes on. Throws std::invalid_argument for an unknown name.
  void Play(std::string_view name);
  /// Stops every clip (or the one named: unknown throws std::invalid_argument) and rewinds
  /// it; the pose stays.
  void Stop();
  void Stop(std::string_view name);
  /// Whether any clip (or the one named; false for an unknown name) plays.
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  /// The state of a clip by name, or nullptr.
  AnimationState* GetState(std::string_view name);
  /// The state of a clip by name; throws std::invalid_argument for an unknown name.
  AnimationState& operator[](std::string_view name);
  /// Name of the default clip, or "" without one.
  std::string DefaultClipName() const;
  /// Adds a clip under `name` (empty: the clip's name) at run time.
  void AddClip(AnimationClip& clip, std::string name = {}, float speed = 1);
  /// Number of named clips.
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  /// One animation step of `dt` game seconds; called by the animation system.
  void Tick(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BuildStates();
  void Step(AnimationState& state, float dt);
  AnimationState* Make(const AnimationClip& clip, std::string name, float speed);

  std::vector<std::unique_ptr<AnimationState>> states_;
  AnimationPose pose_;
  std::vector<const AnimationEvent*> pending_;
  bool built_ = false;
  size_t syncedCount_ = 0;
  const AnimationClip* syncedDefault_ = nullptr;
};

/// The name a player gives `clip` when its entry has none: the clip's name, else the stem of its
/// content path.
std::string ClipDisplayName(const AnimationClip& clip);

}  // namespace Engine
