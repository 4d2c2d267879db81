/*
 * Turns reaching the end of a level into a pass request to the `LevelFrame` singleton. Contact
 * with the trigger only makes the request, while the bindable `OnEndAction` also clears the way.
 */
#include "game/flow/section_end_level.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "game/flow/level_frame.hpp"

void SectionEndLevel::TriggerLevelPass() {
  LevelFrame::Instance().TriggerLevelPass();
}

void SectionEndLevel::OnEndAction() {
  TriggerLevelPass();
  for (const Engine::Ref<Engine::GameObject>& blocker : levelPassBlockers)
    if (Engine::GameObject* go = blocker.Get()) go->SetActive(false);
}

void SectionEndLevel::OnTriggerEnter(Engine::Collider& /*other*/) {
  TriggerLevelPass();
}

void SectionEndLevel::RegisterType() {
  Engine::Register<SectionEndLevel>::Component()
      .Base<Section>()
      .TK_FIELD(&SectionEndLevel::levelPassBlockers)
      .Method("TriggerLevelPass", &SectionEndLevel::TriggerLevelPass)
      .Method("OnEndAction", &SectionEndLevel::OnEndAction);
}
