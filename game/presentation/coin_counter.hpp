#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"

/// The player's coin total, kept in the settings store (every write atomic) under
/// `kCoinsKey`. Coins count at once and are banked (written) when a level ends, so a burst of
/// pick-ups costs no disk writes in play.
class CoinPurse final : public Engine::WorldService {
 public:
  static constexpr const char* kCoinsKey = "Coins";
  explicit CoinPurse(Engine::World& world) : world_(world) {}
  /// Coins collected over every run, banked or not; never negative.
  int Total();
  /// Adds `coins` (nothing for 0 or less); saturates at the int limit.
  void Add(int coins);
  /// Writes the total when coins came in since the last write.
  void Bank();

 private:
  int Banked();

  Engine::World& world_;
  int banked_ = 0;
  int pending_ = 0;
  bool loaded_ = false;
};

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
