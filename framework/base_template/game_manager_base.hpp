#pragma once
#include <memory>

#include "engine/core/signal.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/base_template/game_state.hpp"
#include "framework/base_template/game_states_manager.hpp"
#include "framework/utilities/initializable_singleton.hpp"

namespace Orvessa::Internal::BaseTemplate {

/// Owns the game context and the current state, performs state changes and takes automatic
/// transitions whenever the context changes. One per scene, reached through `Instance()`,
/// whose first access initialises it.
class GameManagerBase : public Utilities::InitializableSingleton<GameManagerBase> {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Builds the context from the states manager's property collections, listens to it, and
  /// schedules the entry into Menu (id 0) after 0 s of game time, so no earlier than the next
  /// frame. Run by the first `Instance()` access.
  void Initialize() override;

  /// Changes to the state `id` at once (see `SetGameStateInternal`). An id below 100 outside
  /// the reserved list throws std::out_of_range after the current state's exit actions ran,
  /// and the current state stays. Bindable.
  virtual void SetGameState(int id);
  virtual void SetGameState(ReservedStatesIndexes id);
  /// The state with `id` into `state`; true if there is one. Throws as `GetState` does.
  bool GetState(int id, GameState*& state) const;

  /// The context; null before `Initialize`.
  GameContextBase* Context() const { return m_context.get(); }
  /// The current state; null before the first change, or after a change to an id that
  /// resolves to no state.
  GameState* CurrentGameState() const { return m_currentGameState; }

  /// Raised after every state change with (previous state, state current at that moment).
  Engine::Signal<GameState*, GameState*> OnGamestateChanged;

  /// The states, property collections and transitions (editor).
  GameStatesManager* StatesManager = nullptr;

 private:
  /// Exit actions of the current state, the lookup, enter actions of the new state, then the
  /// notification. Nested requests made by those actions run whole, inside this one.
  void SetGameStateInternal(int id);
  /// Context listener: takes the automatic transition the states manager finds, if any.
  void OnContextChanged(GameContextBase& context);

  std::unique_ptr<GameContextBase> m_context;
  GameState* m_currentGameState = nullptr;
};

}  // namespace Orvessa::Internal::BaseTemplate
