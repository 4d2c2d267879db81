#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace Engine {
class Camera;
}

/// Turns its object to face against the camera's view, with the camera's up, late in each
/// frame while `amActive`.
class CameraFacingBillboard : public Engine::Behaviour {
 public:
  /// The camera to face (editor, or the main camera with `autoInit`).
  Engine::Ref<Engine::Camera> m_Camera;
  /// The object is turned each frame.
  bool amActive = false;
  /// On creation take the main camera and set `amActive`.
  bool autoInit = false;

  static void RegisterType();

 protected:
  void Awake() override;
  /// After every component's `Update`.
  void LateUpdate() override;
};
