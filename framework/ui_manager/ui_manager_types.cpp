#include "engine/content/registration.hpp"
#include "framework/framework_types.hpp"
#include "framework/ui_manager/modules/level_text.hpp"
#include "framework/ui_manager/modules/slider_handler.hpp"
#include "framework/ui_manager/modules/star_reward.hpp"
#include "framework/ui_manager/modules/stars_display_transition.hpp"
#include "framework/ui_manager/modules/steps_bar_handler.hpp"
#include "framework/ui_manager/modules/tutorial_display_transition.hpp"
#include "framework/ui_manager/ui_behaviour.hpp"
#include "framework/ui_manager/ui_transition.hpp"
#include "framework/ui_manager/ui_transition_animation.hpp"
#include "framework/ui_manager/ui_transition_animator_trigger.hpp"

namespace Orvessa::Internal::UIManager {

namespace {

using Engine::Register;
using Engine::Validation;

bool NamesClip(const Engine::Animation& player, const std::string& name) {
  if (player.clip && Engine::ClipDisplayName(*player.clip) == name) return true;
  for (const Engine::AnimationClipEntry& entry : player.clips) {
    if (!entry.clip) continue;
    if ((entry.name.empty() ? Engine::ClipDisplayName(*entry.clip) : entry.name) == name)
      return true;
  }
  return false;
}

void CheckAnimationTransition(const UITransitionAnimation& t, const Validation& v) {
  const Engine::Animation* player = t.GetGameObject().GetComponent<Engine::Animation>();
  if (!player) {
    v.Error("animation", "needs an Animation on the same object");
    return;
  }
  if (t.animationName.empty()) {
    if (!player->clip) v.Error("animationName", "is empty and the Animation has no default clip");
  } else if (!NamesClip(*player, t.animationName)) {
    v.Error("animationName", "the Animation has no clip named \"" + t.animationName + "\"");
  }
}

void RegisterScreens() {
  Register<UITransition>::Component("UITransition").Base<Engine::Behaviour>();
  Register<UITransitionBasic>::Component("UITransitionBasic").Base<UITransition>();
  Register<UITransitionAnimation>::Component("UITransitionAnimation")
      .Base<UITransition>()
      .Field("animationName", &UITransitionAnimation::animationName)
      .Field("playBackwardsForHide", &UITransitionAnimation::playBackwardsForHide)
      .Field("initialSpeed", &UITransitionAnimation::initialSpeed)
      .Validate(CheckAnimationTransition);
  Register<UITransitionAnimatorTrigger>::Component("UITransitionAnimatorTrigger")
      .Base<UITransition>()
      .Field("triggerNameShow", &UITransitionAnimatorTrigger::triggerNameShow)
      .Field("triggerNameHide", &UITransitionAnimatorTrigger::triggerNameHide)
      .Validate([](const UITransitionAnimatorTrigger& t, const Validation& v) {
        if (!t.GetGameObject().GetComponent<Engine::Animator>())
          v.Error("animator", "needs an Animator on the same object");
      });
  Register<UIBehaviour>::Component("UIBehaviour")
      .Base<Engine::Behaviour>()
      .Field("showTransition", &UIBehaviour::showTransition)
      .Field("hideTransition", &UIBehaviour::hideTransition)
      .Field("showAtStart", &UIBehaviour::showAtStart)
      .Method("Show", Engine::ArgKind::None,
              [](UIBehaviour& b, const Engine::MethodArg&) { b.Show(); })
      .Method("Hide", Engine::ArgKind::None,
              [](UIBehaviour& b, const Engine::MethodArg&) { b.Hide(); });
}

void RegisterProgressModules() {
  using namespace Modules::ScreenInGameProgressBar;
  Register<SliderHandler>::Component("SliderHandler")
      .Base<Engine::Behaviour>()
      .Field("slider", &SliderHandler::slider)
      .Field("currentLevelText", &SliderHandler::currentLevelText)
      .Field("nextLevelText", &SliderHandler::nextLevelText)
      .Method("AddProgress", &SliderHandler::AddProgress)
      .Method("On_LevelStart", &SliderHandler::On_LevelStart)
      .Validate([](const SliderHandler& s, const Validation& v) {
        if (!s.slider) v.Error("slider", "is required");
      });
  Register<StepsBarHandler>::Component("StepsBarHandler")
      .Base<Engine::Behaviour>()
      .Field("stepGood", &StepsBarHandler::stepGood)
      .Field("stepBad", &StepsBarHandler::stepBad)
      .Field("currentLevelText", &StepsBarHandler::currentLevelText)
      .Field("nextLevelText", &StepsBarHandler::nextLevelText)
      .Field("stepsGrid", &StepsBarHandler::stepsGrid)
      .Method("AddProgress", &StepsBarHandler::AddProgress)
      .Method("On_LevelStart", &StepsBarHandler::On_LevelStart)
      .Validate([](const StepsBarHandler& s, const Validation& v) {
        if (!s.stepGood) v.Error("stepGood", "is required");
        if (!s.stepBad) v.Error("stepBad", "is required");
        if (!s.currentLevelText) v.Error("currentLevelText", "is required");
        if (!s.nextLevelText) v.Error("nextLevelText", "is required");
        if (!s.stepsGrid) v.Error("stepsGrid", "is required");
        if (!s.GetGameObject().GetComponent<Engine::RectTransform>())
          v.Error("rectTransform", "needs a RectTransform on the same object");
      });
}

void RegisterWinStars() {
  using namespace Modules::ScreenWinStars;
  Register<StarReward>::Component("StarReward")
      .Base<Engine::Behaviour>()
      .Field("efectsHolder", &StarReward::efectsHolder)
      .Field("imageFull", &StarReward::imageFull)
      .Field("imageEmpty", &StarReward::imageEmpty)
      .Field("anim", &StarReward::anim)
      .Method("Reset", &StarReward::Reset)
      .Method("Show", &StarReward::Show);
  Register<StarsDisplayTransition>::Component("StarsDisplayTransition")
      .Base<UITransition>()
      .Field("stars", &StarsDisplayTransition::stars)
      .Field("bannerGraphic", &StarsDisplayTransition::bannerGraphic)
      .Field("label", &StarsDisplayTransition::label)
      .Field("anim", &StarsDisplayTransition::anim)
      .Field("effectHolder", &StarsDisplayTransition::effectHolder)
      .Method("Reset", &StarsDisplayTransition::Reset)
      .Validate([](const StarsDisplayTransition& t, const Validation& v) {
        if (t.stars.size() < 3)
          v.Error("stars", "needs at least three stars, has " + std::to_string(t.stars.size()));
        for (size_t i = 0; i < t.stars.size(); ++i)
          if (!t.stars[i]) v.Error("stars", "entry " + std::to_string(i) + " is empty");
        if (!t.bannerGraphic) v.Error("bannerGraphic", "is required");
        if (!t.label) v.Error("label", "is required");
        if (!t.anim) v.Error("anim", "is required");
      });
  Register<Modules::LevelText>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&Modules::LevelText::label)
      .TK_FIELD(&Modules::LevelText::format)
      .Method("On_LevelStart", &Modules::LevelText::On_LevelStart);
}

void RegisterTutorial() {
  using namespace Modules::IdleTutorial;
  Register<TutorialDisplayTransition>::Component("TutorialDisplayTransition")
      .Base<UITransition>()
      .Field("delay", &TutorialDisplayTransition::delay)
      .Field("canvasGroup", &TutorialDisplayTransition::canvasGroup)
      .Method("Show", &TutorialDisplayTransition::Show)
      .Validate([](const TutorialDisplayTransition& t, const Validation& v) {
        if (t.delay < 0) v.Error("delay", "must not be negative");
        if (!t.canvasGroup) v.Error("canvasGroup", "is required");
      });
}

/// The context ids the progress modules and the win stars use.
void RegisterContextNeeds() {
  using Engine::ContextKind;
  using namespace Modules::ScreenInGameProgressBar;
  Register<SliderHandler>::Existing()
      .ReadsContext("Completion", ContextKind::Float)
      .ReadsContext("StepsInLevel", ContextKind::Int)
      .ReadsContext("StepIndex", ContextKind::Int)
      .ReadsContext("CurrentLevel", ContextKind::Int)
      .WritesContext("Stars", ContextKind::Int)
      .WritesContext("Completion", ContextKind::Float);
  Register<StepsBarHandler>::Existing()
      .ReadsContext("StepsInLevel", ContextKind::Int)
      .ReadsContext("StepIndex", ContextKind::Int)
      .ReadsContext("CurrentLevel", ContextKind::Int)
      .WritesContext("Stars", ContextKind::Int);
  Register<Modules::ScreenWinStars::StarsDisplayTransition>::Existing().ReadsContext(
      "Stars", ContextKind::Int);
}

}  // namespace

void RegisterUIManagerTypes() {
  RegisterScreens();
  RegisterProgressModules();
  RegisterWinStars();
  RegisterTutorial();
  RegisterContextNeeds();
}

}  // namespace Orvessa::Internal::UIManager
