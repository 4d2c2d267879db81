#include "engine/ui/ui_kinds.hpp"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/game_object.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Engine {

uint8_t UiKindsOf(const Component& c) {
  // Keyed by the type_info's address: a hit is a compare of pointers, never of names, in one
  // of a few slots picked by the address (a division for a hash bucket costs more than the
  // whole look). A type seen through two type_info objects just gets two entries.
  struct Entry {
    const std::type_info* type = nullptr;
    uint8_t kinds = 0;
  };
  static Entry recent[256];
  static std::unordered_map<const std::type_info*, uint8_t> cache;
  const std::type_info& type = typeid(c);
  uint64_t spread = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&type)) * 0x9E3779B97F4A7C15u;
  Entry& slot = recent[spread >> 56];
  if (slot.type == &type) return slot.kinds;
  if (auto it = cache.find(&type); it != cache.end()) return (slot = {&type, it->second}).kinds;
  uint8_t kinds = 0;
  if (dynamic_cast<const RectTransform*>(&c)) kinds |= kUiRect;
  if (dynamic_cast<const Graphic*>(&c)) kinds |= kUiGraphic;
  if (dynamic_cast<const CanvasGroup*>(&c)) kinds |= kUiGroup;
  if (dynamic_cast<const GridLayoutGroup*>(&c)) kinds |= kUiGrid;
  if (dynamic_cast<const LineRenderer*>(&c)) kinds |= kUiLine;
  if (dynamic_cast<const Canvas*>(&c)) kinds |= kUiCanvas;
  cache.emplace(&type, kinds);
  slot = {&type, kinds};
  return kinds;
}

Component* FirstOfUiKind(const GameObject& object, UiKind kind) {
  for (const auto& c : object.Components())
    if (UiKindsOf(*c) & kind) return c.get();
  return nullptr;
}

}  // namespace Engine
