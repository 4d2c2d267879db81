/*
 * Picks the goal line and the hint when a level starts and hides the hint when it ends. The
 * level's number, held by the game manager, decides whether it is a tutorial, while a boss is
 * searched for in the level object that the scene's frame holds. A lookup that finds nothing
 * answers false, so without a frame the caption falls back to `reachEndText`.
 */
#include "game/presentation/level_goal_display.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/world.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"

namespace {
/// The scene's level frame; never made up, unlike its shared instance.
LevelFrame* SceneLevelFrame() {
  return Engine::World::Current().FindFirstActive<LevelFrame>();
}
}  // namespace

bool LevelGoalDisplay::CurrentLevelIsTutorial() {
  GameManager* manager = GameManager::MyInstance();
  if (!manager || !manager->CurrentLevel() || !SceneLevelFrame()) return false;
  int level = manager->CurrentLevel()->Value();
  // Numbers count from 0 and the tutorials come first: with three templates, levels 0 to 2 are
  // tutorials.
  return level >= 0 && level < static_cast<int>(LevelFrame::TutorialSectionsTemplates().size());
}

bool LevelGoalDisplay::CurrentLevelHasBoss() {
  const LevelFrame* frame = SceneLevelFrame();
  const Level* level = frame ? frame->CurrentLevel() : nullptr;
  if (!level) return false;
  for (const EnemyController* enemy :
       level->GetGameObject().GetComponentsInChildren<EnemyController>(true))
    if (enemy->IsBoss()) return true;
  return false;
}

void LevelGoalDisplay::OnLevelStart() {
  bool tutorial = CurrentLevelIsTutorial();
  // Being a tutorial outranks having a boss, which is then not searched for.
  if (Engine::Text* text = caption.Get())
    text->text = tutorial ? killAllText : CurrentLevelHasBoss() ? bossText : reachEndText;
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
      .TK_FIELD(&LevelGoalDisplay::bossText)
      .Method("OnLevelStart", &LevelGoalDisplay::OnLevelStart)
      .Method("OnLevelEnd", &LevelGoalDisplay::OnLevelEnd);
}
