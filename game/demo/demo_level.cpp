/*
 * Runs one round of the demo. `StartLevel` puts the body and the targets back and publishes the
 * number of steps; targets then report through `OnTargetDone`, which recounts them and requests
 * state 2 once none is open. The count comes from the targets' own flags, so there is no counter
 * here to keep in step with them.
 */
#include "game/demo/demo_level.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/world.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "game/demo/demo_target.hpp"
#include "game/flow/game_manager.hpp"

void DemoLevel::StartLevel() {
  if (body) body->ResetBody();
  for (const Engine::Ref<DemoTarget>& target : targets)
    if (target) target->ResetTarget();
  GameManager* manager = GameManager::MyInstance();
  if (manager && manager->Context())
    manager->Context()->SetValue("StepsInLevel", static_cast<int>(targets.size()));
}

int DemoLevel::DoneCount() const {
  int done = 0;
  for (const Engine::Ref<DemoTarget>& target : targets)
    if (target && target->Done()) ++done;
  return done;
}

void DemoLevel::OnTargetDone() {
  // An empty entry adds to the size but never to the count, so the list must be fully filled for
  // the level to be won.
  if (DoneCount() < static_cast<int>(targets.size())) return;
  if (GameManager* manager = GameManager::MyInstance())
    if (GameManager::CurrentStateEquals(1)) manager->SetGameState(2);
}

void DemoLevel::RegisterType() {
  using Engine::Register;
  Register<DemoLevel>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&DemoLevel::targets)
      .TK_FIELD(&DemoLevel::body)
      .Method("StartLevel", &DemoLevel::StartLevel)
      .Validate([](const DemoLevel& l, const Engine::Validation& v) {
        if (l.targets.empty()) v.Error("targets", "needs at least one target");
        for (size_t i = 0; i < l.targets.size(); ++i)
          if (!l.targets[i]) v.Error("targets", "entry " + std::to_string(i) + " is empty");
      });
}
