#pragma once
#include "engine/core/color.hpp"
#include "engine/tween/tween_handle.hpp"

namespace Engine {

class CanvasGroup;
class Graphic;
class Object;

/// Fades `group`'s alpha from its value when the tween begins to `to` over `duration`
/// seconds. Owned by the group unless `owner` is given; dies with either.
TweenHandle TweenAlpha(CanvasGroup& group, float to, float duration, const Object* owner = nullptr);
/// Tweens `graphic`'s colour (all four channels) to `to`.
TweenHandle TweenColor(Graphic& graphic, Color to, float duration, const Object* owner = nullptr);

}  // namespace Engine
