/*
 * Checks the type registry against a hand-written table of gameplay components, then against the
 * enemy base type and the destroy behaviour flags. Nothing is registered here: the test reads the
 * shared registry as it stands, so registration must have happened before the body runs. Lookups
 * go by text, so a renamed class, field or method fails here as it would for content that names
 * it.
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/content/type_registry.hpp"
#include "game/destruction/destroy_behavior.hpp"

namespace {

// One row of expectations. The lists need not be complete: a member that is registered but not
// listed goes unnoticed, while a listed one that can't be found fails.
struct Registered {
  const char* type;
  const char* base;
  std::vector<const char*> fields;
  std::vector<const char*> methods;
};

// Content names each type, field and bindable operation by its name in code.
TEST(GameplayRegistration, EveryTypeIsKnownWithItsBaseFieldsAndOperations) {
  // A row may name inherited members. BossCombat lists shootRate and shootPivot, which its base
  // EnemyCombat lists too, so they must be found through the derived type's own entry.
  const Registered table[] = {
      {"EnemyController",
       "KillableEnemy",
       {"OnKilled", "isBoss", "canBeSecondHandKilled", "rewardCollectable", "wallToEnable",
        "idleVariationsAnimations", "hasRifle"},
       {}},
      {"EnemyApproach", "Behaviour", {"detectRadius", "closeRadius", "speed", "layerToIgnore"}, {}},
      {"EnemyCombat",
       "Behaviour",
       {"shootRate", "detectionRadius", "projectileTemplate", "shootPivot",
        "shootAnimationsVariations"},
       {}},
      {"BossCombat", "EnemyCombat", {"shootRate", "shootPivot"}, {}},
      {"BulletController", "Behaviour", {"speed", "explosionHolder"}, {"Die"}},
      {"DestructibleEntity",
       "Behaviour",
       {"directionalReaction", "explosionReaction", "upwardsReaction", "debrisPassThroughEnemies",
        "destroyBehavior", "destroyLaterDelay", "laterDieEffectTemplate", "playExplosionSounds"},
       {"Init", "ExecuteInitialHit"}},
      {"DestructibleEnemy", "DestructibleEntity", {"destroyBehavior"}, {}},
      {"DestructibleFurniture", "DestructibleEntity", {"linkedEnemies", "directionalReaction"}, {}},
      {"DestructibleWall",
       "DestructibleEntity",
       {"OnDestroyEvent", "hitCollider", "canBeBounceDestroyed"},
       {"SetWallCollider", "TriggerEndAction"}},
      {"EnemyPartTrigger", "Behaviour", {"Parent"}, {}},
      {"FurniturePartTrigger", "Behaviour", {"Parent"}, {}},
      {"ExplodeOnDestructibleDestroy",
       "Behaviour",
       {"influenceRadius", "radialForce", "upwardsForce"},
       {"OnDestroySelf"}},
      {"Collectable",
       "Behaviour",
       {"attractFromRadius", "speed", "startAvailable"},
       {"ReInit", "Unfold", "AttractToPlayer"}},
      {"CollectableCoin", "Behaviour", {}, {}},
      {"CollectablePowerup", "Behaviour", {"powerUp", "collectEffect"}, {}},
      {"CameraFacingBillboard", "Behaviour", {"m_Camera", "amActive", "autoInit"}, {}},
  };
  auto& registry = Engine::TypeRegistry::Instance();
  for (const Registered& r : table) {
    const Engine::TypeInfo* type = registry.Find(r.type);
    // The two ASSERT checks guard the dereferences below and end the whole test, leaving later
    // rows unchecked. The EXPECT checks carry on, so one run can report several wrong members.
    ASSERT_NE(type, nullptr) << r.type;
    ASSERT_NE(type->Base(), nullptr) << r.type;
    EXPECT_EQ(type->Base()->name, r.base) << r.type;
    EXPECT_TRUE(type->makeComponent) << r.type;
    for (const char* field : r.fields)
      EXPECT_NE(type->FindField(field), nullptr) << r.type << "." << field;
    for (const char* method : r.methods)
      EXPECT_NE(type->FindMethod(method), nullptr) << r.type << "." << method;
  }
  // The enemy as the destruction code knows it: abstract, so content cannot add one.
  const Engine::TypeInfo* killable = registry.Find("KillableEnemy");
  ASSERT_NE(killable, nullptr);
  ASSERT_NE(killable->Base(), nullptr);
  EXPECT_EQ(killable->Base()->name, std::string("Behaviour"));
  EXPECT_FALSE(killable->makeComponent);
  // The values are separate bits, so a sum names one exact set: 1 + 8 = 9 is ExplodeOnHit with
  // RemainVisible. Only the first entry spells out std::pair, which fixes the element type for the
  // braced entries after it.
  for (auto [name, value] : {std::pair{"ExplodeOnHit", 1},
                             {"ExplodeLater", 2},
                             {"ExplodeOnSecondPlayerTouch", 4},
                             {"RemainVisible", 8}})
    EXPECT_EQ(registry.EnumValue(typeid(DestroyBehavior), name), value) << name;
}

}  // namespace
