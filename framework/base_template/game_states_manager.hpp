#pragma once
#include <vector>

#include "engine/core/asset.hpp"
#include "framework/base_template/game_context_properties_collection.hpp"
#include "framework/base_template/game_state.hpp"
#include "framework/base_template/game_state_transition.hpp"

namespace Orvessa::Internal::BaseTemplate {

class GameContextBase;

/// The states (reserved ones at ids 0..n-1, custom ones at 100 + index), the property
/// collections the context is built from, and the transition rules.
class GameStatesManager : public Engine::Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The state with `id`. Below 100: the reserved list's entry, and an id below 0 or past the
  /// list throws std::out_of_range. From 100: the custom list's entry at `id % 100`, or
  /// nullptr past its end (so 100-199 are the custom states and larger ids wrap onto them).
  GameState* GetState(int id) const;
  GameState* GetState(ReservedStatesIndexes id) const { return GetState(static_cast<int>(id)); }
  /// The id of `state`: the custom list is searched first, then the reserved list, and the
  /// first entry that is `state` gives `GetIdFromIndex(position)`; -1 when neither holds it.
  int GetStateIndex(const GameState* state) const;
  /// Finds an automatic transition to take from `currentState`: the first, in collection and
  /// array order, that leaves from its id, whose conditions hold and that leads elsewhere.
  /// `outId` is its target, or -1 when there is none (false). Propagates ContextTypeError.
  bool CheckTransitions(const GameContextBase& context, const GameState* currentState,
                        int& outId) const;

  /// Reserved states, index = id (editor).
  std::vector<ReservedGameState*> ReservedStates;
  /// Custom states, index = id - 100 (editor).
  std::vector<GameState*> States;
  /// What the game context is built from (editor).
  std::vector<GameContextPropertiesCollection*> PropertiesCollections;
  /// Transition rules; may be empty (editor).
  std::vector<GameStateTransitionsCollection*> TransitionsCollections;
};

}  // namespace Orvessa::Internal::BaseTemplate
