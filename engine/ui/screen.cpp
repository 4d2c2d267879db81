#include "engine/ui/screen.hpp"

#include "engine/platform/input.hpp"

namespace Engine {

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
