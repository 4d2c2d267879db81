/*
 * Describes the UI types to the content system: base type, editable fields, methods that events
 * can bind, and checks on the edited data. RegisterUIManagerTypes is the entry point and calls
 * small group functions, which call each type's RegisterType. Context ids are added in a last pass
 * over types that are already registered. The checks report problems through Validation and change
 * nothing; they mirror what the components need at run time, so a change in a component's needs
 * belongs in its check too.
 */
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

// True when the player can be asked for a clip by this name, either its default clip or one of its
// listed entries.
bool NamesClip(const Engine::Animation& player, const std::string& name) {
  if (player.clip && Engine::ClipDisplayName(*player.clip) == name) return true;
  for (const Engine::AnimationClipEntry& entry : player.clips) {
    // An entry without a clip cannot be played, so its name does not count as a match.
    if (!entry.clip) continue;
    // An entry's own name replaces the clip's display name: a clip displayed as "Intro" and listed
    // as "Open" is matched through that entry by "Open" only.
    if ((entry.name.empty() ? Engine::ClipDisplayName(*entry.clip) : entry.name) == name)
      return true;
  }
  return false;
}

// Checks that the transition has an Animation beside it and that the animation it names can be
// found there.
void CheckAnimationTransition(const UITransitionAnimation& t, const Validation& v) {
  const Engine::Animation* player = t.GetGameObject().GetComponent<Engine::Animation>();
  if (!player) {
    v.Error("animation", "needs an Animation on the same object");
    // The checks below read the player, so they cannot go on without one.
    return;
  }
  // An empty name stands for the default clip, so it is an error only when the Animation has none.
  if (t.animationName.empty()) {
    if (!player->clip) v.Error("animationName", "is empty and the Animation has no default clip");
  } else if (!NamesClip(*player, t.animationName)) {
    v.Error("animationName", "the Animation has no clip named \"" + t.animationName + "\"");
  }
}

// The base UITransition goes first, ahead of the types that name it as their base. The transitions
// of the win stars and the tutorial rely on this too, as their groups are registered later.
void RegisterScreens() {
  UITransition::RegisterType();
  UITransitionBasic::RegisterType();
  UITransitionAnimation::RegisterType();
  UITransitionAnimatorTrigger::RegisterType();
  UIBehaviour::RegisterType();
}

void RegisterProgressModules() {
  using namespace Modules::ScreenInGameProgressBar;
  SliderHandler::RegisterType();
  StepsBarHandler::RegisterType();
}

void RegisterWinStars() {
  using namespace Modules::ScreenWinStars;
  StarReward::RegisterType();
  StarsDisplayTransition::RegisterType();
}

void RegisterTutorial() {
  using namespace Modules::IdleTutorial;
  TutorialDisplayTransition::RegisterType();
}

// Declared here and defined at the end of the file; both unnamed namespaces are the same one
// within this file, so the call below reaches that definition.
void RegisterContextNeeds();

}  // namespace

// RegisterScreens has to stay first because later groups build on UITransition, and
// RegisterContextNeeds last because it adds to entries the others made.
void RegisterUIManagerTypes() {
  RegisterScreens();
  RegisterProgressModules();
  RegisterWinStars();
  RegisterTutorial();
  RegisterContextNeeds();
}

// Has no fields or methods of its own; it serves as the common base that the concrete transitions
// name.
void UITransition::RegisterType() {
  Register<UITransition>::Component().Base<Engine::Behaviour>();
}

void UITransitionBasic::RegisterType() {
  Register<UITransitionBasic>::Component().Base<UITransition>();
}

void UITransitionAnimation::RegisterType() {
  Register<UITransitionAnimation>::Component()
      .Base<UITransition>()
      .TK_FIELD(&UITransitionAnimation::animationName)
      .TK_FIELD(&UITransitionAnimation::playBackwardsForHide)
      .TK_FIELD(&UITransitionAnimation::initialSpeed)
      .Validate(CheckAnimationTransition);
}

