#pragma once
#include "engine/core/bound_event.hpp"
#include "engine/core/component.hpp"
#include "framework/base_template/game_state.hpp"

namespace Orvessa::Internal::BaseTemplate {

/// Hangs two editor-bound events on a state's entry and exit, for as long as it lives.
class GameStateBinding : public Engine::Behaviour {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  static constexpr const char* kStateNotFound =
      "State not found! - probably not added to States Manager";

  int Priority() const { return priority; }
  Engine::BoundEvent<>& EnterEvent() { return m_onStateEnter; }
  Engine::BoundEvent<>& ExitEvent() { return m_onStateExit; }
  /// The bound state; null when unbound.
  GameState* StateRef() const { return m_stateRef; }

  /// Id of the state to bind (editor).
  int StateId = 0;
  /// Priority of both actions, effective from -10 to 10 (editor).
  int priority = 0;
  /// Fired on entry of the state (editor).
  Engine::BoundEvent<> m_onStateEnter;
  /// Fired on exit of the state (editor).
  Engine::BoundEvent<> m_onStateExit;

 protected:
  /// Asks the game manager's shared instance (initialising it on the first access) for the
  /// state and registers the events that have calls; logs kStateNotFound when there is none.
  void Awake() override;
  void OnDestroy() override;

 private:
  GameState* m_stateRef = nullptr;
};

}  // namespace Orvessa::Internal::BaseTemplate
