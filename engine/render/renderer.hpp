#pragma once
#include <memory>

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_queue.hpp"

namespace Engine {

/// Base of everything drawn in 3D with a material: mesh, skinned mesh and line renderers. Its
/// state lives headless; only drawing needs GL. While active and enabled it is listed in the
/// world's `RenderScene`.
class Renderer : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Content's shared material; null draws a plain light grey.
  Material* material = nullptr;
  /// Drawn into the sun's shadow map.
  bool castShadows = true;

  /// Shows or hides the renderer; its state is kept.
  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }

  /// The material this renderer draws with, without making a copy: the shared asset, or this
  /// renderer's own copy once `GetMaterial` has made it. May be null.
  Material* SharedMaterial() const { return instance_ ? instance_.get() : material; }
  /// Draws with `shared` from now on and drops this renderer's own copy.
  void SetSharedMaterial(Material* shared);
  /// This renderer's own material, copied from the shared one on first use (a default
  /// material when there is none), so changing it affects this renderer alone. Owned by the
  /// renderer and gone with it.
  Material& GetMaterial();
  bool HasMaterialInstance() const { return instance_ != nullptr; }

  /// Adds what this renderer draws this frame to `queue`. Called only while active and enabled.
  virtual void Collect(RenderQueue& queue) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Colour and flash amount from the material in use.
  MeshInstance BaseInstance() const;

 private:
  friend class RenderScene;
  std::unique_ptr<Material> instance_;
  int sceneIndex_ = -1;
};

}  // namespace Engine