// Both trigger names are plain fields; the check covers the Animator on the object, not whether it
// has such triggers.
void UITransitionAnimatorTrigger::RegisterType() {
  Register<UITransitionAnimatorTrigger>::Component()
      .Base<UITransition>()
      .TK_FIELD(&UITransitionAnimatorTrigger::triggerNameShow)
      .TK_FIELD(&UITransitionAnimatorTrigger::triggerNameHide)
      .Validate([](const UITransitionAnimatorTrigger& t, const Validation& v) {
        if (!t.GetGameObject().GetComponent<Engine::Animator>())
          v.Error("animator", "needs an Animator on the same object");
      });
}

// Show and Hide are overloaded, so the lambdas pick the versions without a callback. Both are
// virtual, so a derived panel's override runs when an event is bound to it.
void UIBehaviour::RegisterType() {
  Register<UIBehaviour>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&UIBehaviour::showTransition)
      .TK_FIELD(&UIBehaviour::hideTransition)
      .TK_FIELD(&UIBehaviour::showAtStart)
      .Method("Show", Engine::ArgKind::None,
              [](UIBehaviour& b, const Engine::MethodArg&) { b.Show(); })
      .Method("Hide", Engine::ArgKind::None,
              [](UIBehaviour& b, const Engine::MethodArg&) { b.Hide(); });
}

void Modules::ScreenInGameProgressBar::SliderHandler::RegisterType() {
  using namespace Modules::ScreenInGameProgressBar;
  // The registered base is Engine::Behaviour, although the C++ base is Singleton<SliderHandler>.
  Register<SliderHandler>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&SliderHandler::slider)
      .TK_FIELD(&SliderHandler::currentLevelText)
      .TK_FIELD(&SliderHandler::nextLevelText)
      .Method("AddProgress", &SliderHandler::AddProgress)
      .Method("On_LevelStart", &SliderHandler::On_LevelStart)
      .Validate([](const SliderHandler& s, const Validation& v) {
        // The slider alone is checked, as On_LevelStart skips a level label that is not set.
        if (!s.slider) v.Error("slider", "is required");
      });
}

void Modules::ScreenInGameProgressBar::StepsBarHandler::RegisterType() {
  using namespace Modules::ScreenInGameProgressBar;
  Register<StepsBarHandler>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&StepsBarHandler::stepGood)
      .TK_FIELD(&StepsBarHandler::stepBad)
      .TK_FIELD(&StepsBarHandler::currentLevelText)
      .TK_FIELD(&StepsBarHandler::nextLevelText)
      .TK_FIELD(&StepsBarHandler::stepsGrid)
      .Method("AddProgress", &StepsBarHandler::AddProgress)
      .Method("On_LevelStart", &StepsBarHandler::On_LevelStart)
      .Validate([](const StepsBarHandler& s, const Validation& v) {
        // Each missing part is reported separately without returning early, so one pass lists them
        // all.
        if (!s.stepGood) v.Error("stepGood", "is required");
        if (!s.stepBad) v.Error("stepBad", "is required");
        if (!s.currentLevelText) v.Error("currentLevelText", "is required");
        if (!s.nextLevelText) v.Error("nextLevelText", "is required");
        if (!s.stepsGrid) v.Error("stepsGrid", "is required");
        // Awake takes this RectTransform from the same object, and On_LevelStart skips sizing the
        // bar without it.
        if (!s.GetGameObject().GetComponent<Engine::RectTransform>())
          v.Error("rectTransform", "needs a RectTransform on the same object");
      });
}

void Modules::ScreenWinStars::StarReward::RegisterType() {
  using namespace Modules::ScreenWinStars;
  // No check is attached: Reset and Show test each part and skip those not set.
  Register<StarReward>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&StarReward::efectsHolder)
      .TK_FIELD(&StarReward::imageFull)
      .TK_FIELD(&StarReward::imageEmpty)
      .TK_FIELD(&StarReward::anim)
      .Method("Reset", &StarReward::Reset)
      .Method("Show", &StarReward::Show);
}

