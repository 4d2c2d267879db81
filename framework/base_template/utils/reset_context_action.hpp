#pragma once
#include "framework/base_template/utils/serialized_action.hpp"

namespace Orvessa::Internal::BaseTemplate::Utils {

/// Writes the declared defaults into the game manager's context again.
class ResetContextAction : public SerializedAction {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// `Reset` of the game manager's context with its states manager's property collections;
  /// nothing, with an error logged, when there is no initialised game manager.
  void Invoke() override;
};

}  // namespace Orvessa::Internal::BaseTemplate::Utils
