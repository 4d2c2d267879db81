/*
 * Runs one animator's frame: a state machine is stepped with a parameter list, its clips are
 * blended into a pose, and then clip events and inverse kinematics run. Parameters are built
 * before playback, because the state machine and the pose refer to them by position in
 * `parameters_`. Enabling resets stale parameters, restarts the machine and joins the animation
 * system; disabling leaves it. Getters and setters share one checked lookup, which logs a misuse
 * once and carries on. Events and IK call game code that may disable or destroy the animator, so
 * `Tick` checks again after events.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/animation/animation_events.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace Engine {

namespace {

/// Names behind the ids handed out, for warnings only.
std::unordered_map<int, std::string>& HashNames() {
  // Built on first use, so hashing a name during static initialisation elsewhere is fine.
  static std::unordered_map<int, std::string> names;
  return names;
}

std::string Describe(int id) {
  auto it = HashNames().find(id);
  return it != HashNames().end() ? "\"" + it->second + "\"" : "with id " + std::to_string(id);
}

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "a float";
    case AnimatorParameterType::Int:
      return "an int";
    case AnimatorParameterType::Bool:
      return "a bool";
    case AnimatorParameterType::Trigger:
      return "a trigger";
  }
  return "?";
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: the same id on every platform and run.
  uint32_t hash = 2166136261u;
  for (char c : name) {
    // The cast to unsigned matters where `char` is signed: a byte above 127 would otherwise
    // sign-extend and change the id between platforms.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  // Ids can be negative: "a" hashes to 3826002220, which becomes -468965076. Don't treat a
  // negative id as invalid.
  int id = static_cast<int>(hash);
  auto& names = HashNames();
  // Bounds the memory spent on names. Past the limit ids still work, but a new one appears in
  // warnings as a number. If two names collide, `emplace` keeps the first.
  if (names.size() < 4096) names.emplace(id, std::string(name));
  return id;
}

// Parameters, states and events share this one key list, so an id that has warned once stays
// silent for its other uses too.
void Animator::WarnOnce(int key, const std::string& text) const {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  GetWorld().Log().Warning("Animator on " + GetTransform().Path() + ": " + text);
}

int Animator::Find(int id) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].id == id) return static_cast<int>(i);
  return -1;
}

// Shared check behind the parameter getters and setters: returns the entry, or null after a
// warning. The pointer goes stale when `BuildParameters` refills the list.
const AnimatorParameterValue* Animator::Expect(int id, AnimatorParameterType type,
                                               const char* what) const {
  int index = Find(id);
  if (index < 0) {
    WarnOnce(id, controller_ ? "no parameter " + Describe(id)
                             : std::string("no controller (") + what + " " + Describe(id) + ")");
    return nullptr;
  }
  const AnimatorParameterValue& p = parameters_[static_cast<size_t>(index)];
  // Only `GetBool` may look at a trigger. `SetBool` asks for the same type but is refused, so
  // triggers change through their own two setters.
  bool boolRead = type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger &&
                  std::string_view(what) == "GetBool";
  if (p.type != type && !boolRead) {
    WarnOnce(id, std::string(what) + ": parameter \"" + p.name + "\" is " + TypeName(p.type));
    return nullptr;
  }
  return &p;
}

AnimatorParameterValue* Animator::Expect(int id, AnimatorParameterType type, const char* what) {
  // `as_const` selects the const overload; without it this would call itself forever. Casting
  // const away is valid because the object here is not const.
  return const_cast<AnimatorParameterValue*>(std::as_const(*this).Expect(id, type, what));
}

void Animator::SetFloat(int id, float value) {
  if (auto* p = Expect(id, AnimatorParameterType::Float, "SetFloat")) p->floatValue = value;
}
float Animator::GetFloat(int id) const {
  const auto* p = Expect(id, AnimatorParameterType::Float, "GetFloat");
  return p ? p->floatValue : 0.0f;
}
void Animator::SetInteger(int id, int value) {
  if (auto* p = Expect(id, AnimatorParameterType::Int, "SetInteger")) p->intValue = value;
}
int Animator::GetInteger(int id) const {
  const auto* p = Expect(id, AnimatorParameterType::Int, "GetInteger");
  return p ? p->intValue : 0;
}
void Animator::SetBool(int id, bool value) {
  if (auto* p = Expect(id, AnimatorParameterType::Bool, "SetBool")) p->boolValue = value;
}
bool Animator::GetBool(int id) const {
  const auto* p = Expect(id, AnimatorParameterType::Bool, "GetBool");
  return p && p->boolValue;
}
void Animator::SetTrigger(int id) {
  if (auto* p = Expect(id, AnimatorParameterType::Trigger, "SetTrigger")) p->boolValue = true;
}
void Animator::ResetTrigger(int id) {
  if (auto* p = Expect(id, AnimatorParameterType::Trigger, "ResetTrigger")) p->boolValue = false;
}

void Animator::SetController(AnimatorController* controller) {
  controller_ = controller;
  // Must come before `BuildPlayback`, which resolves names to indices in the new list. Before
  // waking, playback is left to `Awake`.
  BuildParameters();
  if (IsAwake()) BuildPlayback();
}

void Animator::ResetParameters() {
  for (AnimatorParameterValue& v : parameters_) {
    const AnimatorParameter* p = controller_ ? controller_->FindParameter(v.name) : nullptr;
    v.floatValue = p ? p->defaultFloat : 0;
    v.intValue = p ? p->defaultInt : 0;
    // A trigger starts cleared even if its `defaultBool` is true.
    v.boolValue = p && p->type == AnimatorParameterType::Bool && p->defaultBool;
  }
  parametersDirty_ = false;
}

void Animator::BuildParameters() {
  parameters_.clear();
  if (controller_) {
    for (const AnimatorParameter& p : controller_->parameters) {
      AnimatorParameterValue v;
      v.id = StringToHash(p.name);
      v.name = p.name;
      v.type = p.type;
      // Kept beside the value because `WritePose` needs the default after `floatValue` has been
      // overwritten.
      v.defaultFloat = p.defaultFloat;
      parameters_.push_back(std::move(v));
    }
  }
  ResetParameters();
  parametersBuilt_ = true;
}

void Animator::BuildPlayback() {
  std::vector<std::string> problems;
  machine_.Build(controller_, parameters_, problems);
  for (const std::string& problem : problems)
    GetWorld().Log().Error("AnimatorController '" +
                           (controller_ ? controller_->Name() : std::string()) + "' on " +
                           GetTransform().Path() + ": " + problem);
  // Cleared before the pose is reset and clips are bound, since the callback below sets the flag
  // again for parameters that curves drive.
  for (AnimatorParameterValue& p : parameters_) p.curveDriven = false;
  pose_.Reset(&GetGameObject(), [this](const std::string& name) {
    int index = Find(StringToHash(name));
    if (index < 0 || parameters_[static_cast<size_t>(index)].type != AnimatorParameterType::Float) {
      WarnOnce(StringToHash(name),
               "a clip curve drives \"" + name + "\", which is no float parameter");
      return -1;
    }
    parameters_[static_cast<size_t>(index)].curveDriven = true;
    return index;
  });
  // Bound up front, so every slot's rest value is the pose before any state played.
  for (const AnimationClip* clip : machine_.Clips()) pose_.Bind(*clip);
  built_ = true;
}

void Animator::Awake() {
  // Values set before the first activation (the controller came with the content) hold.
  if (!parametersBuilt_) BuildParameters();
  BuildPlayback();
}

void Animator::OnEnable() {
  // Set only by `OnDisable`, so the first enable keeps values set early. Values set while disabled
  // are replaced by defaults here, unless `SetController` ran in between and already reset them.
  if (parametersDirty_) ResetParameters();
  machine_.Restart();
  GetWorld().Get<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  parametersDirty_ = true;
  // `Find` may return null, so the system need not exist any more when the animator is disabled.
  if (auto* system = GetWorld().Find<AnimationSystem>()) system->Remove(*this);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer != 0) return {};
  return machine_.Current(parameters_);
}

bool Animator::IsInTransition(int layer) const {
  return layer == 0 && machine_.InTransition();
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  Play(StringToHash(stateName), normalizedTime);
}

void Animator::Play(int stateHash, float normalizedTime) {
  if (!machine_.Play(stateHash, normalizedTime))
    WarnOnce(stateHash, "no state " + Describe(stateHash));
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vec3 position) {
  goals_[Index(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quat rotation) {
  goals_[Index(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  goals_[Index(goal)].positionWeight = weight;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  goals_[Index(goal)].rotationWeight = weight;
}
void Animator::SetIKHintPosition(AvatarIKHint hint, Vec3 position) {
  // Hints and goals share slots because their enums list limbs in the same order: `LeftElbow` and
  // `LeftHand` are both 2.
  goals_[Index(hint)].hint = position;
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
  goals_[Index(hint)].hintWeight = weight;
}

void Animator::WritePose() {
  samples_.clear();
  machine_.Samples(parameters_, samples_);
  pose_.Begin();
  for (const ClipSample& s : samples_) pose_.Add(pose_.Bind(*s.clip), s.time, s.weight);
  pose_.Apply(true);
  for (size_t i = 0; i < parameters_.size(); ++i) {
    AnimatorParameterValue& p = parameters_[i];
    // Runs after the machine's step, so transitions react to a curve's new value on the next tick.
    if (p.curveDriven) p.floatValue = pose_.Parameter(static_cast<int>(i), p.defaultFloat);
  }
}

void Animator::FireEvents() {
  events_.clear();
  for (const ClipWindow& w : machine_.Windows()) EventsPassed(*w.clip, w.from, w.to, events_);
  if (events_.empty()) return;
  std::vector<const AnimationEvent*> pending;
  // Moves the list into a local, so the loop does not depend on a member that a handler could
  // change or destroy along with the animator.
  pending.swap(events_);
  Ref<Animator> self(this);
  for (const AnimationEvent* e : pending) {
    // A handler may switch the animator off or destroy its object: the rest then waits.
    if (!self || !IsActiveAndEnabled() || IsMarkedForDestroy()) break;
    if (SendAnimationEvent(GetGameObject(), *e) == 0)
      WarnOnce(StringToHash("event:" + e->functionName),
               "no receiver for animation event " + e->functionName);
  }
}

void Animator::RunIK() {
  // Gathered again only when the object's components change: casting each of them every tick
  // costs more than the calls.
  GameObject& go = GetGameObject();
  if (ikStamp_ != go.ComponentsStamp()) {
    ikReceivers_.clear();
    for (Behaviour* b : go.GetComponents<Behaviour>()) ikReceivers_.emplace_back(b);
    ikStamp_ = go.ComponentsStamp();
  }
  // A component a handler adds is called from the next tick on, as when the list was made
  // for each tick.
  for (size_t i = 0, n = ikReceivers_.size(); i < n; ++i) {
    Behaviour* b = ikReceivers_[i].Get();
    if (!b || !b->IsActiveAndEnabled()) continue;
    // Caught per receiver, so an exception that is only logged doesn't stop later receivers or the
    // limb solve. Types not derived from `std::exception` pass through.
    try {
      b->OnAnimatorIK(0);
    } catch (const std::exception& e) {
      StopOnAssertion(e);
      GetWorld().Log().Error("OnAnimatorIK of " + GetTransform().Path() + ": " + e.what());
    }
  }
  // Rows must follow the order of `AvatarIKGoal`, as `goals_[i]` is solved with `limbs[i]`:
  // `RightHand` is 3, the last row.
  const Ref<Transform>* limbs[4][3] = {{&leftUpperLeg, &leftLowerLeg, &leftFoot},
                                       {&rightUpperLeg, &rightLowerLeg, &rightFoot},
                                       {&leftUpperArm, &leftLowerArm, &leftHand},
                                       {&rightUpperArm, &rightLowerArm, &rightHand}};
  for (size_t i = 0; i < 4; ++i) {
    TwoBoneIKGoal& goal = goals_[i];
    Transform* upper = limbs[i][0]->Get();
    Transform* middle = limbs[i][1]->Get();
    Transform* end = limbs[i][2]->Get();
    if ((goal.positionWeight > 0 || goal.rotationWeight > 0) && upper && middle && end)
      SolveTwoBoneIK(*upper, *middle, *end, goal);
    // Cleared even when the limb was not solved, so old weights can't carry over. Positions and
    // rotations stay for the getters.
    goal.positionWeight = goal.rotationWeight = goal.hintWeight = 0;
  }
}

void Animator::Tick(float dt) {
  if (!built_ || !machine_.HasStates()) return;
  Ref<Animator> self(this);
  // Speed scales time before the step: 0.02 s at speed 1.5 advances the machine by 0.03 s.
  machine_.Step(dt * speed, parameters_);
  WritePose();
  if (!self || !IsActiveAndEnabled()) return;
  FireEvents();
  if (!self || !IsActiveAndEnabled()) return;
  RunIK();
}

}  // namespace Engine
