#pragma once
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_queue.hpp"

namespace Engine {

class Renderer;
class ParticleSystem;
class Camera;
class Light;

/// The world's drawable things, kept as they are enabled and disabled, and the particle
/// simulation. Made on first use by `World::Get<RenderScene>()`; lives headless.
class RenderScene final : public WorldSystem {
 public:
  explicit RenderScene(World& world) : world_(world) {}
  /// After the cameras, so particles see the final emitter poses of the frame.
  int Priority() const override { return 200; }
  /// 5. Steps every playing particle system by the frame's game time.
  void PostLateUpdate() override;

  /// Called by the components as they are enabled and disabled.
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  void Add(Light& light);
  void Remove(Light& light);
  /// The first light enabled that is still active and enabled, or null.
  const Light* Sun() const;
  size_t RendererCount() const { return renderers_.size(); }
  size_t ParticleSystemCount() const { return particleSystems_.size(); }

  /// Fills `queue` with everything to draw this frame. With a camera, particles are sorted far
  /// to near for blending and opaque meshes near to far.
  void BuildQueue(RenderQueue& queue, const Camera* camera) const;

 private:
  World& world_;
  std::vector<Ref<Renderer>> renderers_;
  std::vector<Ref<ParticleSystem>> particleSystems_;
  std::vector<Ref<Light>> lights_;
};

}  // namespace Engine
