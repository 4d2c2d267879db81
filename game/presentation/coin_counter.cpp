/*
 * Shows the CoinPurse total on a label. Enabling and starting jump to the total, and LateUpdate
 * then counts up to later gains, keeping fractions of a coin in carry between frames.
 */
#include "game/presentation/coin_counter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/content/registration.hpp"

void CoinCounter::OnEnable() {
  Show(GetWorld().Get<CoinPurse>().Total());
}

void CoinCounter::Start() {
  Show(GetWorld().Get<CoinPurse>().Total());
}

void CoinCounter::LateUpdate() {
  int total = GetWorld().Get<CoinPurse>().Total();
  if (shown == total) return;
  // A smaller total is shown at once; only gains are counted.
  if (total < shown) return Show(total);
  // Faster when far behind, so a burst of coins never lags for long.
  float rate = std::max(kCountRate, 4.0f * static_cast<float>(total - shown));
  // Unscaled time keeps the count running while the game's time scale is 0.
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
  // A format without the placeholder is replaced by the bare number.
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
