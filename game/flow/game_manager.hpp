#pragma once
#include <optional>

#include "framework/base_template/game_manager_base.hpp"
#include "framework/persistence/player_int.hpp"

/// The game's manager: loads the level number from the settings store, publishes it in the
/// context as "CurrentLevel", starts play by entering InGame, reports level starts,
/// completions and failures to the analytics layer, and advances the level on a win.
class GameManager : public Orvessa::Internal::BaseTemplate::GameManagerBase {
 public:
  /// Settings-store key and context id of the level number.
  static constexpr const char* kCurrentLevelKey = "CurrentLevel";
  /// Index of the InGame state in the scene's state list.
  static constexpr int kInGame = 1;
  /// The highest level number: the interface shows it plus one and two without overflow,
  /// and a stored number above it is damage.
  static constexpr int kMaxLevel = 999'999'999;

  /// The shared instance as a GameManager; nullptr while the scene has none. Throws
  /// std::logic_error when the shared instance is a manager of another class.
  static GameManager* MyInstance();
  /// True when the shared instance's current state is the very state `stateId` resolves to
  /// (also when both are none); false without a game manager. Throws as `GetState` does.
  static bool CurrentStateEquals(int stateId);

  /// The level number, 0-based; absent until the start routine has run.
  const std::optional<Orvessa::Internal::Persistence::PlayerInt>& CurrentLevel() const {
    return currentLevel;
  }

  /// Analytics Start with the level number. Bindable (the entry of InGame).
  void OnLevelStart();
  /// Analytics Complete with the level number, then the number + 1 is saved and written to
  /// the context. Bindable (the entry of Win).
  void OnLevelWin();
  /// Analytics Fail with the level number; the number stays. Bindable (the entry of Lose).
  void OnLevelFail();

  static void RegisterType();

 protected:
  /// Starts the start routine: one frame later it loads the level, publishes it, enters InGame.
  void Start() override;

 private:
  Engine::Routine StartUp();
  /// The level number, read from the store first if a handler runs before the start routine.
  Orvessa::Internal::Persistence::PlayerInt& Level();

  std::optional<Orvessa::Internal::Persistence::PlayerInt> currentLevel;
};
