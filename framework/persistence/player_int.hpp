#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace Orvessa::Internal::Persistence {

/// An int kept in the device's settings store (the current world's `Engine::SettingsStore`)
/// under a fixed key. Every `Set` reaches disk before it returns.
class PlayerInt {
 public:
  /// Reads the store: its int under `key`, or `defaultValue` when it has none.
  PlayerInt(std::string key, int defaultValue);

  int Value() const { return value; }
  const std::string& Key() const { return key; }
  /// Caches `v` and writes it to the store under the key.
  void Set(int v);

  operator int() const { return value; }
  /// The value as decimal text.
  std::string ToString() const { return std::to_string(value); }
  /// Equal when the keys are equal; the values are not compared.
  bool operator==(const PlayerInt& other) const { return key == other.key; }

 private:
  int value = 0;
  std::string key;
};

}  // namespace Orvessa::Internal::Persistence

/// Hashes the key only (0 for an empty key), consistent with equality.
template <>
struct std::hash<Orvessa::Internal::Persistence::PlayerInt> {
  size_t operator()(const Orvessa::Internal::Persistence::PlayerInt& p) const noexcept {
    return p.Key().empty() ? 0 : std::hash<std::string>()(p.Key());
  }
};
