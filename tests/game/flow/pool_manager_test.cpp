/*
 * Spawns enemies through the shared PoolManager and checks that each kind comes from its own
 * template, that an unknown kind is refused, and that despawning a level removes its whole tree.
 * SetUp registers one small template per kind and then reads their paths into the manager's
 * fields. The registration comes first because the fields refer to the templates by path.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/core/asset.hpp"
#include "engine/core/transform.hpp"
#include "game/flow/pool_manager.hpp"
#include "support/content_support.hpp"
#include "support/world_fixture.hpp"

using Engine::Vec3;

namespace {

class PoolManagerTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (const char* kind : {"approaching", "standing", "shooting"}) {
      // An owned string that the template captures by value, because it runs when a test spawns
      // something, long after this loop. The spawned object's name then tells which template made
      // it.
      std::string name = kind;
      W().Assets().Add(
          std::make_unique<Engine::FunctionTemplate>(
              [name](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
                return w.CreateObject(name, parent);
              }),
          "enemies/" + name);
    }
    Engine::ContentReport report;
    TestSupport::FakeLoadContext ctx(W(), report);
    TestSupport::ReadFields(PoolManager::Instance(), R"({
        "approachingEnemyTemplate": "enemies/approaching",
        "standingEnemyTemplate": "enemies/standing",
        "shootingEnemyTemplate": "enemies/shooting"})",
                            ctx);
    ASSERT_TRUE(report.Ok()) << report.Text();
  }
};

TEST_F(PoolManagerTest, EachKindSpawnsANewInstanceOfItsTemplate) {
  struct Case {
    Entities type;
    const char* name;
  };
  for (Case c :
       {Case{Entities::ApproachingEnemy, "approaching"}, Case{Entities::StandingEnemy, "standing"},
        Case{Entities::ShootingEnemy, "shooting"}}) {
    Engine::GameObject& a = PoolManager::Instance().SpawnEntity(c.type, Vec3(1, 0, 4));
    // Same kind and same place as the first call, so a manager that handed out one instance twice
    // would be caught.
    Engine::GameObject& b = PoolManager::Instance().SpawnEntity(c.type, Vec3(1, 0, 4));
    EXPECT_NE(&a, &b);
    for (Engine::GameObject* go : {&a, &b}) {
      EXPECT_EQ(go->Name(), c.name);
      EXPECT_EQ(go->GetTransform().Position(), Vec3(1, 0, 4));
      EXPECT_EQ(go->GetTransform().Rotation(), Engine::kIdentity);
      EXPECT_EQ(go->GetTransform().Parent(), nullptr);
      EXPECT_TRUE(go->ActiveInHierarchy());
    }
  }
}

// 3 is one past the last kind and -1 is below the first, so both ends of the range are covered.
// The message must name the parameter and the refused value.
TEST_F(PoolManagerTest, AKindOutsideTheEnumerationNamesTheParameter) {
  try {
    PoolManager::Instance().SpawnEntity(static_cast<Entities>(3), Vec3(0));
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("\"type\""));
    EXPECT_THAT(e.what(), testing::HasSubstr("3"));
  }
  EXPECT_THROW(PoolManager::Instance().SpawnEntity(static_cast<Entities>(-1), Vec3(0)),
               std::out_of_range);
}

TEST_F(PoolManagerTest, DespawnLevelDestroysTheObjectAndWhatHangsUnderIt) {
  Engine::GameObject& level = W().CreateObject("Level");
  // A Ref gives null once its object is destroyed, so the test can ask about both objects without
  // touching freed memory.
  Engine::Ref<Engine::GameObject> child(&W().CreateObject("Child", &level.GetTransform()));
  Engine::Ref<Engine::GameObject> ref(&level);
  PoolManager::Instance().DespawnLevel(level);
  // The destruction is checked only after a frame has run, when it has taken effect.
  Frame();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(child.Get(), nullptr);
}

TEST_F(PoolManagerTest, KindsReadFromContentByName) {
  // Content names kinds in bound calls and fields as numbers or as names.
  auto value = Engine::TypeRegistry::Instance().EnumValue(typeid(Entities), "ShootingEnemy");
  // The look-up returns an optional, empty for an unknown name, so it is asserted before the value
  // is read.
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, 2);
  EXPECT_EQ(Engine::TypeRegistry::Instance().EnumTypeName(typeid(Entities)), "Entities");
}

}  // namespace
