#include "game/enemies/bullet_controller.hpp"

#include "engine/content/field_ranges.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/haptics.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/pool/pooled_object.hpp"
#include "game/level/layers.hpp"
#include "game/level/level_port.hpp"

namespace {
constexpr float kMaxAge = 10;
constexpr float kDieAfterHit = 2;
constexpr const char* kDie = "Die";

/// How many times the pool has handed `object` out (0 for an object not from a pool).
uint32_t LifeOf(const Engine::GameObject& object) {
  const auto* pooled = object.GetComponent<Engine::PooledObject>();
  return pooled ? pooled->Life() : 0;
}
}  // namespace

void BulletController::Launch(Engine::Vec3 from, Engine::Vec3 flightDirection) {
  // A projectile that hit before comes back from the pool stopped, hidden and exploded, with
  // its despawn maybe still scheduled: start every flight clean.
  CancelInvoke(kDie);
  if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(true);
  Engine::Transform& t = GetTransform();
  if (t.ChildCount() > 0) t.GetChild(0)->GetGameObject().SetActive(true);
  if (Engine::GameObject* effect = explosionHolder.Get()) effect->SetActive(false);
  t.SetPosition(from);
  direction = flightDirection;
  moving = true;
  startAt = GetWorld().Time().time();
}

void BulletController::Die() {
  GetWorld().Get<Engine::ObjectPool>().Despawn(GetGameObject());
}

void BulletController::FixedUpdate() {
  Engine::World& world = GetWorld();
  if (moving) GetTransform().Translate(direction * speed * world.Time().deltaTime());
  if (world.Time().time() - startAt > kMaxAge) Die();
}

void BulletController::OnTriggerEnter(Engine::Collider& other) {
  Engine::GameObject& otherGo = other.GetGameObject();
  if (otherGo.Layer() != Game::Layers::kPlayerTrigger) return;
  if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(false);
  Engine::Transform& t = GetTransform();
  if (t.ChildCount() > 0) t.GetChild(0)->GetGameObject().SetActive(false);
  GetWorld().Get<Engine::Haptics>().Impact(Engine::HapticImpact::Heavy);
  moving = false;
  if (Engine::GameObject* effect = explosionHolder.Get()) effect->SetActive(true);
  // The call must not take back a later flight of this instance, should the age limit
  // return it first and the pool hand it out again.
  uint32_t life = LifeOf(GetGameObject());
  Invoke(
      kDie,
      [this, life] {
        if (LifeOf(GetGameObject()) == life) Die();
      },
      kDieAfterHit);
  LevelPort::Of(GetWorld()).HitPlayer(otherGo);
}

void BulletController::RegisterType() {
  Engine::Register<BulletController>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&BulletController::speed)
      .Range(Engine::Ranges::kSpeed)
      .TK_FIELD(&BulletController::explosionHolder)
      .Method("Die", &BulletController::Die);
}
