#pragma once
#include <string>
#include <vector>

#include "engine/core/asset.hpp"

namespace Engine {

class AnimationClip;
class Validation;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A named value the state machine reads; game code sets it through the animator.
struct AnimatorParameter {
  /// Registers the type and its content fields.
  static void RegisterType();
  std::string name;
  /// "kind" in content.
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;    ///< Start value of a float.
  int defaultInt = 0;        ///< Start value of an int.
  bool defaultBool = false;  ///< Start value of a bool (triggers start cleared).
};

/// `If`: a bool is true or a trigger is set; `IfNot`: a bool is false. `Greater`, `Less`:
/// float or int against the threshold; `Equals`, `NotEqual`: int only.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  /// Registers the type and its content fields.
  static void RegisterType();
  std::string parameter;  ///< A parameter of the controller by name.
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

/// A move to `destination` when every condition holds (and, with `hasExitTime`, once the
/// source state's normalised time reaches `exitTime`: below 1 at that fraction of each loop,
/// from 1 on whenever it is past). The pose cross-fades over `duration` seconds; the
/// destination starts at normalised time `offset`. Triggers in the conditions are consumed.
struct AnimatorTransition {
  /// Registers the type and its content fields.
  static void RegisterType();
  std::string destination;  ///< A state of the controller by name.
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0.1f;
  float offset = 0;
  /// For transitions from any state: may restart the state that is already playing.
  bool canTransitionToSelf = true;
};

/// One clip of a 1-D blend tree, placed at `threshold` on the tree's parameter.
struct BlendTreeChild {
  /// Registers the type and its content fields.
  static void RegisterType();
  AnimationClip* clip = nullptr;
  float threshold = 0;
  /// Playback speed of this clip relative to the state.
  float timeScale = 1;
};

/// Blends its children by a float parameter: the two children around the value share the
/// weight linearly; values outside the thresholds are clamped to the ends.
struct BlendTree {
  /// Registers the type and its content fields.
  static void RegisterType();
  std::string parameter;
  /// In increasing threshold order.
  std::vector<BlendTreeChild> children;
};

/// A state plays `clip`, or `blendTree` when that has children (exactly one of the two).
struct AnimatorState {
  /// Registers the type and its content fields.
  static void RegisterType();
  std::string name;  ///< Unique within the controller.
  AnimationClip* clip = nullptr;
  BlendTree blendTree;
  float speed = 1;  ///< Playback speed of this state, times the animator's.
  /// Checked in order after the transitions from any state.
  std::vector<AnimatorTransition> transitions;
};

/// A state machine for `Animator`: parameters with defaults, states and transitions. A data
/// asset shared by every animator that plays it; one layer, named `layerName`.
class AnimatorController : public Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  std::vector<AnimatorParameter> parameters;
  /// Names unique; at least one.
  std::vector<AnimatorState> states;
  /// The state every start and restart begins in; empty for the first state.
  std::string entryState;
  /// Checked before the current state's own transitions, in order.
  std::vector<AnimatorTransition> anyStateTransitions;
  /// First part of the states' full paths ("Base Layer.Run").
  std::string layerName = "Base Layer";

  /// The state named `name`, or nullptr.
  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;
  /// Reports names that do not resolve, conditions that do not suit their parameter's type,
  /// transitions that could never wait (no condition, no exit time), states without motion
  /// and bad numbers, naming the field.
  void Check(const Validation& validation) const;
};

}  // namespace Engine
