#include "game/flow/level_zone_trigger.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/level/layers.hpp"

void LevelZoneTrigger::OnTriggerStay(Engine::Collider& other) {
  // Destruction waits for the end of the frame: other colliders staying in the same step
  // must not fire it again.
  if (IsMarkedForDestroy()) return;
  if (other.GetGameObject().Layer() != Game::Layers::kPlayerTrigger) return;
  if (onTrigger.HasCalls()) onTrigger.Invoke();
  GetWorld().Destroy(*this);
}

void LevelZoneTrigger::RegisterType() {
  Engine::Register<LevelZoneTrigger>::Component().Base<Engine::Behaviour>().TK_FIELD(
      &LevelZoneTrigger::onTrigger);
}
