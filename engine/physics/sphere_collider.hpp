#pragma once
#include "engine/physics/collider.hpp"

namespace Engine {

/// A sphere around `Center()`; the object's largest scale axis scales its radius. Dimensions
/// are kept as magnitudes; a non-finite one is a programmer error (as for every collider).
class SphereCollider final : public Collider {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderShape Shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Engine
