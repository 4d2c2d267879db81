#include "engine/ui/ui_tweens.hpp"

#include <memory>

#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"

namespace Engine {

TweenHandle TweenAlpha(CanvasGroup& group, float to, float duration, const Object* owner) {
  Ref<CanvasGroup> target(&group);
  auto get = [target] { return target ? target->alpha : 0.0f; };
  auto set = [target](float v) {
    if (CanvasGroup* g = target.Get()) g->alpha = v;
  };
  return TweenFloat(owner ? *owner : group, get, set, to, duration, &group);
}

TweenHandle TweenColor(Graphic& graphic, Color to, float duration, const Object* owner) {
  Ref<Graphic> target(&graphic);
  // One factor from 0 to 1 blends from the colour at the start, so all four channels move
  // as a single tween.
  auto from = std::make_shared<Color>();
  auto get = [target, from] {
    if (Graphic* g = target.Get()) *from = g->color;
    return 0.0f;
  };
  auto set = [target, from, to](float t) {
    if (Graphic* g = target.Get()) g->color = Color::Lerp(*from, to, t);
  };
  return TweenFloat(owner ? *owner : graphic, get, set, 1.0f, duration, &graphic);
}

}  // namespace Engine
