#include "game/player/beam_targeting.hpp"

#include "engine/content/field_ranges.hpp"
#include "engine/content/load_context.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace {
// Parallel rays start this far behind the pivot, so a target touching the player is found.
constexpr float kStartBehind = 1.0f;
// A bound on the rays of one scan, so that a spacing too small to advance cannot hang it.
constexpr size_t kMaxRays = 1024;
}  // namespace

void BeamTargeting::RayOffsets(float width, float spacing, std::vector<float>& out) {
  out.clear();
  if (width <= 0) return;
  if (spacing <= 0) {
    out.push_back(0);
    return;
  }
  for (float s = 0; s < width && out.size() < kMaxRays; s += spacing) out.push_back(s);
}

void BeamTargeting::Trigger() {
  Engine::Transform* p = pivot.Get();
  if (!p) {
    Report(Engine::Vec3(0), 1);
    return;
  }
  Engine::Vec3 position = p->Position();
  Engine::Vec3 forward = p->Forward();
  Engine::Vec3 right = p->Right();
  Engine::Vec3 start = position - forward * kStartBehind - right * (width / 2);
  float distance = Length();
  RayOffsets(width, distanceBetweenChecks, offsets);
  for (float s : offsets) CastAndRecord(start + right * s, forward, distance);
  Report(position, 1);
}

float BeamTargeting::Length() const {
  return length * RayTargeting::Length();
}

void BeamTargeting::RegisterType() {
  Engine::Register<BeamTargeting>::Component()
      .Base<RayTargeting>()
      .TK_FIELD(&BeamTargeting::pivot)
      .TK_FIELD(&BeamTargeting::length)
      .Range(Engine::Ranges::kSize)
      .TK_FIELD(&BeamTargeting::width)
      .Range(Engine::Ranges::kSize)
      .TK_FIELD(&BeamTargeting::distanceBetweenChecks)
      .Validate([](const BeamTargeting& b, const Engine::Validation& v) {
        if (b.distanceBetweenChecks <= 0)
          v.Error("distanceBetweenChecks",
                  "must be positive (got " + std::to_string(b.distanceBetweenChecks) + ")");
      });
}
