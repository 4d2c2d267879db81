#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/bound_event.hpp"
#include "engine/core/object.hpp"

namespace Orvessa::Internal::BaseTemplate {

/// Ids of the reserved states: a reserved state's id is its index in the reserved list.
enum class ReservedStatesIndexes { Menu = 0, InGame = 1, Win = 2, Lose = 3, Gallery = 10 };

/// A named state of the game with actions run on entry and on exit, ordered by priority.
/// Which state is current is held by the game manager, not here.
class GameState : public Engine::Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Actions run for priorities from -PRIORITY_MARGIN to +PRIORITY_MARGIN inclusive.
  static constexpr int PRIORITY_MARGIN = 10;

  /// One registered action: it fires `event`, whose address is its identity for removal.
  struct Action {
    int priority = 0;
    const Engine::BoundEvent<>* event = nullptr;
    /// When set, the action is skipped once this object is gone.
    Engine::Ref<Engine::Object> owner;
    bool hasOwner = false;
  };

  bool IsReservedFlag() const { return m_IsReservedFlag; }

  /// Appends (priority, fire `event`) to the enter (exit) list, creating it on first use. The
  /// same event may be registered more than once. `event` must stay alive while registered;
  /// with `owner` given, the action is skipped once `owner` is destroyed.
  void RegisterStateEnterEvent(const Engine::BoundEvent<>& event, int priority,
                               const Engine::Object* owner = nullptr);
  void RegisterStateExitEvent(const Engine::BoundEvent<>& event, int priority,
                              const Engine::Object* owner = nullptr);
  /// Removes the first action of the enter (exit) list that fires `event`; nothing if none.
  void UnregisterStateEnterEvent(const Engine::BoundEvent<>& event);
  void UnregisterStateExitEvent(const Engine::BoundEvent<>& event);

  /// Runs the enter (exit) actions by ascending priority from -10 to 10, ties in registration
  /// order; actions outside that range never run. The list is copied first, so actions may
  /// register or remove actions of this state while it runs: changes show from the next run.
  void InvokeStateEnter() const;
  void InvokeStateExit() const;

  /// The id of the state at `index` of its manager's list: the index for a reserved state,
  /// the index plus 100 otherwise.
  int GetIdFromIndex(int index) const { return m_IsReservedFlag ? index : index + 100; }

  /// Registered enter (exit) actions; absent until the first registration.
  const std::optional<std::vector<Action>>& OnStateEnter() const { return m_onStateEnter; }
  const std::optional<std::vector<Action>>& OnStateExit() const { return m_onStateExit; }

  /// True for reserved states.
  bool m_IsReservedFlag = false;
  /// Display name in the editor; not read at run time.
  std::string Title;
  /// Editor field; not read at run time.
  bool SomeOtherFlag = false;

 private:
  static void Append(std::optional<std::vector<Action>>& list, const Engine::BoundEvent<>& event,
                     int priority, const Engine::Object* owner);
  static void RemoveFirst(std::optional<std::vector<Action>>& list,
                          const Engine::BoundEvent<>& event);
  static void Run(const std::optional<std::vector<Action>>& list);

  std::optional<std::vector<Action>> m_onStateEnter;
  std::optional<std::vector<Action>> m_onStateExit;
};

/// A reserved state (Menu, InGame, Win, Lose, Gallery).
class ReservedGameState : public GameState {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  ReservedGameState() { m_IsReservedFlag = true; }
};

}  // namespace Orvessa::Internal::BaseTemplate