void Modules::ScreenWinStars::StarsDisplayTransition::RegisterType() {
  using namespace Modules::ScreenWinStars;
  Register<StarsDisplayTransition>::Component()
      .Base<UITransition>()
      .TK_FIELD(&StarsDisplayTransition::stars)
      .TK_FIELD(&StarsDisplayTransition::bannerGraphic)
      .TK_FIELD(&StarsDisplayTransition::label)
      .TK_FIELD(&StarsDisplayTransition::anim)
      .TK_FIELD(&StarsDisplayTransition::effectHolder)
      .Method("Reset", &StarsDisplayTransition::Reset)
      .Validate([](const StarsDisplayTransition& t, const Validation& v) {
        // Three, because ShowRewards addresses the stars 0, 1 and 2. A longer list passes, but
        // stars from index 3 on are only ever shown as empty frames.
        if (t.stars.size() < 3)
          v.Error("stars", "needs at least three stars, has " + std::to_string(t.stars.size()));
        // The index in the message counts from 0, so "entry 2" is the third star.
        for (size_t i = 0; i < t.stars.size(); ++i)
          if (!t.stars[i]) v.Error("stars", "entry " + std::to_string(i) + " is empty");
        // effectHolder is left out of the checks because it is optional.
        if (!t.bannerGraphic) v.Error("bannerGraphic", "is required");
        if (!t.label) v.Error("label", "is required");
        if (!t.anim) v.Error("anim", "is required");
      });
  // LevelText has no RegisterType of its own, so this call is what makes it known to content; keep
  // it when changing the win stars.
  Register<Modules::LevelText>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&Modules::LevelText::label)
      .TK_FIELD(&Modules::LevelText::format)
      .Method("On_LevelStart", &Modules::LevelText::On_LevelStart);
}

void Modules::IdleTutorial::TutorialDisplayTransition::RegisterType() {
  using namespace Modules::IdleTutorial;
  // "Show" binds the method that takes the delay as its argument, so an event can start the fade
  // with a delay other than the field's.
  Register<TutorialDisplayTransition>::Component()
      .Base<UITransition>()
      .TK_FIELD(&TutorialDisplayTransition::delay)
      .TK_FIELD(&TutorialDisplayTransition::canvasGroup)
      .Method("Show", &TutorialDisplayTransition::Show)
      .Validate([](const TutorialDisplayTransition& t, const Validation& v) {
        // Show would treat a negative delay as 0; the check reports the value while the content is
        // being validated.
        if (t.delay < 0) v.Error("delay", "must not be negative");
        if (!t.canvasGroup) v.Error("canvasGroup", "is required");
      });
}

namespace {

/// The context ids the progress modules and the win stars use.
void RegisterContextNeeds() {
  using Engine::ContextKind;
  using namespace Modules::ScreenInGameProgressBar;
  // Existing() continues the entry made by RegisterType. The kinds follow the accessors in
  // SliderHandler: GetFloat for "Completion", GetInt for the other ids it reads.
  Register<SliderHandler>::Existing()
      .ReadsContext("Completion", ContextKind::Float)
      .ReadsContext("StepsInLevel", ContextKind::Int)
      .ReadsContext("StepIndex", ContextKind::Int)
      .ReadsContext("CurrentLevel", ContextKind::Int)
      .WritesContext("Stars", ContextKind::Int)
      .WritesContext("Completion", ContextKind::Float);
  // "Completion" is absent because StepsBarHandler neither reads nor writes it.
  Register<StepsBarHandler>::Existing()
      .ReadsContext("StepsInLevel", ContextKind::Int)
      .ReadsContext("StepIndex", ContextKind::Int)
      .ReadsContext("CurrentLevel", ContextKind::Int)
      .WritesContext("Stars", ContextKind::Int);
  // An Int, as StartTransitionShow reads it with GetInt and both progress modules write the int
  // result of StarsFor.
  Register<Modules::ScreenWinStars::StarsDisplayTransition>::Existing().ReadsContext(
      "Stars", ContextKind::Int);
}

}  // namespace

}  // namespace Orvessa::Internal::UIManager
