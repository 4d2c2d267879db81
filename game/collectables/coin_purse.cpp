#include "game/collectables/coin_purse.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/platform/settings_store.hpp"

int CoinPurse::Banked() {
  if (!loaded_) {
    loaded_ = true;
    banked_ = std::max(0, world_.Get<Engine::SettingsStore>().GetInt(kCoinsKey, 0));
  }
  return banked_;
}

int CoinPurse::Total() {
  int banked = Banked();
  return banked > INT32_MAX - pending_ ? INT32_MAX : banked + pending_;
}

void CoinPurse::Add(int coins) {
  // Counted in memory only: a pick-up must not touch the disk (or the store) mid-level.
  if (coins > 0) pending_ = pending_ > INT32_MAX - coins ? INT32_MAX : pending_ + coins;
}

void CoinPurse::Bank() {
  if (pending_ == 0) return;
  int total = Total();
  pending_ = 0;
  banked_ = total;
  world_.Get<Engine::SettingsStore>().SetInt(kCoinsKey, total);
}
