#include "engine/animation/animation.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_codecs.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/registration.hpp"
#include "engine/engine_types.hpp"

namespace Engine {

namespace {

void RegisterClipTypes() {
  RegisterEnum<CurveInterpolation>("CurveInterpolation",
                                   {{"Constant", CurveInterpolation::Constant},
                                    {"Linear", CurveInterpolation::Linear},
                                    {"Smooth", CurveInterpolation::Smooth}});
  RegisterEnum<TransformProperty>("TransformProperty",
                                  {{"Position", TransformProperty::Position},
                                   {"Rotation", TransformProperty::Rotation},
                                   {"EulerRotation", TransformProperty::EulerRotation},
                                   {"Scale", TransformProperty::Scale}});
  Register<TransformTrack>::Struct("TransformTrack")
      .Field("path", &TransformTrack::path)
      .Field("property", &TransformTrack::property)
      .Field("interpolation", &TransformTrack::interpolation)
      .Field("keys", &TransformTrack::keys)
      .Field("rotations", &TransformTrack::rotations);
  Register<ActiveTrack>::Struct("ActiveTrack")
      .Field("path", &ActiveTrack::path)
      .Field("keys", &ActiveTrack::keys);
  Register<PropertyTrack>::Struct("PropertyTrack")
      .Field("path", &PropertyTrack::path)
      .Field("component", &PropertyTrack::component)
      .Field("property", &PropertyTrack::property)
      .Field("interpolation", &PropertyTrack::interpolation)
      .Field("keys", &PropertyTrack::keys)
      .Field("colors", &PropertyTrack::colors);
  Register<ParameterTrack>::Struct("ParameterTrack")
      .Field("parameter", &ParameterTrack::parameter)
      .Field("interpolation", &ParameterTrack::interpolation)
      .Field("keys", &ParameterTrack::keys);
  Register<AnimationEvent>::Struct("AnimationEvent")
      .Field("time", &AnimationEvent::time)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("intParameter", &AnimationEvent::intParameter)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("stringParameter", &AnimationEvent::stringParameter);
  Register<AnimationClip>::Asset("AnimationClip")
      .Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("transforms", &AnimationClip::transforms)
      .Field("active", &AnimationClip::active)
      .Field("properties", &AnimationClip::properties)
      .Field("parameters", &AnimationClip::parameters)
      .Field("events", &AnimationClip::events)
      .Validate([](const AnimationClip& c, const Validation& v) { c.Check(v); });
}

void RegisterControllerTypes() {
  RegisterEnum<AnimatorParameterType>("AnimatorParameterType",
                                      {{"Float", AnimatorParameterType::Float},
                                       {"Int", AnimatorParameterType::Int},
                                       {"Bool", AnimatorParameterType::Bool},
                                       {"Trigger", AnimatorParameterType::Trigger}});
  using M = AnimatorConditionMode;
  RegisterEnum<M>("AnimatorConditionMode", {{"If", M::If},
                                            {"IfNot", M::IfNot},
                                            {"Greater", M::Greater},
                                            {"Less", M::Less},
                                            {"Equals", M::Equals},
                                            {"NotEqual", M::NotEqual}});
  Register<AnimatorParameter>::Struct("AnimatorControllerParameter")
      .Field("name", &AnimatorParameter::name)
      .Field("kind", &AnimatorParameter::type)  // "type" names a subclass in content
      .Field("defaultFloat", &AnimatorParameter::defaultFloat)
      .Field("defaultInt", &AnimatorParameter::defaultInt)
      .Field("defaultBool", &AnimatorParameter::defaultBool);
  Register<AnimatorCondition>::Struct("AnimatorCondition")
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
  Register<AnimatorTransition>::Struct("AnimatorStateTransition")
      .Field("destination", &AnimatorTransition::destination)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("duration", &AnimatorTransition::duration)
      .Field("offset", &AnimatorTransition::offset)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  Register<BlendTreeChild>::Struct("BlendTreeChild")
      .Field("clip", &BlendTreeChild::clip)
      .Field("threshold", &BlendTreeChild::threshold)
      .Field("timeScale", &BlendTreeChild::timeScale);
  Register<BlendTree>::Struct("BlendTree")
      .Field("parameter", &BlendTree::parameter)
      .Field("children", &BlendTree::children);
  Register<AnimatorState>::Struct("AnimatorState")
      .Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("blendTree", &AnimatorState::blendTree)
      .Field("speed", &AnimatorState::speed)
      .Field("transitions", &AnimatorState::transitions);
  Register<AnimatorController>::Asset("AnimatorController")
      .Field("parameters", &AnimatorController::parameters)
      .Field("states", &AnimatorController::states)
      .Field("entryState", &AnimatorController::entryState)
      .Field("anyStateTransitions", &AnimatorController::anyStateTransitions)
      .Field("layerName", &AnimatorController::layerName)
      .Validate([](const AnimatorController& c, const Validation& v) { c.Check(v); });
}

void RegisterAnimator() {
  RegisterEnum<AvatarIKGoal>("AvatarIKGoal", {{"LeftFoot", AvatarIKGoal::LeftFoot},
                                              {"RightFoot", AvatarIKGoal::RightFoot},
                                              {"LeftHand", AvatarIKGoal::LeftHand},
                                              {"RightHand", AvatarIKGoal::RightHand}});
  RegisterEnum<AvatarIKHint>("AvatarIKHint", {{"LeftKnee", AvatarIKHint::LeftKnee},
                                              {"RightKnee", AvatarIKHint::RightKnee},
                                              {"LeftElbow", AvatarIKHint::LeftElbow},
                                              {"RightElbow", AvatarIKHint::RightElbow}});
  auto byName = [](void (Animator::*set)(std::string_view)) {
    return [set](Animator& a, const MethodArg& arg) { (a.*set)(std::get<std::string>(arg)); };
  };
  Register<Animator>::Component("Animator")
      .Base<Component>()
      .Field<AnimatorController*>("controller",
                                  [](Animator& a, AnimatorController* c) { a.SetController(c); })
      .Field("speed", &Animator::speed)
      .Field("leftUpperArm", &Animator::leftUpperArm)
      .Field("leftLowerArm", &Animator::leftLowerArm)
      .Field("leftHand", &Animator::leftHand)
      .Field("rightUpperArm", &Animator::rightUpperArm)
      .Field("rightLowerArm", &Animator::rightLowerArm)
      .Field("rightHand", &Animator::rightHand)
      .Field("leftUpperLeg", &Animator::leftUpperLeg)
      .Field("leftLowerLeg", &Animator::leftLowerLeg)
      .Field("leftFoot", &Animator::leftFoot)
      .Field("rightUpperLeg", &Animator::rightUpperLeg)
      .Field("rightLowerLeg", &Animator::rightLowerLeg)
      .Field("rightFoot", &Animator::rightFoot)
      .Method("SetTrigger", ArgKind::String, byName(&Animator::SetTrigger))
      .Method("ResetTrigger", ArgKind::String, byName(&Animator::ResetTrigger))
      .Method("Play", ArgKind::String,
              [](Animator& a, const MethodArg& arg) { a.Play(std::get<std::string>(arg)); })
      .Method("SetEnabled", &Animator::SetEnabled)
      .Validate([](const Animator& a, const Validation& v) {
        if (!IsFinite(a.speed)) v.Error("speed", "must be a finite number");
      });
}

void RegisterClipPlayer() {
  Register<AnimationClipEntry>::Struct("AnimationClipEntry")
      .Field("name", &AnimationClipEntry::name)
      .Field("clip", &AnimationClipEntry::clip)
      .Field("speed", &AnimationClipEntry::speed);
  Register<Animation>::Component("Animation")
      .Base<Component>()
      .Field("clip", &Animation::clip)
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Method("Play", ArgKind::String,
              [](Animation& a, const MethodArg& arg) { a.Play(std::get<std::string>(arg)); })
      .Method("Stop", ArgKind::None, [](Animation& a, const MethodArg&) { a.Stop(); })
      .Method("SetEnabled", &Animation::SetEnabled)
      .Validate([](const Animation& a, const Validation& v) {
        for (size_t i = 0; i < a.clips.size(); ++i) {
          if (!a.clips[i].clip)
            v.Error("clips/" + std::to_string(i) + "/clip", "an entry needs a clip");
          if (!IsFinite(a.clips[i].speed))
            v.Error("clips/" + std::to_string(i) + "/speed", "must be a finite number");
        }
      });
}

}  // namespace

void RegisterAnimationTypes() {
  RegisterClipTypes();
  RegisterControllerTypes();
  RegisterAnimator();
  RegisterClipPlayer();
}

}  // namespace Engine
