/*
 * Raises the event system's drag threshold in proportion to screen density, once, when the
 * component starts.
 */
#include "framework/virtual_input/drag_threshold_util.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/event_system.hpp"
#include "engine/ui/screen.hpp"

namespace Orvessa::Internal::Utilities::Components {

int DragThresholdUtil::ScaledThreshold(int threshold, float dpi) {
  // A threshold of 10 gives 20 at 320 dpi; at 96 dpi it gives 6, and the max below keeps 10.
  double scaled = std::trunc(static_cast<double>(threshold) * dpi / 160.0);
  if (!std::isfinite(scaled)) return threshold;
  // Converting a double outside the int range is undefined, so the value is bounded before the
  // cast.
  scaled = std::clamp(scaled, -2147483648.0, 2147483647.0);
  return std::max(threshold, static_cast<int>(scaled));
}

void DragThresholdUtil::Start() {
  Engine::EventSystem* events = Engine::EventSystem::Current(GetWorld());
  if (!events) return;
  events->pixelDragThreshold =
      ScaledThreshold(events->pixelDragThreshold, Engine::Screen::Dpi(GetWorld()));
}

}  // namespace Orvessa::Internal::Utilities::Components
