/*
 * Tells the content system how physics appears in scene data: which components exist, which fields
 * they take by name, which values are refused, and which scene-wide settings apply to the
 * simulation. RegisterPhysicsTypes is the way in and runs four helpers, which hand over to the
 * static RegisterType of the component classes. Most fields are written through the component's
 * own setter, so a loaded value passes the same clamping and reaches a live body the same way as
 * one set by code. The Validate callbacks read the finished component through its getters or
 * public members and report errors under a field's name, without changing anything.
 */
#include "engine/content/field_ranges.hpp"
#include "engine/content/registration.hpp"
#include "engine/content/scene_settings.hpp"
#include "engine/core/world.hpp"
#include "engine/engine_types.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/cone_twist_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace Engine {

namespace {

// The test is negated on purpose: every ordered comparison with NaN is false, so NaN is reported
// too, which `value < 0` would let pass. Zero is accepted, -0.5 is not.
void CheckNonNegative(const Validation& v, const char* field, float value) {
  if (!(value >= 0)) v.Error(field, "must be 0 or more, got " + std::to_string(value));
}

void RegisterRigidbody() {
  using C = RigidbodyConstraints;
  // The combined names are sums of the single flags: FreezePosition is 2 + 4 + 8 = 14,
  // FreezeRotation is 16 + 32 + 64 = 112, and FreezeAll is both, 126. A flag added to the enum
  // needs its name here to be known by name, and its bit in FreezeAll to pass the check in
  // Rigidbody's validator.
  RegisterEnum<C>({{"None", C::None},
                   {"FreezePositionX", C::FreezePositionX},
                   {"FreezePositionY", C::FreezePositionY},
                   {"FreezePositionZ", C::FreezePositionZ},
                   {"FreezeRotationX", C::FreezeRotationX},
                   {"FreezeRotationY", C::FreezeRotationY},
                   {"FreezeRotationZ", C::FreezeRotationZ},
                   {"FreezePosition", C::FreezePosition},
                   {"FreezeRotation", C::FreezeRotation},
                   {"FreezeAll", C::FreezeAll}});
  Rigidbody::RegisterType();
}

void RegisterColliders() {
  // The base is registered ahead of the three shapes, which refer to it with Base<Collider>.
  Collider::RegisterType();
  BoxCollider::RegisterType();
  SphereCollider::RegisterType();
  CapsuleCollider::RegisterType();
}

void RegisterJoints() {
  ConeTwistJoint::RegisterType();
}

void RegisterPhysicsSettings() {
  // The returned bool is dropped because every problem has already gone to the load context's
  // report. The valid entries still take effect, and pairs the setting does not list collide
  // again.
  RegisterSceneSetting("collisionMatrix", [](World& world, const Json& value, LoadContext& ctx) {
    world.Get<PhysicsWorld>().ApplyCollisionMatrixJson(value, ctx.Report(), ctx.File(),
                                                       ctx.Pointer());
  });
  RegisterSceneSetting("gravity", [](World& world, const Json& value, LoadContext& ctx) {
    // Gravity is replaced only when the value could be read, so a malformed entry leaves the
    // world's present gravity alone and not the zero vector this starts from.
    Vec3 gravity{0};
    if (ReadValue(gravity, value, ctx)) world.Get<PhysicsWorld>().SetGravity(gravity);
  });
}

}  // namespace

void RegisterPhysicsTypes() {
  RegisterRigidbody();
  RegisterColliders();
  RegisterJoints();
  RegisterPhysicsSettings();
}

void Rigidbody::RegisterType() {
  using C = RigidbodyConstraints;
  Register<Rigidbody>::Component()
      .Base<Component>()
      .Field<float>("mass", [](Rigidbody& r, float v) { r.SetMass(v); })
      .Range(Ranges::kMass)
      .Field<bool>("isKinematic", [](Rigidbody& r, bool v) { r.SetIsKinematic(v); })
      .Field<bool>("useGravity", [](Rigidbody& r, bool v) { r.SetUseGravity(v); })
      .Field<float>("drag", [](Rigidbody& r, float v) { r.SetDrag(v); })
      .Range(Ranges::kDrag)
      .Field<float>("angularDrag", [](Rigidbody& r, float v) { r.SetAngularDrag(v); })
      .Range(Ranges::kDrag)
      .Field<C>("constraints", [](Rigidbody& r, C v) { r.SetConstraints(v); })
      .Method("WakeUp", &Rigidbody::WakeUp)
      .Validate([](const Rigidbody& r, const Validation& v) {
        if (!(r.Mass() > 0))
          v.Error("mass", "must be greater than 0, got " + std::to_string(r.Mass()));
        CheckNonNegative(v, "drag", r.Drag());
        CheckNonNegative(v, "angularDrag", r.AngularDrag());
        // Clearing the bits of FreezeAll (126) leaves only those that no flag uses. 10, the X and
        // Z positions, leaves 0 and passes; 130 leaves 128 and is reported.
        int c = static_cast<int>(r.Constraints());
        if ((c & ~static_cast<int>(C::FreezeAll)) != 0)
          v.Error("constraints", "unknown constraint flags in " + std::to_string(c));
      });
}

