/*
 * Describes the animation data and components to the type registry, so that content can fill their
 * fields and events can call their methods by name. RegisterAnimationTypes is the entry point; it
 * runs four helpers that register enums and then call the RegisterType of each class. Those
 * functions list fields, add callable methods for the two components and attach validation where a
 * type has rules. The strings given here are the names used from outside the code, so changing one
 * affects whatever refers to it.
 */
#include "engine/animation/animation.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_codecs.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/registration.hpp"
#include "engine/engine_types.hpp"

namespace Engine {

namespace {

// Goes from the small parts to the whole: enums, then tracks and events, then the clip that holds
// them.
void RegisterClipTypes() {
  RegisterEnum<CurveInterpolation>({{"Constant", CurveInterpolation::Constant},
                                    {"Linear", CurveInterpolation::Linear},
                                    {"Smooth", CurveInterpolation::Smooth}});
  // The choice also decides which key list is sampled: Rotation uses the quaternion keys, the
  // other three use the Vec3 keys.
  RegisterEnum<TransformProperty>({{"Position", TransformProperty::Position},
                                   {"Rotation", TransformProperty::Rotation},
                                   {"EulerRotation", TransformProperty::EulerRotation},
                                   {"Scale", TransformProperty::Scale}});
  TransformTrack::RegisterType();
  ActiveTrack::RegisterType();
  PropertyTrack::RegisterType();
  ParameterTrack::RegisterType();
  AnimationEvent::RegisterType();
  AnimationClip::RegisterType();
}

// Same order as for clips: the enums, then the parts, with the controller that gathers them last.
void RegisterControllerTypes() {
  RegisterEnum<AnimatorParameterType>({{"Float", AnimatorParameterType::Float},
                                       {"Int", AnimatorParameterType::Int},
                                       {"Bool", AnimatorParameterType::Bool},
                                       {"Trigger", AnimatorParameterType::Trigger}});
  using M = AnimatorConditionMode;
  RegisterEnum<M>({{"If", M::If},
                   {"IfNot", M::IfNot},
                   {"Greater", M::Greater},
                   {"Less", M::Less},
                   {"Equals", M::Equals},
                   {"NotEqual", M::NotEqual}});
  AnimatorParameter::RegisterType();
  AnimatorCondition::RegisterType();
  AnimatorTransition::RegisterType();
  BlendTreeChild::RegisterType();
  BlendTree::RegisterType();
  AnimatorState::RegisterType();
  AnimatorController::RegisterType();
}

void RegisterAnimator() {
  RegisterEnum<AvatarIKGoal>({{"LeftFoot", AvatarIKGoal::LeftFoot},
                              {"RightFoot", AvatarIKGoal::RightFoot},
                              {"LeftHand", AvatarIKGoal::LeftHand},
                              {"RightHand", AvatarIKGoal::RightHand}});
  RegisterEnum<AvatarIKHint>({{"LeftKnee", AvatarIKHint::LeftKnee},
                              {"RightKnee", AvatarIKHint::RightKnee},
                              {"LeftElbow", AvatarIKHint::LeftElbow},
                              {"RightElbow", AvatarIKHint::RightElbow}});
  Animator::RegisterType();
}

void RegisterClipPlayer() {
  AnimationClipEntry::RegisterType();
  Animation::RegisterType();
}

}  // namespace

// A new animation type has to be added to one of these helpers, as defining its RegisterType does
// not by itself run it.
void RegisterAnimationTypes() {
  RegisterClipTypes();
  RegisterControllerTypes();
  RegisterAnimator();
  RegisterClipPlayer();
}

// Both key lists are registered, but playback samples one: `rotations` when the property is
// Rotation, `keys` otherwise. Euler keys therefore belong in `keys`.
void TransformTrack::RegisterType() {
  Register<TransformTrack>::Struct()
      .TK_FIELD(&TransformTrack::path)
      .TK_FIELD(&TransformTrack::property)
      .TK_FIELD(&TransformTrack::interpolation)
      .TK_FIELD(&TransformTrack::keys)
      .TK_FIELD(&TransformTrack::rotations);
}

// There is no interpolation field because an on/off key is held until the next one.
void ActiveTrack::RegisterType() {
  Register<ActiveTrack>::Struct().TK_FIELD(&ActiveTrack::path).TK_FIELD(&ActiveTrack::keys);
}

// `component` and `property` are names that the pose looks up in the type registry when it binds
// the clip. A colour property samples `colors`; float and bool properties sample `keys`, a bool
// being on above 0.5.
void PropertyTrack::RegisterType() {
  Register<PropertyTrack>::Struct()
      .TK_FIELD(&PropertyTrack::path)
      .TK_FIELD(&PropertyTrack::component)
      .TK_FIELD(&PropertyTrack::property)
      .TK_FIELD(&PropertyTrack::interpolation)
      .TK_FIELD(&PropertyTrack::keys)
      .TK_FIELD(&PropertyTrack::colors);
}

// `parameter` is turned into an index by the lookup given to the pose; a name that yields -1
// leaves the track without effect.
void ParameterTrack::RegisterType() {
  Register<ParameterTrack>::Struct()
      .TK_FIELD(&ParameterTrack::parameter)
      .TK_FIELD(&ParameterTrack::interpolation)
      .TK_FIELD(&ParameterTrack::keys);
}

// The called method's argument kind picks which parameter is used. There is no bool field: a bool
// method receives true when `intParameter` is not 0.
void AnimationEvent::RegisterType() {
  Register<AnimationEvent>::Struct()
      .TK_FIELD(&AnimationEvent::time)
      .TK_FIELD(&AnimationEvent::functionName)
      .TK_FIELD(&AnimationEvent::intParameter)
      .TK_FIELD(&AnimationEvent::floatParameter)
      .TK_FIELD(&AnimationEvent::stringParameter);
}

// Validation is passed on to the clip's own Check, which sees the whole clip and not one field at
// a time.
void AnimationClip::RegisterType() {
  Register<AnimationClip>::Asset()
      .TK_FIELD(&AnimationClip::length)
      .TK_FIELD(&AnimationClip::loop)
      .TK_FIELD(&AnimationClip::transforms)
      .TK_FIELD(&AnimationClip::active)
      .TK_FIELD(&AnimationClip::properties)
      .TK_FIELD(&AnimationClip::parameters)
      .TK_FIELD(&AnimationClip::events)
      .Validate([](const AnimationClip& c, const Validation& v) { c.Check(v); });
}

void AnimatorParameter::RegisterType() {
  // The string replaces the C++ class name as the registered name; the same is done for
  // transitions below.
  Register<AnimatorParameter>::Struct("AnimatorControllerParameter")
      .TK_FIELD(&AnimatorParameter::name)
      .Field("kind", &AnimatorParameter::type)  // "type" names a subclass in content
      .TK_FIELD(&AnimatorParameter::defaultFloat)
      .TK_FIELD(&AnimatorParameter::defaultInt)
      .TK_FIELD(&AnimatorParameter::defaultBool);
}

void AnimatorCondition::RegisterType() {
  Register<AnimatorCondition>::Struct()
      .TK_FIELD(&AnimatorCondition::parameter)
      .TK_FIELD(&AnimatorCondition::mode)
      .TK_FIELD(&AnimatorCondition::threshold);
}

// Transitions are plain values held in lists, by a state for its own and by the controller for
// those from any state.
void AnimatorTransition::RegisterType() {
  Register<AnimatorTransition>::Struct("AnimatorStateTransition")
      .TK_FIELD(&AnimatorTransition::destination)
      .TK_FIELD(&AnimatorTransition::conditions)
      .TK_FIELD(&AnimatorTransition::hasExitTime)
      .TK_FIELD(&AnimatorTransition::exitTime)
      .TK_FIELD(&AnimatorTransition::duration)
      .TK_FIELD(&AnimatorTransition::offset)
      .TK_FIELD(&AnimatorTransition::canTransitionToSelf);
}

void BlendTreeChild::RegisterType() {
  Register<BlendTreeChild>::Struct()
      .TK_FIELD(&BlendTreeChild::clip)
      .TK_FIELD(&BlendTreeChild::threshold)
      .TK_FIELD(&BlendTreeChild::timeScale);
}

void BlendTree::RegisterType() {
  Register<BlendTree>::Struct().TK_FIELD(&BlendTree::parameter).TK_FIELD(&BlendTree::children);
}

void AnimatorState::RegisterType() {
  Register<AnimatorState>::Struct()
      .TK_FIELD(&AnimatorState::name)
      .TK_FIELD(&AnimatorState::clip)
      .TK_FIELD(&AnimatorState::blendTree)
      .TK_FIELD(&AnimatorState::speed)
      .TK_FIELD(&AnimatorState::transitions);
}

// As with clips, the checks live in the class's Check, which can compare parameters, states and
// transitions with one another.
void AnimatorController::RegisterType() {
  Register<AnimatorController>::Asset()
      .TK_FIELD(&AnimatorController::parameters)
      .TK_FIELD(&AnimatorController::states)
      .TK_FIELD(&AnimatorController::entryState)
      .TK_FIELD(&AnimatorController::anyStateTransitions)
      .TK_FIELD(&AnimatorController::layerName)
      .Validate([](const AnimatorController& c, const Validation& v) { c.Check(v); });
}

// Besides its fields, the animator offers methods that animation events can call. An event with
// function name "SetTrigger" and string parameter "Jump" ends up as SetTrigger("Jump") on each
// animator of the target object.
void Animator::RegisterType() {
  // Adapts a member function taking a name to the registry's call form. The parameter type selects
  // the string_view overload if the method has several, and `set` is captured by value because the
  // inner lambda outlives this call. std::get throws if the argument holds another type, so these
  // must be registered with ArgKind::String.
  auto byName = [](void (Animator::*set)(std::string_view)) {
    return [set](Animator& a, const MethodArg& arg) { (a.*set)(std::get<std::string>(arg)); };
  };
  // `controller` is set through SetController and not by writing a member, so whatever that setter
  // does also happens when content is loaded.
  Register<Animator>::Component()
      .Base<Component>()
      .Field<AnimatorController*>("controller",
                                  [](Animator& a, AnimatorController* c) { a.SetController(c); })
      .TK_FIELD(&Animator::speed)
      .TK_FIELD(&Animator::leftUpperArm)
      .TK_FIELD(&Animator::leftLowerArm)
      .TK_FIELD(&Animator::leftHand)
      .TK_FIELD(&Animator::rightUpperArm)
      .TK_FIELD(&Animator::rightLowerArm)
      .TK_FIELD(&Animator::rightHand)
      .TK_FIELD(&Animator::leftUpperLeg)
      .TK_FIELD(&Animator::leftLowerLeg)
      .TK_FIELD(&Animator::leftFoot)
      .TK_FIELD(&Animator::rightUpperLeg)
      .TK_FIELD(&Animator::rightLowerLeg)
      .TK_FIELD(&Animator::rightFoot)
      .Method("SetTrigger", ArgKind::String, byName(&Animator::SetTrigger))
      .Method("ResetTrigger", ArgKind::String, byName(&Animator::ResetTrigger))
      .Method("Play", ArgKind::String,
              [](Animator& a, const MethodArg& arg) { a.Play(std::get<std::string>(arg)); })
      .Method("SetEnabled", &Animator::SetEnabled)
      .Validate([](const Animator& a, const Validation& v) {
        // Rejects infinity and NaN; zero and negative speeds pass.
        if (!IsFinite(a.speed)) v.Error("speed", "must be a finite number");
      });
}

// Has no validation of its own: Animation checks its entries, since it knows their index for the
// error path.
void AnimationClipEntry::RegisterType() {
  Register<AnimationClipEntry>::Struct()
      .TK_FIELD(&AnimationClipEntry::name)
      .TK_FIELD(&AnimationClipEntry::clip)
      .TK_FIELD(&AnimationClipEntry::speed);
}

// Play passes the event's string on as a clip name, while Stop is registered with ArgKind::None
// and ignores its argument.
void Animation::RegisterType() {
  Register<Animation>::Component()
      .Base<Component>()
      .TK_FIELD(&Animation::clip)
      .TK_FIELD(&Animation::clips)
      .TK_FIELD(&Animation::playAutomatically)
      .Method("Play", ArgKind::String,
              [](Animation& a, const MethodArg& arg) { a.Play(std::get<std::string>(arg)); })
      .Method("Stop", ArgKind::None, [](Animation& a, const MethodArg&) { a.Stop(); })
      .Method("SetEnabled", &Animation::SetEnabled)
      .Validate([](const Animation& a, const Validation& v) {
        // Errors carry the entry's index from zero, so a third entry without a clip is reported at
        // "clips/2/clip". The two checks are independent, so one entry can report both.
        for (size_t i = 0; i < a.clips.size(); ++i) {
          if (!a.clips[i].clip)
            v.Error("clips/" + std::to_string(i) + "/clip", "an entry needs a clip");
          if (!IsFinite(a.clips[i].speed))
            v.Error("clips/" + std::to_string(i) + "/speed", "must be a finite number");
        }
      });
}

}  // namespace Engine
