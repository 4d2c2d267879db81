#pragma once
#include <vector>

#include "engine/core/color.hpp"
#include "engine/render/line_renderer.hpp"
#include "framework/virtual_input/ui_joystick.hpp"

namespace Orvessa::Internal::VirtualInput::Components {

/// A joystick for pull-back gestures: only pulls towards its bottom count; the axis is the
/// mirrored sideways pull and the downward pull, each 0 to 1. An optional band is drawn from
/// the base to the knob, its colour growing with the pull. It never moves its base on drags.
class UISlingshotJoystick : public UIJoystick {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The band (optional).
  Engine::Ref<Engine::LineRenderer> lineRenderer;
  /// Band colours at no pull and at full pull.
  Engine::Color lineMinColor{1, 1, 1, 0.5f};
  Engine::Color lineMaxColor{1, 1, 1, 0.5f};

  /// The joystick's reset, then the band is hidden.
  void ResetJoystick() override;
  void OnDrag(const Engine::PointerEventData& eventData) override;
  /// The band's points as last written.
  const std::vector<Engine::Vec3>& LinePositions() const { return lineRendererPositions; }

 protected:
  /// Sizes the band's points to the line's count.
  void Start() override;
  /// Base back to its rest position, then `ResetJoystick`.
  void OnEnable() override;
  /// Only the flag goes off; the base stays where it is.
  void OnDisable() override;

 private:
  void UpdateBand(float pull);

  std::vector<Engine::Vec3> lineRendererPositions;
};

}  // namespace Orvessa::Internal::VirtualInput::Components
