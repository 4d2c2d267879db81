#include "game/presentation/coin_counter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/content/registration.hpp"
#include "engine/platform/settings_store.hpp"

void CoinPurse::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  total_ = std::max(0, world_.Get<Engine::SettingsStore>().GetInt(kCoinsKey, 0));
}

int CoinPurse::Total() {
  EnsureLoaded();
  return total_;
}

void CoinPurse::Add(int coins) {
  if (coins <= 0) return;
  EnsureLoaded();
  total_ = total_ > INT32_MAX - coins ? INT32_MAX : total_ + coins;
  dirty_ = true;
}

void CoinPurse::Bank() {
  if (!dirty_) return;
  dirty_ = false;
  world_.Get<Engine::SettingsStore>().SetInt(kCoinsKey, total_);
}

void CoinCounter::OnEnable() {
  Show(GetWorld().Get<CoinPurse>().Total());
}

void CoinCounter::LateUpdate() {
  int total = GetWorld().Get<CoinPurse>().Total();
  if (shown == total) return;
  if (total < shown) return Show(total);
  // Faster when far behind, so a burst of coins never lags for long.
  float rate = std::max(kCountRate, 4.0f * static_cast<float>(total - shown));
  carry += rate * GetWorld().Time().unscaledDeltaTime();
  int step = static_cast<int>(carry);
  if (step <= 0) return;
  carry -= static_cast<float>(step);
  Show(std::min(total, shown + step));
}

void CoinCounter::Bank() {
  GetWorld().Get<CoinPurse>().Bank();
}

void CoinCounter::Show(int value) {
  shown = value;
  if (value == GetWorld().Get<CoinPurse>().Total()) carry = 0;
  Engine::Text* text = label.Get();
  if (!text) return;
  std::string out = format;
  size_t at = out.find("{0}");
  std::string number = std::to_string(value);
  if (at == std::string::npos)
    out = number;
  else
    out.replace(at, 3, number);
  text->SetText(std::move(out));
}

void CoinCounter::RegisterType() {
  Engine::Register<CoinCounter>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&CoinCounter::label)
      .TK_FIELD(&CoinCounter::format)
      .Method("Bank", &CoinCounter::Bank)
      .Validate([](const CoinCounter& c, const Engine::Validation& v) {
        if (!c.label) v.Error("label", "is required");
      });
}
