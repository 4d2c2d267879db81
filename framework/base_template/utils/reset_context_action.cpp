/*
 * Puts the context back to its declared defaults, using the collections the game manager first
 * built it from.
 */
#include "framework/base_template/utils/reset_context_action.hpp"

#include "engine/core/world.hpp"
#include "framework/base_template/game_manager_base.hpp"

namespace Orvessa::Internal::BaseTemplate::Utils {

void ResetContextAction::Invoke() {
  GameManagerBase* manager = GameManagerBase::Instance();
  // The manager pointer is tested first, as the other two tests go through it.
  if (!manager || !manager->Context() || !manager->StatesManager) {
    Engine::World::Current().Log().Error("ResetContextAction " + Name() +
                                         ": no game manager with a context");
    return;
  }
  manager->Context()->Reset(manager->StatesManager->PropertiesCollections);
}

}  // namespace Orvessa::Internal::BaseTemplate::Utils
