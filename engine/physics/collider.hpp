#pragma once
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace Engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderState;
class PhysicsImpl;
}  // namespace detail

/// The unscaled form of a collider, in its object's local space.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 size{1};         ///< Box: full edge lengths.
  float radius = 0.5f;  ///< Sphere and capsule.
  float height = 2;     ///< Capsule: end to end, caps included.
  int direction = 1;    ///< Capsule: its axis, 0 = x, 1 = y, 2 = z.
};

/// A shape that collides or, as a trigger, only reports overlaps. It belongs to the body on
/// its object or on its nearest ancestor that has one; without a body it is static, and it
/// follows its transform. The collider takes part in the simulation while it is enabled and
/// its object is active; leaving ends its contacts without end callbacks. Filtering, contacts
/// and queries use the layer of the collider's own object.
class Collider : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  ~Collider() override;

  /// Enables or disables the collider; a disabled one leaves the simulation at once.
  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
  bool IsTrigger() const { return isTrigger_; }
  /// A trigger has no collision response and reports trigger contacts instead.
  void SetIsTrigger(bool trigger);
  /// Centre of the shape in the object's local space.
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);

  /// The body this collider belongs to now, or nullptr.
  Rigidbody* AttachedRigidbody() const;
  /// The point of the collider nearest to `worldPoint`; `worldPoint` itself when inside.
  Vec3 ClosestPoint(Vec3 worldPoint) const;
  /// The unscaled shape (the subclass's fields).
  virtual ColliderShape Shape() const = 0;

 protected:
  Collider();
  /// Subclasses call this when a shape field changes; the simulation picks it up before the
  /// next step or query.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyRequested() override;

 private:
  friend class detail::PhysicsImpl;
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vec3 center_{0};
  std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace Engine
