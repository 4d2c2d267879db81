/*
 * Bends a limb of two bones so its end meets a goal, by placing the middle joint on a triangle
 * with the bone lengths as sides. The upper joint is turned first, then the middle from the
 * positions that result, and the end's rotation is blended last because the earlier turns may
 * carry it along. A goal position or rotation that is not finite skips its own part only.
 */
#include "engine/animation/two_bone_ik.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"

namespace Engine {

namespace {

/// The shortest rotation taking direction `from` to direction `to`.
Quat FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = Normalize(from);
  Vec3 b = Normalize(to);
  if (a == Vec3(0) || b == Vec3(0)) return kIdentity;
  float d = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  if (d > 1 - 1e-7f) return kIdentity;
  // Opposite directions have a zero cross product, so a half turn about some perpendicular axis is
  // used; the second choice avoids a vector nearly parallel to `a`.
  if (d < -1 + 1e-7f) {
    Vec3 axis = glm::cross(a, std::fabs(a.x) < 0.9f ? kRight : kUp);
    return glm::angleAxis(glm::pi<float>(), Normalize(axis));
  }
  return glm::angleAxis(std::acos(d), Normalize(glm::cross(a, b)));
}

/// The part of `v` at right angles to the unit vector `axis`.
Vec3 Perpendicular(Vec3 v, Vec3 axis) {
  return v - axis * glm::dot(v, axis);
}

}  // namespace

void SolveTwoBoneIK(Transform& upper, Transform& middle, Transform& end,
                    const TwoBoneIKGoal& goal) {
  float wp = Clamp01(goal.positionWeight);
  float wr = Clamp01(goal.rotationWeight);
  if (wp > 0 && IsFinite(goal.position)) {
    Vec3 a = upper.Position();
    Vec3 b = middle.Position();
    Vec3 c = end.Position();
    float upperLength = glm::length(b - a);
    float lowerLength = glm::length(c - b);
    // The weight moves the target, not the angles: at 0.5 the end aims halfway between its
    // animated place and the goal.
    Vec3 target = Lerp(c, goal.position, wp);
    Vec3 toTarget = target - a;
    float reach = glm::length(toTarget);
    if (upperLength > 1e-6f && lowerLength > 1e-6f && reach > 1e-6f) {
      Vec3 axis = toTarget / reach;
      // Keep a hair short of full stretch so the bend direction stays defined.
      float distance = std::clamp(reach, std::fabs(upperLength - lowerLength) + 1e-5f,
                                  upperLength + lowerLength - 1e-5f);
      // Law of cosines: `along` is how far down the axis the middle joint sits, `height` how far
      // off it. Bones of 1 and 1 with distance 1.6 give 2.56 / 3.2 = 0.8 and sqrt(1 - 0.64) = 0.6.
      float along = (upperLength * upperLength - lowerLength * lowerLength + distance * distance) /
                    (2 * distance);
      float height = std::sqrt(std::max(0.0f, upperLength * upperLength - along * along));
      Vec3 bend = Normalize(Perpendicular(b - a, axis));
      float wh = Clamp01(goal.hintWeight);
      if (wh > 0 && IsFinite(goal.hint)) {
        Vec3 towardsHint = Normalize(Perpendicular(goal.hint - a, axis));
        if (towardsHint != Vec3(0))
          bend = bend == Vec3(0) ? towardsHint : Normalize(Lerp(bend, towardsHint, wh));
      }
      // A straight limb without a usable hint has no bend direction, so up is tried, then forward
      // in case the axis itself points up.
      if (bend == Vec3(0)) bend = Normalize(Perpendicular(kUp, axis));
      if (bend == Vec3(0)) bend = Normalize(Perpendicular(kForward, axis));
      Vec3 elbow = a + axis * along + bend * height;
      upper.SetRotation(FromToRotation(b - a, elbow - a) * upper.Rotation());
      // Read again, because turning `upper` has moved both joints.
      Vec3 newEnd = end.Position();
      Vec3 newMiddle = middle.Position();
      middle.SetRotation(FromToRotation(newEnd - newMiddle, a + axis * distance - newMiddle) *
                         middle.Rotation());
    }
  }
  if (wr > 0 && IsFinite(goal.rotation))
    end.SetRotation(Slerp(end.Rotation(), glm::normalize(goal.rotation), wr));
}

}  // namespace Engine
