/*
 * Decides afresh in every physics step whether the enemy walks, keeping no memory of an earlier
 * sighting. `FixedUpdate` measures the flat distance to the player, casts a ray along that line,
 * and hands over to `Advance` only when the first thing hit is on the player's layer. Every other
 * outcome for a living enemy ends in switching "Moving" off.
 */
#include "game/enemies/enemy_approach.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/field_ranges.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/level/level_port.hpp"

const int EnemyApproach::Moving = Engine::Animator::StringToHash("Moving");

void EnemyApproach::Awake() {
  tr = &GetTransform();
  animator = GetComponentInChildren<Engine::Animator>();
  de = GetComponentInChildren<DestructibleEnemy>();
}

void EnemyApproach::FixedUpdate() {
  if (DestructibleEnemy* body = de.Get(); body && body->Destroyed()) return;
  LevelPort& port = LevelPort::Of(GetWorld());
  Engine::Rigidbody* player = port.PlayerRb();
  Engine::Transform* self = tr.Get();
  if (player && self) {
    Engine::Vec3 position = self->Position();
    Engine::Vec3 v = player->Position() - position;
    // Height is left out of both the distance and the ray: an offset of (3, 5, 4) counts as 5
    // units.
    v.y = 0;
    float d = glm::length(v);
    // Both bounds are exclusive. With a `closeRadius` of 0 or more, the lower one also keeps a
    // zero-length vector away from the normalising in `Advance`.
    if (d < detectRadius && d > closeRadius) {
      Engine::Vec3 origin(position.x, rayY, position.z);
      Engine::RaycastHit hit;
      // `layerToIgnore` lists what to skip, so it is inverted into the mask of layers that can be
      // hit.
      bool seen = GetWorld().Get<Engine::PhysicsWorld>().Raycast(origin, v, hit, detectRadius,
                                                                 ~layerToIgnore);
      // The mask must hold exactly the player's layer: a wider one never matches a single bit.
      if (seen && hit.rigidbody &&
          Engine::LayerMask::Of(hit.rigidbody->GetGameObject().Layer()) ==
              port.Tuning().PlayerLayer) {
        Advance(v);
        return;
      }
    }
  }
  if (Engine::Animator* a = animator.Get()) a->SetBool(Moving, false);
}

void EnemyApproach::Advance(Engine::Vec3 towards) {
  if (Engine::Animator* a = animator.Get()) a->SetBool(Moving, true);
  // `tr` is dereferenced unchecked here because `FixedUpdate` calls this only after finding it
  // set.
  Engine::Transform& self = *tr;
  self.SetRotation(Engine::LookRotation(towards, Engine::kUp));
  // Normalising makes the pace independent of distance: a `speed` of 5 over a 0.02 s step moves
  // 0.1 units. At the default `speed` of 0 the enemy turns and animates on the spot.
  Engine::Vec3 step = Engine::Normalize(towards) * speed * GetWorld().Time().deltaTime();
  step.y = 0;
  self.SetPosition(self.Position() + step);
}

void EnemyApproach::RegisterType() {
  Engine::Register<EnemyApproach>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&EnemyApproach::detectRadius)
      .Range(Engine::Ranges::kSize)
      .TK_FIELD(&EnemyApproach::closeRadius)
      .Range(Engine::Ranges::kSize)
      .TK_FIELD(&EnemyApproach::speed)
      .Range(Engine::Ranges::kSpeed)
      .TK_FIELD(&EnemyApproach::layerToIgnore);
}
