#pragma once
#include <string>

namespace Engine {
class Component;
}
namespace Orvessa::Internal::BaseTemplate {
class GameContextBase;
}

namespace Orvessa::Internal::UIManager::Modules {

/// The game manager's context for a screen module, or nullptr (with an error naming `user`
/// logged) while the scene has no game manager.
BaseTemplate::GameContextBase* ProgressContext(const Engine::Component& user);

/// Stars for `goodSteps` of `steps`: ceil(goodSteps / steps * 3) in single precision, limited
/// to 0..3. A level without steps gives 3 stars once anything was done in it, else 0.
int StarsFor(int goodSteps, int steps);

}  // namespace Orvessa::Internal::UIManager::Modules
