#pragma once
#include "engine/core/component.hpp"

namespace Orvessa::Internal::Utilities::Components {

/// Scales the UI's drag threshold to the screen density at first activation: a threshold of t
/// pixels becomes max(t, truncate(t * dpi / 160)). Nothing without a current event system.
class DragThresholdUtil : public Engine::Behaviour {
 public:
  /// Registers the type under its namespaced name.
  static void RegisterType();
  /// The threshold for `threshold` pixels on a screen of `dpi` dots per inch.
  static int ScaledThreshold(int threshold, float dpi);

 protected:
  void Start() override;
};

}  // namespace Orvessa::Internal::Utilities::Components

/// The same utility in the global namespace (older scenes name it so).
class DragThresholdUtil : public Orvessa::Internal::Utilities::Components::DragThresholdUtil {
 public:
  /// Registers the type under its global name.
  static void RegisterType();
};
