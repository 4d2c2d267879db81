/*
 * Lists a renderer in its world's RenderScene between OnEnable and OnDisable, and supplies the
 * material values its drawing starts from.
 */
#include "engine/render/renderer.hpp"

#include "engine/core/world.hpp"
#include "engine/render/render_scene.hpp"

namespace Engine {

void Renderer::SetSharedMaterial(Material* shared) {
  material = shared;
  instance_.reset();
}

// The reference stays valid only until SetSharedMaterial drops the copy or the renderer dies.
Material& Renderer::GetMaterial() {
  if (!instance_) {
    if (material) {
      instance_ = material->Clone();
    } else {
      instance_ = std::make_unique<Material>();
      instance_->SetName(GetGameObject().Name() + " (Instance)");
    }
  }
  return *instance_;
}

void Renderer::OnEnable() {
  GetWorld().Get<RenderScene>().Add(*this);
}
void Renderer::OnDisable() {
  GetWorld().Get<RenderScene>().Remove(*this);
}

MeshInstance Renderer::BaseInstance() const {
  MeshInstance instance;
  if (const Material* m = SharedMaterial()) {
    instance.color = m->color;
    // Clamped, so a stored 1.5 is drawn as 1.
    instance.hit = Clamp01(m->GetFloat(Material::kHit));
  } else {
    instance.color = kDefaultMaterialColor;
  }
  instance.castShadows = castShadows;
  return instance;
}

}  // namespace Engine
