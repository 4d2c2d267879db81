#pragma once
#include "engine/core/world.hpp"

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
