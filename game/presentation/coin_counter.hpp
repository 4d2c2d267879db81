#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "game/collectables/coin_purse.hpp"

/// A label that shows the coin total and counts up to it as coins fly in.
class CoinCounter : public Engine::Behaviour {
 public:
  static void RegisterType();
  /// Coins counted per second while the shown number catches up, at the least.
  static constexpr float kCountRate = 12;

  /// The label (editor, required); `format` with "{0}" for the number (editor).
  Engine::Ref<Engine::Text> label;
  std::string format = "{0}";

  /// Banks the purse. Bindable (Win and Lose).
  void Bank();
  /// The number on the label now.
  int Shown() const { return shown; }

 protected:
  /// Shows the total at once: what was saved is not counted again.
  void OnEnable() override;
  /// Again once the label may have been set.
  void Start() override;
  void LateUpdate() override;

 private:
  void Show(int value);

  int shown = -1;
  float carry = 0;
};
