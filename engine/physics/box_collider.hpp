#pragma once
#include "engine/physics/collider.hpp"

namespace Engine {

/// An oriented box around `Center()`.
class BoxCollider final : public Collider {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Full edge lengths in local units, before the object's scale.
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);
  ColliderShape Shape() const override;

 private:
  Vec3 size_{1};
};

}  // namespace Engine
