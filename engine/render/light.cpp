/*
 * Adds a light to its world's RenderScene when it is enabled and removes it when disabled.
 */
#include "engine/render/light.hpp"

#include "engine/core/world.hpp"
#include "engine/render/render_scene.hpp"

namespace Engine {

void Light::OnEnable() {
  GetWorld().Get<RenderScene>().Add(*this);
}
void Light::OnDisable() {
  GetWorld().Get<RenderScene>().Remove(*this);
}

}  // namespace Engine
