#pragma once
#include "engine/core/asset.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/utilities/singleton.hpp"

namespace Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar {

/// The in-game progress bar as a row of markers, one per step, in a bar sized to the level;
/// computes the win stars from the good steps.
class StepsBarHandler : public Utilities::Singleton<StepsBarHandler> {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Marker templates for a good and a bad step (editor, required).
  const Engine::Template* stepGood = nullptr;
  const Engine::Template* stepBad = nullptr;
  /// The level's number and the next one's (editor, required).
  Engine::Ref<Engine::Text> currentLevelText;
  Engine::Ref<Engine::Text> nextLevelText;
  /// Holds the markers (editor, required).
  Engine::Ref<Engine::GridLayoutGroup> stepsGrid;
  /// Good steps in this level (run time).
  int roundGoodSteps = 0;

  /// One step: a marker as the grid's last child, "StepIndex" + 1, and "Stars" =
  /// ceil(roundGoodSteps / StepsInLevel * 3) limited to 0..3. Bindable.
  void AddProgress(bool isGood);
  /// Shows the level numbers, writes "StepIndex" 0, sizes the bar to "StepsInLevel" markers
  /// and removes the previous level's markers. Reads "StepsInLevel": bind it after the level
  /// is built. Bindable.
  void On_LevelStart();
  /// The bar's own rectangle, taken on creation.
  Engine::RectTransform* Rect() const { return rectTransform.Get(); }

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::RectTransform> rectTransform;
};

}  // namespace Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar
