#pragma once
#include <string>
#include <vector>

#include "engine/animation/animator_controller.hpp"

namespace Engine {

class AnimationClip;

/// A parameter's value in one animator. Triggers keep their state in `boolValue`.
struct AnimatorParameterValue {
  int id = 0;
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float floatValue = 0;
  int intValue = 0;
  bool boolValue = false;
  /// A clip of the controller has a curve on it: the animator writes it every frame.
  bool curveDriven = false;
  float defaultFloat = 0;
};

/// The state a layer plays, as game code sees it.
struct AnimatorStateInfo {
  /// Hash of "<layer name>.<state name>"; 0 when nothing plays.
  int fullPathHash = 0;
  /// Hash of the state's name.
  int shortNameHash = 0;
  /// Playing time over the state's length; the integer part counts loops.
  float normalizedTime = 0;
  /// Seconds of one loop at speed 1.
  float length = 0;
  float speed = 1;
  bool loop = false;
  /// True when `name` is the state's name or its full path.
  bool IsName(std::string_view name) const;
};

/// A clip to sample this frame at `time` seconds with `weight`.
struct ClipSample {
  const AnimationClip* clip = nullptr;
  float time = 0;
  float weight = 0;
};

/// Playback of `clip` that moved from normalised time `from` to `to` this frame; its events
/// in between fire.
struct ClipWindow {
  const AnimationClip* clip = nullptr;
  double from = 0;
  double to = 0;
};

/// The controller's states and transitions, resolved once against an animator's parameters,
/// and the one layer's playback. When a transition starts, its destination becomes the
/// current state at once (its hash is what `Current` reports) while the source fades out.
/// A running cross-fade is not interrupted; transitions are checked again when it ends.
class AnimatorStateMachine {
 public:
  /// Resolves `controller` (may be null) against `parameters`. Broken entries (unknown names)
  /// are dropped, each described in `problems`.
  void Build(const AnimatorController* controller,
             const std::vector<AnimatorParameterValue>& parameters,
             std::vector<std::string>& problems);
  /// Back to the entry state at time 0, no cross-fade.
  void Restart();
  /// Jumps to the state with `stateHash` (full path or name) at `normalizedTime`; false when
  /// there is none.
  bool Play(int stateHash, float normalizedTime);
  /// Advances by `dt` seconds of animator time, ends a finished cross-fade and takes the first
  /// transition whose conditions hold (consuming its triggers).
  void Step(float dt, std::vector<AnimatorParameterValue>& parameters);
  /// The clips to sample for the pose now, with their weights.
  void Samples(const std::vector<AnimatorParameterValue>& parameters,
               std::vector<ClipSample>& out) const;
  /// The playback windows of the last `Step`, for events: one clip per state (in a blend tree
  /// the heaviest child).
  const std::vector<ClipWindow>& Windows() const { return windows_; }
  /// The current state (the destination, once a transition has started).
  AnimatorStateInfo Current(const std::vector<AnimatorParameterValue>& parameters) const;
  /// True while a source state fades out.
  bool InTransition() const { return fading_; }
  /// False without a controller or with an empty one: nothing plays.
  bool HasStates() const { return !states_.empty(); }
  /// Every clip the controller plays.
  std::vector<const AnimationClip*> Clips() const;

 private:
  struct Condition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
  };
  struct Transition {
    const AnimatorTransition* source = nullptr;
    int destination = -1;
    std::vector<Condition> conditions;
  };
  struct State {
    const AnimatorState* source = nullptr;
    int fullPathHash = 0;
    int shortNameHash = 0;
    int blendParameter = -1;
    std::vector<Transition> transitions;
  };
  struct Playhead {
    int state = -1;
    double time = 0;      ///< normalised
    double previous = 0;  ///< normalised, before the last step
    bool fresh = true;    ///< not stepped yet: its first window includes its start
  };
  struct Weighted {
    const AnimationClip* clip;
    float weight;
    float timeScale;
  };

  bool BuildTransition(const AnimatorTransition& t, const std::string& where, Transition& out,
                       const std::vector<AnimatorParameterValue>& parameters,
                       std::vector<std::string>& problems);
  void Motions(const State& s, const std::vector<AnimatorParameterValue>& parameters,
               std::vector<Weighted>& out) const;
  double Length(const State& s, const std::vector<AnimatorParameterValue>& parameters) const;
  void Advance(Playhead& p, float dt, const std::vector<AnimatorParameterValue>& parameters);
  const Transition* Find(const std::vector<AnimatorParameterValue>& parameters) const;
  bool Holds(const Transition& t, const std::vector<AnimatorParameterValue>& parameters) const;
  void Begin(const Transition& t, std::vector<AnimatorParameterValue>& parameters);
  float FadeWeight() const;

  const AnimatorController* controller_ = nullptr;
  std::vector<State> states_;
  std::vector<Transition> anyState_;
  int entry_ = -1;
  Playhead current_;
  Playhead fadingOut_;
  bool fading_ = false;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  std::vector<ClipWindow> windows_;
  mutable std::vector<Weighted> scratch_;
};

}  // namespace Engine
