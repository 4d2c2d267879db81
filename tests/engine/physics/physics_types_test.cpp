/*
 * Checks the type registry's view of the physics components: base type, field names, abstractness
 * and one enum value. The expectations are a table walked in a single loop, and they name types
 * and fields by string, so renaming a registered one without updating the table fails here.
 */
#include <gmock/gmock.h>

#include "engine/content/type_registry.hpp"
#include "engine/physics/physics_fixture.hpp"

namespace PhysicsTests {
namespace {

TEST(PhysicsTypesTest, EveryComponentIsRegisteredWithItsFields) {
  struct Expect {
    const char* type;
    const char* base;
    std::vector<const char*> fields;
  };
  std::vector<Expect> types = {
      {"Rigidbody",
       "Component",
       {"mass", "isKinematic", "useGravity", "drag", "angularDrag", "constraints"}},
      {"Collider", "Component", {"enabled", "isTrigger", "center"}},
      {"BoxCollider", "Collider", {"size", "center", "isTrigger"}},
      {"SphereCollider", "Collider", {"radius"}},
      {"CapsuleCollider", "Collider", {"radius", "height", "direction"}},
      {"ConeTwistJoint",
       "Component",
       {"connectedBody", "anchor", "axis", "swingAxis", "lowTwistLimit", "highTwistLimit",
        "swing1Limit", "swing2Limit", "enableCollision"}},
  };
  TypeRegistry& registry = TypeRegistry::Instance();
  for (const Expect& e : types) {
    // The fatal assertions stop the test before a missing type or base is dereferenced.
    const TypeInfo* info = registry.Find(e.type);
    ASSERT_NE(info, nullptr) << e.type;
    ASSERT_NE(info->Base(), nullptr) << e.type;
    EXPECT_EQ(info->Base()->name, e.base);
    // Checks presence only: an extra registered field passes, while a missing one is reported as
    // type and field.
    for (const char* f : e.fields) EXPECT_NE(info->FindField(f), nullptr) << e.type << "." << f;
  }
  EXPECT_TRUE(registry.Find("Collider")->IsAbstract());
  EXPECT_FALSE(registry.Find("BoxCollider")->IsAbstract());
  // Pins the flag's number, 112 = 16 + 32 + 64, as well as its name, so renumbering the constraint
  // bits shows up here.
  EXPECT_EQ(registry.EnumValue(typeid(RigidbodyConstraints), "FreezeRotation"), 112);
}

}  // namespace
}  // namespace PhysicsTests
