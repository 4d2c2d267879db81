#pragma once
#include <array>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/primitive_mesh.hpp"

namespace Engine {

/// One primitive to draw: its world matrix, colour (display sRGB) and flash amount.
struct MeshInstance {
  /// Object to world.
  Mat4 model{1};
  /// Display sRGB with alpha; `hit` is the flash amount, 0..1.
  Color color;
  float hit = 0;
  bool castShadows = true;
};

/// One camera-facing particle in world space.
struct ParticleInstance {
  /// World position; `size` is the diameter in metres.
  Vec3 position{0};
  float size = 1;
  Color color;
};

/// One vertex of a world-space line strip's triangles.
struct LineVertex {
  Vec3 position{0};
  Color color;
};

/// A world-axis box around an instance: centre and half sizes.
struct InstanceBounds {
  Vec3 centre{0};
  Vec3 half{0};
  /// The box around `type`'s mesh placed by `model`.
  static InstanceBounds Of(PrimitiveType type, const Mat4& model);
};

/// The six planes of a view-projection's clip volume, to skip instances that fall wholly
/// outside it before any vertex of theirs is shaded.
class ClipVolume {
 public:
  explicit ClipVolume(const Mat4& viewProj);
  /// False only when the box lies wholly outside one of the planes.
  bool MayContain(const InstanceBounds& box) const;

 private:
  std::array<Vec4, 6> planes_;
};

/// What one frame draws in 3D, gathered from the world's renderers without touching GL (so
/// it can be built and checked headless). Instances are grouped by primitive so each group
/// is one instanced draw.
struct RenderQueue {
  /// Mesh instances per primitive: opaque ones, and see-through ones drawn after.
  std::array<std::vector<MeshInstance>, kPrimitiveTypeCount> opaque;
  std::array<std::vector<MeshInstance>, kPrimitiveTypeCount> transparent;
  /// Blended particles (far to near) and additive ones.
  std::vector<ParticleInstance> particles;
  std::vector<ParticleInstance> additiveParticles;
  /// Triangles, three vertices each.
  std::vector<LineVertex> lineTriangles;
  /// Where the camera is: lines turn their flat side towards it.
  Vec3 viewPoint{0};

  /// Empties every list for the next frame.
  void Clear();
  /// Files the instance by shape and opacity; a fully transparent one is dropped.
  void AddMesh(PrimitiveType type, const MeshInstance& instance);
  /// Mesh instances of both passes.
  size_t MeshCount() const;
  /// Orders each opaque list nearest to `viewPoint` first (by the distance to each instance's
  /// bounding box, so a long floor under the camera counts as near): hidden pixels then fail
  /// the depth test before they are shaded.
  void SortOpaqueNearFirst();
  /// Drops the particles farthest from `viewPoint` until at most `max` are left in the two
  /// lists together, sharing the budget by their sizes; the blended list keeps its order.
  void LimitParticles(size_t max);
};

}  // namespace Engine
