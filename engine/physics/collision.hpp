#pragma once
#include <span>

#include "engine/core/math.hpp"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point of a contact, in world space, as one side of it sees it.
struct ContactPoint {
  Vec3 point{0};         ///< Midway between the two surfaces.
  Vec3 normal{0, 1, 0};  ///< Unit; points from the other collider towards this one.
  float separation = 0;  ///< Metres; negative while the two overlap.
};

/// A collision as one side sees it. A view: valid only during the callback that receives it,
/// so copy what you need and keep no pointer from it.
struct Collision {
  /// The other party: the other body's object, or the other collider's object without a body.
  GameObject* gameObject = nullptr;
  Collider* collider = nullptr;      ///< The other collider.
  Rigidbody* rigidbody = nullptr;    ///< The other collider's body, or nullptr.
  Collider* thisCollider = nullptr;  ///< The collider of the side receiving the report.
  /// Velocity of the other party relative to this side, m/s, at the end of the step.
  Vec3 relativeVelocity{0};
  /// Sum of the contact impulses of the step, N·s, pushing this side.
  Vec3 impulse{0};
  std::span<const ContactPoint> contacts;

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  /// The `index`-th contact point; there is always at least one.
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace Engine
