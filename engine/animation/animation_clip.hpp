#pragma once
#include <string>
#include <vector>

#include "engine/animation/animation_curve.hpp"
#include "engine/core/asset.hpp"

namespace Engine {

class Validation;

/// Which part of a transform a track drives. `Rotation` keys are quaternions (slerped);
/// `EulerRotation` keys are Euler degrees interpolated per axis, so 0 to 360 is a full turn.
enum class TransformProperty { Position, Rotation, EulerRotation, Scale };

/// Keys on the local pose of the object at `path` below the animated object ("" is itself).
struct TransformTrack {
  /// Registers the type and its content fields.
  static void RegisterType();
  std::string path;  ///< Names separated by '/', from the animated object.
  TransformProperty property = TransformProperty::Position;
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  /// Position, EulerRotation and Scale keys.
  std::vector<Vec3Key> keys;
  /// Rotation keys.
  std::vector<QuatKey> rotations;
};

/// Keys on whether the object at `path` is active.
struct ActiveTrack {
  /// Registers the type and its content fields.
  static void RegisterType();
  std::string path;  ///< As for `TransformTrack`.
  std::vector<BoolKey> keys;
};

/// Keys on a property of a component, by registered type and property name
/// ("CanvasGroup"."alpha", "Image"."color"). Float and bool properties take `keys` (a bool is
/// on above 0.5); colour properties take `colors`.
struct PropertyTrack {
  /// Registers the type and its content fields.
  static void RegisterType();
  std::string path;
  /// The component's registered type name.
  std::string component;
  std::string property;  ///< A registered animatable property of that type.
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  std::vector<FloatKey> keys;    ///< Float and bool properties.
  std::vector<ColorKey> colors;  ///< Colour properties.
};

/// Keys on an animator's float parameter ("right_foot_trigger"); ignored by the clip player.
struct ParameterTrack {
  /// Registers the type and its content fields.
  static void RegisterType();
  std::string parameter;  ///< A float parameter of the playing controller.
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  std::vector<FloatKey> keys;
};

/// A call by method name at a time of the clip, on the components of the animated object.
/// A method that takes an argument gets the parameter of its kind.
struct AnimationEvent {
  /// Registers the type and its content fields.
  static void RegisterType();
  float time = 0;            ///< Seconds from the clip's start, within its length.
  std::string functionName;  ///< A bindable method of a registered component type.
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

/// Keyframed curves on an object tree, played by `Animator` states and the `Animation` player.
/// A data asset; shared by every object that plays it and never changed while played.
class AnimationClip : public Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Seconds; 0 takes the time of the last key or event.
  float length = 0;
  /// Looping clips wrap; the others hold their last pose past the end.
  bool loop = false;
  std::vector<TransformTrack> transforms;
  std::vector<ActiveTrack> active;
  std::vector<PropertyTrack> properties;
  std::vector<ParameterTrack> parameters;
  /// Sorted by time.
  std::vector<AnimationEvent> events;

  /// Playing length in seconds: `length`, or the end of the last key or event.
  float Length() const;
  /// Reports keys out of order, tracks without keys, unknown property types and events
  /// outside the clip, naming the field.
  void Check(const Validation& validation) const;
};

}  // namespace Engine
