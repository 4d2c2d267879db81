#pragma once
#include <cstdint>

#include "engine/core/component.hpp"

namespace Engine {

/// What a component is to the UI's walks, as bits.
enum UiKind : uint8_t {
  kUiRect = 1,
  kUiGraphic = 2,
  kUiGroup = 4,
  kUiGrid = 8,
  kUiLine = 16,
  kUiCanvas = 32,
};

/// The kinds `c` is. The UI walks every element for each pointer event and frame, so the answer
/// is cached per dynamic type instead of cast for each component.
uint8_t UiKindsOf(const Component& c);
/// The first component on `object` of `kind`, as `GetComponent` would find it, or null.
Component* FirstOfUiKind(const GameObject& object, UiKind kind);

}  // namespace Engine
