/*
 * Gives screen modules the scene's shared context and turns step counts into the star count they
 * write there.
 */
#include "framework/ui_manager/modules/progress_context.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"
#include "framework/base_template/game_manager_base.hpp"

namespace Orvessa::Internal::UIManager::Modules {

BaseTemplate::GameContextBase* ProgressContext(const Engine::Component& user) {
  BaseTemplate::GameManagerBase* manager = BaseTemplate::GameManagerBase::Instance();
  // A manager that has no context yet is reported with the same error.
  if (manager && manager->Context()) return manager->Context();
  user.GetWorld().Log().Error(user.GetTransform().Path() + ": the scene has no game manager");
  return nullptr;
}

int StarsFor(int goodSteps, int steps) {
  if (goodSteps <= 0) return 0;
  if (steps <= 0) return 3;
  // The casts avoid integer division: 1 of 7 steps gives 0.43, so 1 star; 9 of 7 gives 3.86,
  // rounded up to 4 and cut to 3.
  float stars = std::ceil(static_cast<float>(goodSteps) / static_cast<float>(steps) * 3.0f);
  return std::clamp(static_cast<int>(stars), 0, 3);
}

}  // namespace Orvessa::Internal::UIManager::Modules
