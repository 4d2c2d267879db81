#pragma once
#include "engine/core/math.hpp"

namespace BenchRagdoll {

/// One box of a ragdoll: its centre standing, its full size and the bone it hangs under.
struct Bone {
  Engine::Vec3 offset;
  Engine::Vec3 size;
  int parent;  // index into kBones, or -1 for the pelvis
};

/// Pelvis, spine, head, upper and lower arms, upper and lower legs: about 70 kg at 1000 kg/m³.
inline const Bone kBones[11] = {
    {{0, 1.00f, 0}, {0.30f, 0.20f, 0.20f}, -1},     {{0, 1.30f, 0}, {0.30f, 0.34f, 0.20f}, 0},
    {{0, 1.66f, 0}, {0.20f, 0.22f, 0.20f}, 1},      {{-0.32f, 1.40f, 0}, {0.26f, 0.10f, 0.10f}, 1},
    {{-0.60f, 1.40f, 0}, {0.26f, 0.09f, 0.09f}, 3}, {{0.32f, 1.40f, 0}, {0.26f, 0.10f, 0.10f}, 1},
    {{0.60f, 1.40f, 0}, {0.26f, 0.09f, 0.09f}, 5},  {{-0.10f, 0.70f, 0}, {0.12f, 0.38f, 0.12f}, 0},
    {{-0.10f, 0.30f, 0}, {0.11f, 0.38f, 0.11f}, 7}, {{0.10f, 0.70f, 0}, {0.12f, 0.38f, 0.12f}, 0},
    {{0.10f, 0.30f, 0}, {0.11f, 0.38f, 0.11f}, 9},
};

}  // namespace BenchRagdoll
