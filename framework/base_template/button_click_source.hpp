#pragma once
#include "engine/core/bound_event.hpp"
#include "engine/core/component.hpp"

namespace Orvessa::Internal::BaseTemplate {

/// What SetGameStateButton needs of a UI button: its click event. Stands in for the UI
/// toolkit's button until that one is available here; swap the alias for it then.
class ButtonClickStandIn : public Engine::Behaviour {
 public:
  /// Raised on each click.
  Engine::BoundEvent<> onClick;
  /// Simulates a click.
  void Click() { onClick.Invoke(); }
};

using ButtonClickSource = ButtonClickStandIn;

}  // namespace Orvessa::Internal::BaseTemplate
