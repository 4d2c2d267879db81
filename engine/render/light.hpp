#pragma once
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"

namespace Engine {

/// The sun: a directional light shining along its object's +z. The first one enabled (and
/// still active) is used; without any, `RenderSettings` gives the direction.
class Light : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Display sRGB; times `intensity`. `shadows` lets it cast the shadow map.
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1;
  bool shadows = true;

  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
