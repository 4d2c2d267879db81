#include "game/presentation/level_goal_display.hpp"

#include "engine/content/registration.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_frame.hpp"

bool LevelGoalDisplay::CurrentLevelIsTutorial() {
  GameManager* manager = GameManager::MyInstance();
  if (!manager || !manager->CurrentLevel()) return false;
  int level = manager->CurrentLevel()->Value();
  return level >= 0 && level < static_cast<int>(LevelFrame::TutorialSectionsTemplates().size());
}

void LevelGoalDisplay::OnLevelStart() {
  bool tutorial = CurrentLevelIsTutorial();
  if (Engine::Text* text = caption.Get()) text->text = tutorial ? killAllText : reachEndText;
  if (auto* panel = hint.Get()) {
    // Hide first: a retry must fade the hint in again from nothing.
    panel->Hide();
    if (tutorial) panel->Show();
  }
}

void LevelGoalDisplay::OnLevelEnd() {
  if (auto* panel = hint.Get()) panel->Hide();
}

void LevelGoalDisplay::RegisterType() {
  Engine::Register<LevelGoalDisplay>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&LevelGoalDisplay::caption)
      .TK_FIELD(&LevelGoalDisplay::hint)
      .TK_FIELD(&LevelGoalDisplay::killAllText)
      .TK_FIELD(&LevelGoalDisplay::reachEndText)
      .Method("OnLevelStart", &LevelGoalDisplay::OnLevelStart)
      .Method("OnLevelEnd", &LevelGoalDisplay::OnLevelEnd);
}