void Collider::RegisterType() {
  // The fields named here are common to all shapes, so the shape types below add only their own
  // dimensions. Center is in this list and not repeated there.
  Register<Collider>::Component()
      .Base<Component>()
      .Field<bool>("enabled", [](Collider& c, bool v) { c.SetEnabled(v); })
      .Field<bool>("isTrigger", [](Collider& c, bool v) { c.SetIsTrigger(v); })
      .Field<Vec3>("center", [](Collider& c, Vec3 v) { c.SetCenter(v); })
      .Range(Ranges::kOffset)
      .Method("SetEnabled", &Collider::SetEnabled);
}

void BoxCollider::RegisterType() {
  Register<BoxCollider>::Component()
      .Base<Collider>()
      .Field<Vec3>("size", [](BoxCollider& c, Vec3 v) { c.SetSize(v); })
      .Range(Ranges::kSize)
      .Validate([](const BoxCollider& c, const Validation& v) {
        // A flat box passes, since an edge of 0 is allowed. Joining the three tests before
        // negating them means that one negative or NaN edge is enough for the error.
        Vec3 s = c.Size();
        if (!(s.x >= 0 && s.y >= 0 && s.z >= 0)) v.Error("size", "every edge must be 0 or more");
      });
}

void SphereCollider::RegisterType() {
  Register<SphereCollider>::Component()
      .Base<Collider>()
      .Field<float>("radius", [](SphereCollider& c, float v) { c.SetRadius(v); })
      .Range(Ranges::kSize)
      .Validate([](const SphereCollider& c, const Validation& v) {
        CheckNonNegative(v, "radius", c.Radius());
      });
}

void CapsuleCollider::RegisterType() {
  Register<CapsuleCollider>::Component()
      .Base<Collider>()
      .Field<float>("radius", [](CapsuleCollider& c, float v) { c.SetRadius(v); })
      .Range(Ranges::kSize)
      .Field<float>("height", [](CapsuleCollider& c, float v) { c.SetHeight(v); })
      .Range(Ranges::kSize)
      .Field<int>("direction", [](CapsuleCollider& c, int v) { c.SetDirection(v); })
      .Validate([](const CapsuleCollider& c, const Validation& v) {
        // Radius and height are each judged alone, not against each other: radius 1 with height
        // 0.5 passes here.
        CheckNonNegative(v, "radius", c.Radius());
        CheckNonNegative(v, "height", c.Height());
        if (c.Direction() < 0 || c.Direction() > 2)
          v.Error("direction",
                  "must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(c.Direction()));
      });
}

void ConeTwistJoint::RegisterType() {
  // Only connectedBody goes through a setter. The other fields name public members directly, so
  // nothing clamps them on the way in and the validator below is what holds the limits to their
  // ranges.
  Register<ConeTwistJoint>::Component()
      .Base<Component>()
      .Field<Ref<Rigidbody>>(
          "connectedBody", [](ConeTwistJoint& j, Ref<Rigidbody> r) { j.SetConnectedBody(r.Get()); })
      .TK_FIELD(&ConeTwistJoint::anchor)
      .TK_FIELD(&ConeTwistJoint::axis)
      .TK_FIELD(&ConeTwistJoint::swingAxis)
      .TK_FIELD(&ConeTwistJoint::lowTwistLimit)
      .TK_FIELD(&ConeTwistJoint::highTwistLimit)
      .TK_FIELD(&ConeTwistJoint::swing1Limit)
      .TK_FIELD(&ConeTwistJoint::swing2Limit)
      .TK_FIELD(&ConeTwistJoint::enableCollision)
      .Validate([](const ConeTwistJoint& j, const Validation& v) {
        // Both ends are included, so 180 passes for a twist limit and 181 does not. NaN fails the
        // comparisons and is reported as out of range.
        auto range = [&](const char* field, float value, float low, float high) {
          if (!(value >= low && value <= high))
            v.Error(field, "must be within " + std::to_string(low) + " and " +
                               std::to_string(high) + " degrees");
        };
        range("lowTwistLimit", j.lowTwistLimit, -180, 180);
        range("highTwistLimit", j.highTwistLimit, -180, 180);
        range("swing1Limit", j.swing1Limit, 0, 180);
        range("swing2Limit", j.swing2Limit, 0, 180);
        // Equal limits are allowed and leave no span between them; 40 with 30 is refused. A NaN
        // limit compares false here, so it gets only the range error above.
        if (j.lowTwistLimit > j.highTwistLimit)
          v.Error("highTwistLimit", "must not be below lowTwistLimit");
        // The axis need not have unit length, it only has to give a direction: (0, 2, 0) passes,
        // while (0, 0, 0.000001) is shorter than 1e-5 and counts as zero.
        if (glm::length(j.axis) < 1e-5f) v.Error("axis", "must not be zero");
      });
}

}  // namespace Engine
