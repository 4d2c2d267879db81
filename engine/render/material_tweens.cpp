#include "engine/render/material_tweens.hpp"

#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/tweens.hpp"

namespace Engine {

TweenHandle TweenMaterialFloat(const Object& owner, Material& material, std::string name, float to,
                               float duration) {
  // Through a ref: the renderer that owns a material copy may go before the tween's owner.
  Ref<Material> target(&material);
  auto get = [target, name] { return target ? target->GetFloat(name) : 0.0f; };
  auto set = [target, name](float v) {
    if (Material* m = target.Get()) m->SetFloat(name, v);
  };
  return TweenFloat(owner, get, set, to, duration, &material);
}

TweenHandle TweenMaterialFloat(Renderer& renderer, std::string name, float to, float duration,
                               const Object* owner) {
  return TweenMaterialFloat(owner ? *owner : renderer, renderer.GetMaterial(), std::move(name), to,
                            duration);
}

}  // namespace Engine
