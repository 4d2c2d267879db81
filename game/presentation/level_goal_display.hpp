#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "framework/ui_manager/ui_behaviour.hpp"

/// What the player is told to do in the level being started: the HUD line under the progress
/// bar (a tutorial passes at its last kill, the other levels at the finish line), and the
/// tutorial hint, shown at the start of every tutorial level and never over an end screen.
class LevelGoalDisplay : public Engine::Behaviour {
 public:
  static void RegisterType();
  /// The HUD line (editor, optional).
  Engine::Ref<Engine::Text> caption;
  /// The tutorial hint panel (editor, optional).
  Engine::Ref<Orvessa::Internal::UIManager::UIBehaviour> hint;
  /// The line of a level passed at its last kill, and of one passed at its end (editor).
  std::string killAllText = "Kick them all!";
  std::string reachEndText = "Run to the finish!";
  /// The line of a level whose end is guarded by a boss (editor).
  std::string bossText = "Beat the boss!";

  /// Sets the line and shows or hides the hint for the current level. Bindable (InGame).
  void OnLevelStart();
  /// Hides the hint. Bindable (Win and Lose).
  void OnLevelEnd();
  /// Whether the current level (the game manager's number) is a tutorial level.
  static bool CurrentLevelIsTutorial();
  /// Whether the level being played holds a boss.
  static bool CurrentLevelHasBoss();
};
