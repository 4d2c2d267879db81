#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_pose.hpp"
#include "engine/animation/animator_state_machine.hpp"
#include "engine/animation/two_bone_ik.hpp"
#include "engine/core/component.hpp"

namespace Engine {

class AnimatorController;

/// The ends of the limbs an animator's inverse kinematics can place.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
/// The middle joints the hints bend.
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

/// Plays an `AnimatorController` on its object: parameters set by game code drive the state
/// machine, whose clips pose the object's descendants (local transforms; physics reads animated
/// bones as kinematic targets). Each frame, in the animation step: the state machine advances,
/// the pose and the clips' parameter curves are written, clip events call their methods, then
/// `OnAnimatorIK(0)` runs on the object's behaviours and the limbs are solved.
///
/// Enabling it or activating its object again restarts it from the entry state with default
/// parameter values; while disabled nothing is written and the pose stays.
class Animator : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The parameter id of `name`. Compute it once and keep it (ids are stable across runs).
  static int StringToHash(std::string_view name);

  /// Playback speed multiplier of the state machine and its cross-fades; 1 is normal.
  float speed = 1;
  /// Bones of the limbs for inverse kinematics; a limb missing one is left alone.
  Ref<Transform> leftUpperArm, leftLowerArm, leftHand;
  Ref<Transform> rightUpperArm, rightLowerArm, rightHand;
  Ref<Transform> leftUpperLeg, leftLowerLeg, leftFoot;
  Ref<Transform> rightUpperLeg, rightLowerLeg, rightFoot;

  /// Disabled, it writes nothing; enabled again, it restarts (see above).
  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
  /// The controller played (an asset), or nullptr.
  AnimatorController* Controller() const { return controller_; }
  /// Switches to `controller` (may be null): parameters take its defaults, clips are bound
  /// again, playback starts at its entry state. Before the first activation parameters can be
  /// set and read already; they hold into the first activation.
  void SetController(AnimatorController* controller);

  /// Parameters by id or by name. An unknown id or a type mismatch logs a warning once per id
  /// and does nothing (getters give 0 or false). A float driven by a clip curve is overwritten
  /// at the next animation step.
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  /// Also reads whether a trigger is set.
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  /// Sets a trigger; it stays set until a transition that tests it is taken.
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  /// Clears a trigger that no transition took.
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  /// Whether the controller declares a parameter with this id.
  bool HasParameter(int id) const { return Find(id) >= 0; }

  /// Layer 0 only (the one layer there is); other layers read as empty.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// True while a cross-fade runs on the layer.
  bool IsInTransition(int layer) const;
  /// Jumps to a state by name or hash at `normalizedTime`, without a cross-fade. Unknown: a
  /// warning, nothing changes.
  void Play(std::string_view stateName, float normalizedTime = 0);
  void Play(int stateHash, float normalizedTime = 0);

  /// Inverse-kinematics goals, read by the solve that follows `OnAnimatorIK` and cleared after
  /// it: set them from `OnAnimatorIK` each frame. Weights are 0..1.
  void SetIKPosition(AvatarIKGoal goal, Vec3 position);
  void SetIKRotation(AvatarIKGoal goal, Quat rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  void SetIKHintPosition(AvatarIKHint hint, Vec3 position);
  void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
  /// The goal as last set.
  Vec3 GetIKPosition(AvatarIKGoal goal) const { return goals_[Index(goal)].position; }
  Quat GetIKRotation(AvatarIKGoal goal) const { return goals_[Index(goal)].rotation; }

  /// One animation step of `dt` game seconds; called by the animation system.
  void Tick(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static size_t Index(AvatarIKGoal goal) { return static_cast<size_t>(goal); }
  static size_t Index(AvatarIKHint hint) { return static_cast<size_t>(hint); }
  int Find(int id) const;
  AnimatorParameterValue* Expect(int id, AnimatorParameterType type, const char* what);
  const AnimatorParameterValue* Expect(int id, AnimatorParameterType type, const char* what) const;
  void WarnOnce(int key, const std::string& text) const;
  void BuildParameters();
  void BuildPlayback();
  void ResetParameters();
  void WritePose();
  void FireEvents();
  void RunIK();

  AnimatorController* controller_ = nullptr;
  std::vector<AnimatorParameterValue> parameters_;
  AnimatorStateMachine machine_;
  AnimationPose pose_;
  bool built_ = false;
  bool parametersBuilt_ = false;
  bool parametersDirty_ = false;
  TwoBoneIKGoal goals_[4];
  std::vector<ClipSample> samples_;
  /// The object's behaviours, told of IK each tick; made again when its components change.
  std::vector<Ref<Behaviour>> ikReceivers_;
  uint64_t ikStamp_ = 0;  // the object's stamp is at least 1 once anything is attached
  std::vector<const AnimationEvent*> events_;
  mutable std::vector<int> warned_;
};

}  // namespace Engine
