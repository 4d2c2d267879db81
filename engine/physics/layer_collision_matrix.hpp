#pragma once
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/color.hpp"

namespace Engine {

class ContentReport;

/// Which of the 32 layers collide with which; symmetric. Every pair collides by default.
class LayerCollisionMatrix {
 public:
  /// Layers 0-31, as a GameObject has them.
  static constexpr int kLayerCount = 32;

  LayerCollisionMatrix() { Reset(); }
  /// Every pair collides again.
  void Reset() { rows_.fill(0xFFFFFFFFu); }
  /// Sets both (a, b) and (b, a). Layers outside 0-31 are ignored.
  void Set(int a, int b, bool collide);
  /// False for layers outside 0-31.
  bool Get(int a, int b) const {
    return a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount && (rows_[a] >> b & 1u) != 0;
  }
  /// The layers `layer` collides with.
  LayerMask Row(int layer) const { return LayerMask(rows_[static_cast<size_t>(layer & 31)]); }
  bool operator==(const LayerCollisionMatrix&) const = default;

  /// Reads the scene's physics settings: {"ignore": [[a, b], ...]}, every other pair colliding.
  /// Reports every problem to `report` at `file` and `pointer` (naming the entry and the reason)
  /// and returns false; entries that were valid are applied.
  bool ReadJson(const nlohmann::json& settings, ContentReport& report, const std::string& file,
                const std::string& pointer = "");

 private:
  std::array<uint32_t, kLayerCount> rows_{};
};

}  // namespace Engine
