#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/render/rect.hpp"
#include "engine/ui/rect_transform.hpp"

namespace TestSupport {

/// The on-screen box of a UI element, pixels from the bottom left.
inline Engine::Rect ScreenRect(const Engine::RectTransform& element) {
  Engine::Vec2 corners[4];
  element.GetScreenCorners(corners);
  Engine::Rect r(corners[0], corners[0]);
  for (const Engine::Vec2& c : corners) {
    r.min = glm::min(r.min, c);
    r.max = glm::max(r.max, c);
  }
  return r;
}

/// The on-screen box of the element at `path`; an empty one, failing the test, when there is no
/// such element.
inline Engine::Rect ScreenRect(Engine::World& world, const std::string& path) {
  Engine::GameObject* object = world.FindObject(path);
  const Engine::RectTransform* element =
      object ? object->GetComponent<Engine::RectTransform>() : nullptr;
  EXPECT_NE(element, nullptr) << "no UI element at " << path;
  return element ? ScreenRect(*element) : Engine::Rect{};
}

/// True when the two boxes share more than an edge.
inline bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace TestSupport
