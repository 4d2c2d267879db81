#pragma once
#include "engine/core/math.hpp"

namespace Engine {

class Transform;

/// Where a limb's end should go. Each weight is 0 (the animated pose) to 1 (the goal).
struct TwoBoneIKGoal {
  Vec3 position{0};
  Quat rotation{kIdentity};
  float positionWeight = 0;
  float rotationWeight = 0;
  /// The middle joint (elbow, knee) bends towards this point.
  Vec3 hint{0};
  float hintWeight = 0;
};

/// Turns `upper` and `middle` (world rotations) so that `end` reaches the goal position, bending
/// in the plane through the hint (or the animated bend without one); then turns `end` towards
/// the goal rotation. Out of reach, the limb stretches straight towards the goal. Bone lengths
/// are kept; nothing happens for zero-length bones.
void SolveTwoBoneIK(Transform& upper, Transform& middle, Transform& end, const TwoBoneIKGoal& goal);

}  // namespace Engine
