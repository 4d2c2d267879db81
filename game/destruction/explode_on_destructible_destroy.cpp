/*
 * Turns the destruction of an object into a blast that hits the furniture and enemy parts around
 * it. Awake subscribes to the destructible on the same object. When that announces its end,
 * OnDestroySelf collects the colliders in range once and pushes a step onto the world's
 * BlastChain. The step handles one collider per run and finds the owning entity through the part's
 * trigger.
 */
#include "game/destruction/explode_on_destructible_destroy.hpp"

#include <string>
#include <vector>

#include "engine/content/field_ranges.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/destruction/blast_chain.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/destruction/destructible_entity.hpp"
#include "game/destruction/destructible_furniture.hpp"
#include "game/destruction/enemy_part_trigger.hpp"
#include "game/destruction/furniture_part_trigger.hpp"
#include "game/level/level_port.hpp"

void ExplodeOnDestructibleDestroy::OnDestroySelf() {
  if (fired) return;
  // Set before any other work, so a repeated announcement during the blast returns at once.
  fired = true;
  Engine::World* world = &GetWorld();
  const LevelTuning& tuning = LevelPort::Of(*world).Tuning();
  Engine::Vec3 center = GetTransform().Position();
  std::vector<Engine::Ref<Engine::Collider>> colliders =
      world->Get<Engine::PhysicsWorld>().OverlapSphere(
          center, influenceRadius, tuning.EnvironmentLayer | tuning.EnemiesLayer);
  // Copied to locals so the step captures values and not this component, which it therefore does
  // not touch when it runs.
  float radial = radialForce;
  float upwards = upwardsForce;
  float radius = influenceRadius;
  size_t next = 0;
  // One collider per step: an entity it destroys may set off a blast, which then runs first.
  BlastChain::Of(*world).Push([=, colliders = std::move(colliders)]() mutable {
    // Covers a blast that found no colliders: the step finishes on its first run.
    if (next >= colliders.size()) return true;
    Engine::Collider* collider = colliders[next++].Get();
    // Drawn before the null test, so a collider that has vanished still uses up one random number.
    // The same factor scales both forces: at 1.1, a radial force of 20 becomes 22 and an upwards
    // force of 5 becomes 5.5.
    float factor = world->Random().Range(0.7f, 1.3f);
    if (!collider) return next >= colliders.size();
    Engine::GameObject& go = collider->GetGameObject();
    DestructibleEntity* parent = nullptr;
    // Colliders with neither trigger are passed over. An entity with several parts in range takes
    // one hit for each collider found.
    if (auto* furniture = go.GetComponent<FurniturePartTrigger>())
      parent = furniture->Parent.Get();
    else if (auto* enemy = go.GetComponent<EnemyPartTrigger>())
      parent = enemy->Parent.Get();
    if (parent) parent->ExecuteExternalHit(center, factor * radial, factor * upwards, radius);
    // True ends the step, and it is already returned with the last collider, so no empty run
    // follows.
    return next >= colliders.size();
  });
}

void ExplodeOnDestructibleDestroy::Awake() {
  destructible = GetComponent<DestructibleEntity>();
  if (DestructibleEntity* d = destructible.Get())
    d->OnDestroySelf.Add(this, &ExplodeOnDestructibleDestroy::OnDestroySelf);
}

void ExplodeOnDestructibleDestroy::RegisterType() {
  using Engine::Validation;
  Engine::Register<ExplodeOnDestructibleDestroy>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&ExplodeOnDestructibleDestroy::influenceRadius)
      .TK_FIELD(&ExplodeOnDestructibleDestroy::radialForce)
      .Range(Engine::Ranges::kForce)
      .TK_FIELD(&ExplodeOnDestructibleDestroy::upwardsForce)
      .Range(Engine::Ranges::kForce)
      .Method("OnDestroySelf", &ExplodeOnDestructibleDestroy::OnDestroySelf)
      .Validate([](const ExplodeOnDestructibleDestroy& e, const Validation& v) {
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // values.
        if (!(e.influenceRadius > 0))
          v.Error("influenceRadius",
                  "must be greater than 0, got " + std::to_string(e.influenceRadius));
        // Without a destructible, Awake has nothing to subscribe to and no announcement would
        // start the blast.
        if (!e.GetGameObject().GetComponent<DestructibleEntity>())
          v.Error("", "needs a DestructibleEntity on the same object");
      });
}
