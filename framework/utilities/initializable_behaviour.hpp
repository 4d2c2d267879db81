#pragma once
#include "engine/core/component.hpp"

namespace Orvessa::Internal::Utilities {

/// A behaviour with a one-time set-up step that its owner (usually an initialisable
/// singleton's first access) runs.
class InitializableBehaviour : public Engine::Behaviour {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Called once by whoever sets this behaviour up; empty here.
  virtual void Initialize() {}
};

}  // namespace Orvessa::Internal::Utilities
