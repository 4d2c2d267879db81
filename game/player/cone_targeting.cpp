/*
 * Looks for targets with a fan of rays from the pivot, spread around its forward direction.
 * Trigger takes the angles from RayAngles, records each cast through the base class and then
 * reports once. Sprinting halves both the spread and the step.
 */
#include "game/player/cone_targeting.hpp"

#include <algorithm>

#include "engine/content/field_ranges.hpp"
#include "engine/content/load_context.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace {
// The fan counts each enemy as this many colliders on the enemies layer.
constexpr int kCollidersPerEnemy = 13;
// A bound on the angular steps of one scan, for a step too small to reach the half spread.
constexpr int kMaxSteps = 512;
}  // namespace

// Angles run from the centre outwards in pairs. Half 25 with step 10 gives 0, -10, 10, -20, 20,
// -25, 25: the last step is cut to the edge, so the edge is cast too.
void ConeTargeting::RayAngles(float half, float step, std::vector<float>& out) {
  out.clear();
  if (half <= 0) return;
  out.push_back(0);
  if (step <= 0) return;
  for (int k = 1; k <= kMaxSteps; ++k) {
    float m = std::min(static_cast<float>(k) * step, half);
    out.push_back(-m);
    out.push_back(m);
    if (m >= half) break;
  }
}

void ConeTargeting::Trigger() {
  Engine::Transform* p = pivot.Get();
  if (!p) {
    // Without a pivot no ray is cast, but the scan still ends in a report.
    Report(Engine::Vec3(0), kCollidersPerEnemy);
    return;
  }
  Engine::Vec3 origin = p->Position();
  Engine::Vec3 forward = p->Forward();
  float distance = Length();
  // As both values halve together, a sprint casts as many rays over a narrower fan: spread 60 with
  // step 10 gives 7, and so does 30 with step 5.
  RayAngles(SpreadAngle() / 2, AngleBetweenChecks(), angles);
  for (float angle : angles)
    CastAndRecord(origin, Engine::AngleAxis(angle, Engine::kUp) * forward, distance);
  Report(origin, kCollidersPerEnemy);
}

float ConeTargeting::Length() const {
  return radius * RayTargeting::Length();
}
float ConeTargeting::SpreadAngle() const {
  return PlayerIsSprinting() ? spreadAngle / 2 : spreadAngle;
}
float ConeTargeting::AngleBetweenChecks() const {
  return PlayerIsSprinting() ? angleBetweenChecks / 2 : angleBetweenChecks;
}

void ConeTargeting::RegisterType() {
  Engine::Register<ConeTargeting>::Component()
      .Base<RayTargeting>()
      .TK_FIELD(&ConeTargeting::pivot)
      .TK_FIELD(&ConeTargeting::radius)
      .Range(Engine::Ranges::kSize)
      .TK_FIELD(&ConeTargeting::spreadAngle)
      .Range(Engine::Ranges::kAngle)
      .TK_FIELD(&ConeTargeting::angleBetweenChecks)
      .Validate([](const ConeTargeting& c, const Engine::Validation& v) {
        if (c.angleBetweenChecks <= 0)
          v.Error("angleBetweenChecks",
                  "must be positive (got " + std::to_string(c.angleBetweenChecks) + ")");
      });
}
