#include "framework/ui_manager/modules/slider_handler.hpp"

#include <cstdint>
#include <string>

#include "framework/base_template/game_context_base.hpp"
#include "framework/ui_manager/modules/progress_context.hpp"

namespace Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar {

void SliderHandler::Start() {
  if (BaseTemplate::GameContextBase* context = ProgressContext(*this))
    context->OnContextChanged.Add(this, &SliderHandler::ContextChanged);
  // Shows what the context already holds, since the callback reports later changes only.
  UpdateSlider();
}

void SliderHandler::ContextChanged(BaseTemplate::GameContextBase&) {
  UpdateSlider();
}

void SliderHandler::UpdateSlider() {
  BaseTemplate::GameContextBase* context = ProgressContext(*this);
  if (!context || !slider) return;
  slider->SetValue(context->GetFloat("Completion"));
}

void SliderHandler::AddProgress(bool) {
  BaseTemplate::GameContextBase* context = ProgressContext(*this);
  if (!context) return;
  int steps = context->GetInt("StepsInLevel");
  context->AddToInt("StepIndex", 1);
  int done = context->GetInt("StepIndex");
  // Stars first: a transition taken on the "Completion" write may show the win screen, which
  // reads them.
  context->SetValue("Stars", StarsFor(done, steps));
  // 3 of 4 steps gives 0.75. There is no upper limit here: a fifth step of 4 writes 1.25.
  float completion = steps > 0 ? static_cast<float>(done) / static_cast<float>(steps) : 1.0f;
  context->SetValue("Completion", completion);
}

void SliderHandler::On_LevelStart() {
  BaseTemplate::GameContextBase* context = ProgressContext(*this);
  if (!context) return;
  int level = context->GetInt("CurrentLevel");
  // Wide: a stored number near the int's limit must not overflow on the way to the text.
  if (currentLevelText) currentLevelText->SetText(std::to_string(int64_t{level} + 1));
  if (nextLevelText) nextLevelText->SetText(std::to_string(int64_t{level} + 2));
  context->SetValue("Completion", 0.0f);
  context->SetValue("StepIndex", 0);
  context->SetValue("Stars", 0);
}

}  // namespace Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar
