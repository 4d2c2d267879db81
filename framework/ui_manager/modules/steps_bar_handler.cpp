/*
 * Shows each step as a marker in a grid and rates the level by its good steps. roundGoodSteps
 * lives in the component, while "StepIndex" in the context counts good and bad steps alike.
 * On_LevelStart clears both counts and the grid, so it has to run before the level's first
 * AddProgress.
 */
#include "framework/ui_manager/modules/steps_bar_handler.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/ui_manager/modules/progress_context.hpp"

namespace Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar {

void StepsBarHandler::Awake() {
  rectTransform = GetComponent<Engine::RectTransform>();
}

void StepsBarHandler::AddProgress(bool isGood) {
  const Engine::Template* marker = isGood ? stepGood : stepBad;
  // Counted before the context check, so a good step is kept even when there is no context to
  // write to.
  if (isGood) ++roundGoodSteps;
  BaseTemplate::GameContextBase* context = ProgressContext(*this);
  if (!context) return;
  int steps = context->GetInt("StepsInLevel");
  if (marker && stepsGrid) Engine::Instantiate(*marker, &stepsGrid->GetTransform());
  context->AddToInt("StepIndex", 1);
  // With 10 steps, 4 good and 6 bad ones give 4 / 10 * 3 = 1.2, so 2 stars.
  context->SetValue("Stars", StarsFor(roundGoodSteps, steps));
}

void StepsBarHandler::On_LevelStart() {
  BaseTemplate::GameContextBase* context = ProgressContext(*this);
  if (!context) return;
  int level = context->GetInt("CurrentLevel");
  if (currentLevelText) currentLevelText->SetText(std::to_string(level + 1));
  if (nextLevelText) nextLevelText->SetText(std::to_string(level + 2));
  context->SetValue("StepIndex", 0);
  if (rectTransform && stepsGrid) {
    // A negative count is taken as 0, leaving the padding alone. Cells 20 wide with spacing 5,
    // left padding 10 and 8 steps give 25 * 8 + 20 = 220.
    int steps = std::max(0, context->GetInt("StepsInLevel"));
    const Engine::GridLayoutGroup& grid = *stepsGrid;
    // The left padding counts twice and the right one not at all, as the bar was designed.
    float width = (grid.cellSize.x + grid.spacing.x) * static_cast<float>(steps) +
                  static_cast<float>(grid.padding.left * 2);
    rectTransform->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
  }
  roundGoodSteps = 0;
  if (stepsGrid) {
    // The markers are gathered in a local vector, so the loop does not walk the grid's own child
    // list while destroying its objects.
    std::vector<Engine::Transform*> markers = stepsGrid->GetTransform().Children();
    for (Engine::Transform* marker : markers) GetWorld().Destroy(marker->GetGameObject());
  }
}

}  // namespace Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar
