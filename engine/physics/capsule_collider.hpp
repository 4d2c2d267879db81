#pragma once
#include "engine/physics/collider.hpp"

namespace Engine {

/// A capsule around `Center()` along one local axis.
class CapsuleCollider final : public Collider {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  /// End to end, caps included; never shorter than the diameter.
  float Height() const { return height_; }
  void SetHeight(float height);
  /// The capsule's axis: 0 = x, 1 = y, 2 = z; another value is clamped into that range.
  int Direction() const { return direction_; }
  void SetDirection(int direction);
  ColliderShape Shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace Engine
