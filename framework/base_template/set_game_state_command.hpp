#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"

namespace Orvessa::Internal::BaseTemplate {

/// Requests a state from the game manager when triggered (from an editor-bound event).
class SetGameStateCommand : public Engine::Behaviour {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  int StateIndex() const { return stateIndex; }
  /// `SetGameState(stateIndex)` on the game manager's shared instance; nothing (with an error
  /// logged) when the scene has none. Bindable.
  void TriggerSetGameState();

  /// Id of the state to request (editor).
  int stateIndex = 0;
};

/// A command triggered by the click of the UI button on its own object.
class SetGameStateButton : public SetGameStateCommand {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The button found on creation; absent when the object has none.
  Engine::Button* Button() const { return m_button.Get(); }

 protected:
  /// Takes the object's button and listens to its clicks.
  void Awake() override;

 private:
  Engine::Ref<Engine::Button> m_button;
};

}  // namespace Orvessa::Internal::BaseTemplate
