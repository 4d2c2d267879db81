#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace Orvessa::Internal::UIManager::Modules {

/// A label that names the level being played ("LEVEL 3 COMPLETE" on a win screen): at each
/// level start it takes the context's "CurrentLevel" (0-based) and shows it counted from 1 in
/// `format`, where "{0}" stands for the number. Taken at the start, not when shown, so a win
/// that has already moved "CurrentLevel" on still names the level that was won.
class LevelText : public Engine::Behaviour {
 public:
  /// The label written (editor); the Text on the same object when not set.
  Engine::Ref<Engine::Text> label;
  /// The text shown, "{0}" replaced by the level number (editor).
  std::string format = "{0}";

  /// Editor-bound at each level start, before the level is won.
  void On_LevelStart();
  /// The number shown, 1-based; 0 before the first level start.
  int Level() const { return level; }
  /// `format` with `number` in place of each "{0}".
  static std::string Format(const std::string& format, int number);

 private:
  int level = 0;
};

}  // namespace Orvessa::Internal::UIManager::Modules
