#pragma once
#include <string>

#include "engine/tween/tween_handle.hpp"

namespace Engine {

class Material;
class Object;
class Renderer;

/// Tweens the float property `name` of `material` from its value when the tween begins to
/// `to` over `duration` seconds. The tween belongs to `owner` (the component whose field keeps
/// it) and also dies with the material.
TweenHandle TweenMaterialFloat(const Object& owner, Material& material, std::string name, float to,
                               float duration);
/// The same on `renderer`'s own material (copied on first use, so only this renderer
/// changes), owned by the renderer unless `owner` is given.
TweenHandle TweenMaterialFloat(Renderer& renderer, std::string name, float to, float duration,
                               const Object* owner = nullptr);

}  // namespace Engine
