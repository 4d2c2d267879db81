#include "framework/ui_manager/modules/level_text.hpp"

#include <limits>

#include "engine/core/game_object.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/ui_manager/modules/progress_context.hpp"

namespace Orvessa::Internal::UIManager::Modules {

void LevelText::On_LevelStart() {
  BaseTemplate::GameContextBase* context = ProgressContext(*this);
  if (!context) return;
  int stored = context->GetInt("CurrentLevel");
  level = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
  // The label may sit on a panel that is still switched off: it has not woken to find it.
  Engine::Text* text = label ? label.Get() : GetGameObject().GetComponent<Engine::Text>();
  if (text) text->SetText(Format(format, level));
}

std::string LevelText::Format(const std::string& format, int number) {
  std::string out;
  const std::string number_text = std::to_string(number);
  for (size_t i = 0; i < format.size();) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += number_text;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}

}  // namespace Orvessa::Internal::UIManager::Modules
