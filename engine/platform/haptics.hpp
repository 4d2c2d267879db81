#pragma once
#include <functional>
#include <vector>

#include "engine/core/world.hpp"

namespace Engine {

enum class HapticImpact { Light, Medium, Heavy };

/// Haptic feedback. Records every impact (tests read them) and forwards it to the device:
/// a game controller's rumble when one is connected and `UseGameControllers` was called.
class Haptics final : public WorldService {
 public:
  explicit Haptics(World&) {}
  ~Haptics() override;
  void Impact(HapticImpact impact);
  const std::vector<HapticImpact>& Impacts() const { return impacts_; }
  int Count(HapticImpact impact) const;
  /// Opens the first game controller SDL finds (call once a window exists; not headless).
  void UseGameControllers();

 private:
  std::vector<HapticImpact> impacts_;
  void* controller_ = nullptr;
};

}  // namespace Engine
