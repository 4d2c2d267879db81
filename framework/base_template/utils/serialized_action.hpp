#pragma once
#include "engine/core/asset.hpp"

namespace Orvessa::Internal::BaseTemplate::Utils {

/// A data asset handed to editor-bound events, so designers can trigger code actions.
class SerializedAction : public Engine::Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Does nothing here. Bindable.
  virtual void Invoke() {}

 protected:
  SerializedAction() = default;
};

}  // namespace Orvessa::Internal::BaseTemplate::Utils
