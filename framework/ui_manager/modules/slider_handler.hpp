#pragma once
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "framework/utilities/singleton.hpp"

namespace Orvessa::Internal::BaseTemplate {
class GameContextBase;
}

namespace Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar {

/// The in-game progress bar on a slider: counts the level's steps into the context
/// ("StepIndex", "Completion", "Stars") and shows "Completion" whenever the context changes.
class SliderHandler : public Utilities::Singleton<SliderHandler> {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The bar (editor, required).
  Engine::Ref<Engine::Slider> slider;
  /// The level's number and the next one's (editor, each optional).
  Engine::Ref<Engine::Text> currentLevelText;
  Engine::Ref<Engine::Text> nextLevelText;

  /// One step (a kill): "StepIndex" + 1, then "Stars" = ceil(StepIndex / StepsInLevel * 3)
  /// limited to 0..3, then "Completion" = StepIndex / StepsInLevel (1 for a level without
  /// steps). `isGood` changes nothing here. Bindable.
  void AddProgress(bool isGood);
  /// Shows the level numbers (1-based) and writes "Completion" 0, "StepIndex" 0, "Stars" 0.
  /// Bindable (the entry of InGame).
  void On_LevelStart();
  /// The slider takes "Completion".
  void UpdateSlider();

 protected:
  /// Listens to the context's changes for its whole life, then `UpdateSlider`.
  void Start() override;

 private:
  void ContextChanged(BaseTemplate::GameContextBase& context);
};

}  // namespace Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar
