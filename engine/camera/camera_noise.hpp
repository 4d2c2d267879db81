#pragma once
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace Engine {

/// The noise stage of the virtual camera on the same object: smooth procedural shake of its
/// position (camera-local units) and rotation (degrees), the same for the same seed on every
/// run. The gains scale it at run time: amplitude gain 0 is no motion at all.
class CameraNoise : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Scales both amplitudes; 0 stops all motion.
  float amplitudeGain = 1;
  /// Scales how fast the noise moves; 0 freezes it where it is.
  float frequencyGain = 1;
  Vec3 positionAmplitude{0.05f, 0.05f, 0};    ///< Units along the camera's own axes, at gain 1.
  Vec3 rotationAmplitude{0.5f, 0.5f, 0.25f};  ///< Degrees about x, y, z, at gain 1.
  /// Cycles per second at frequency gain 1.
  float frequency = 1;
  int seed = 0;  ///< Cameras with different seeds shake differently.

  /// A disabled stage adds nothing.
  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
  /// Moves the noise on by `dt` game seconds; called by its virtual camera once per frame.
  void Advance(float dt);
  /// The offsets at the current noise time, already scaled by the amplitude gain.
  Vec3 PositionOffset() const;
  Vec3 RotationOffset() const;
  /// Noise time (cycles) so far.
  double Phase() const { return phase_; }

 private:
  Vec3 Sample(Vec3 amplitude, uint32_t channel) const;
  double phase_ = 0;
};

/// Smooth gradient noise of one variable, in -1..1, 0 at whole numbers; the same for the same
/// `x` and `seed` everywhere.
float GradientNoise(double x, uint32_t seed);

}  // namespace Engine
