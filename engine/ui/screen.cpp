/*
 * Reports screen size and density from a world's Input, and the area left after its safe insets.
 * The insets are kept per world in a service, so SafeArea combines the latest stored values with
 * the current size on each call.
 */
#include "engine/ui/screen.hpp"

#include "engine/platform/input.hpp"

#include <algorithm>

namespace Engine {

namespace {
class ScreenInsets final : public WorldService {
 public:
  explicit ScreenInsets(World&) {}
  SafeInsets insets;
};
}  // namespace

void Screen::SetSafeInsets(World& world, SafeInsets insets) {
  world.Get<ScreenInsets>().insets = insets;
}

SafeInsets Screen::GetSafeInsets(World& world) {
  // Null here reads as zero insets.
  const ScreenInsets* s = world.Find<ScreenInsets>();
  return s ? s->insets : SafeInsets{};
}

Rect Screen::SafeArea(World& world) {
  Vec2 size = Size(world);
  SafeInsets in = GetSafeInsets(world);
  auto clampInset = [](float v, float side) { return std::clamp(v, 0.0f, side); };
  Vec2 min(clampInset(in.left, size.x), clampInset(in.bottom, size.y));
  Vec2 max(size.x - clampInset(in.right, size.x), size.y - clampInset(in.top, size.y));
  // These three steps must stay in order. With width 100 and a left inset of 100, min and max are
  // both 100; max becomes 101, min 99, then max returns to 100.
  max = glm::max(max, min + Vec2(1));
  min = glm::min(min, size - Vec2(1));
  max = glm::min(max, size);
  return {min, max};
}

Vec2 Screen::Size(World& world) {
  Vec2 size = world.Get<Input>().ScreenSize();
  return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

float Screen::Dpi(World& world) {
  return world.Get<Input>().Dpi();
}
float Screen::Width() {
  return Width(World::Current());
}
float Screen::Height() {
  return Height(World::Current());
}
float Screen::Dpi() {
  return Dpi(World::Current());
}

}  // namespace Engine
