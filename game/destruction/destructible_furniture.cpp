/*
 * Keeps furniture parts still until the first hit, then sets them loose with impulses and spreads
 * the destruction. Init makes the parts kinematic and gives each a trigger that points back here.
 * A hit enters through ExecuteInitialHit, which packs the forces into an action and hands it to
 * DestroySelf. That applies the action part by part, sets the destruction flags, raises
 * OnDestroySelf and strikes the linked enemies, in that order.
 */
#include "game/destruction/destructible_furniture.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/destruction/blast_chain.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/destruction/furniture_part_trigger.hpp"
#include "game/level/layers.hpp"
#include "game/level/level_port.hpp"

void DestructibleFurniture::Init() {
  DestructibleEntity::Init();
  for (const Engine::Ref<Engine::Rigidbody>& rb : RbComponents) {
    if (!rb) continue;
    rb->SetIsKinematic(true);
    rb->GetGameObject().AddComponent<FurniturePartTrigger>().Parent = this;
  }
}

void DestructibleFurniture::ExecuteInitialHit(Engine::Vec3 point) {
  DestructibleEntity::ExecuteInitialHit(point);
  Engine::World* world = &GetWorld();
  Engine::Vec3 direction = LevelPort::Of(*world).PlayerFacing();
  float directional = directionalReaction;
  float upwards = upwardsReaction;
  float explosion = explosionReaction;
  bool passThrough = debrisPassThroughEnemies;
  // The action captures copies of the reaction factors, the facing and the hit point, so every
  // part is pushed from the same values.
  DestroySelf(true, [=](Engine::Rigidbody& rb) {
    const LevelTuning& tuning = LevelPort::Of(*world).Tuning();
    float furniture = tuning.FurnitureForceMultiplier;
    // A factor of zero or less skips its force. With a directional factor of 0.5, a
    // DirectionalForce of 10 and a furniture multiplier of 2, the impulse is the facing times 10.
    if (directional > 0)
      rb.AddForce(direction * tuning.DirectionalForce * furniture * directional,
                  Engine::ForceMode::Impulse);
    if (upwards > 0)
      rb.AddForce(Engine::kUp * tuning.UpwardsForce * furniture * upwards,
                  Engine::ForceMode::Impulse);
    if (explosion > 0)
      rb.AddExplosionForce(tuning.ExplosionForce * furniture * explosion, point,
                           tuning.ExplosionRadius);
    rb.GetGameObject().SetLayer(passThrough ? Game::Layers::kDebrisPassThrough
                                            : Game::Layers::kDebris);
  });
}

void DestructibleFurniture::Awake() {
  Init();
}

void DestructibleFurniture::ExecuteSecondaryHit(Engine::Vec3 /*point*/, float /*multiplier*/) {}

void DestructibleFurniture::DestroySelf(bool fromPlayer, RigidbodyAction onRigidBody) {
  if (Destroyed()) return;
  for (const Engine::Ref<Engine::Rigidbody>& ref : RbComponents) {
    Engine::Rigidbody* rb = ref.Get();
    if (!rb) continue;
    // The part must be dynamic before the action runs, because a kinematic body does not respond
    // to forces.
    rb->SetIsKinematic(false);
    onRigidBody(*rb);
    OnPartHit(rb->GetGameObject(), -1);
  }
  // Both flags are set before the announcement, so listeners of OnDestroySelf already see them.
  DestroyedFromPlayer = fromPlayer;
  DestroyedFromSecondary = !fromPlayer;
  BlastChain& chain = BlastChain::Of(GetWorld());
  // Taken before the announcement, so the mark lies below whatever the listeners push. If the
  // depth is 2 and a listener pushes one blast, the strike is still inserted at 2.
  size_t mark = chain.Depth();
  if (OnDestroySelf.HasListeners()) OnDestroySelf.Raise();
  std::vector<Engine::Ref<DestructibleEnemy>> enemies = linkedEnemies;
  // The strike may run later, so it owns its list and resolves each reference only when it runs;
  // enemies gone by then are skipped.
  auto strikeLinked = [enemies] {
    for (const Engine::Ref<DestructibleEnemy>& ref : enemies)
      if (DestructibleEnemy* enemy = ref.Get())
        enemy->ExecuteInitialHit(enemy->GetTransform().Position());
    return true;
  };
  // Inside a chain the blasts this furniture set off are still waiting: the linked enemies
  // are struck after them, as they would be had the blasts run inside the announcement.
  if (chain.Running())
    chain.Insert(mark, strikeLinked);
  else
    strikeLinked();
  WatchDebrisRest();
}

void DestructibleFurniture::RegisterType() {
  Engine::Register<DestructibleFurniture>::Component().Base<DestructibleEntity>().TK_FIELD(
      &DestructibleFurniture::linkedEnemies);
}
