/*
 * Breaks a wall of kinematic parts on the first collision that qualifies, either with the player
 * or with a flying enemy body if that is allowed. OnCollisionEnter does the whole break in one
 * pass: it schedules the end event, removes the wall's own collider, pushes each part and shakes
 * the camera. TriggerEndAction then runs from the timer and raises the bound event.
 */
#include "game/destruction/destructible_wall.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/destruction/killable_enemy.hpp"
#include "game/level/layers.hpp"
#include "game/level/level_port.hpp"

namespace {
constexpr float kEndActionDelay = 0.5f;
}  // namespace

void DestructibleWall::Init() {
  DestructibleEntity::Init();
  for (const Engine::Ref<Engine::Rigidbody>& rb : RbComponents)
    if (rb) rb->SetIsKinematic(true);
}

void DestructibleWall::SetWallCollider(bool state) {
  // Without a hit collider the call does nothing.
  if (Engine::Collider* collider = hitCollider.Get()) collider->SetEnabled(state);
}

void DestructibleWall::TriggerEndAction() {
  if (OnDestroyEvent.HasCalls()) OnDestroyEvent.Invoke();
}

Engine::Collider* DestructibleWall::HitCollider() const {
  return hitCollider.Get();
}

void DestructibleWall::Awake() {
  Init();
}

void DestructibleWall::OnCollisionEnter(const Engine::Collision& collision) {
  if (Destroyed() || !collision.gameObject) return;
  LevelPort& port = LevelPort::Of(GetWorld());
  const Engine::GameObject& other = *collision.gameObject;
  // A bounce needs the permission, a matching layer and a KillableEnemy on the body or above it.
  // It is tested first, so a body that would also pass as the player counts as a bounce and shows
  // no player hit effect.
  bool bounce = canBeBounceDestroyed && port.Tuning().DestroyedLayers.Contains(other.Layer()) &&
                other.GetComponentInParent<KillableEnemy>() != nullptr;
  bool player = !bounce && port.Tuning().PlayerTriggerLayer.Contains(other.Layer());
  if (!bounce && !player) return;
  // Set for a bounce too, not only for a contact with the player.
  DestroyedFromPlayer = true;
  Invoke(
      "TriggerEndAction", [this] { TriggerEndAction(); }, kEndActionDelay);
  // Leaves the simulation at once, so the wall stops colliding in this very step.
  if (Engine::Collider* own = GetComponent<Engine::Collider>()) GetWorld().Destroy(*own);
  Engine::Vec3 contact = collision.GetContact(0).point;
  if (player) port.ShowPlayerHit(contact);
  Engine::Vec3 facing = port.PlayerFacing();
  // Flattened so the push is horizontal. The vector is not rescaled afterwards, so a tilted facing
  // pushes less.
  facing.y = 0;
  for (const Engine::Ref<Engine::Rigidbody>& ref : RbComponents) {
    Engine::Rigidbody* rb = ref.Get();
    if (!rb) continue;
    rb->SetIsKinematic(false);
    rb->GetGameObject().SetLayer(Game::Layers::kDebris);
    Engine::Vec3 p = rb->Position();
    float d = glm::distance(p, contact);
    // The added 1 keeps the division finite for a part right at the contact. With a force of 20
    // and a facing of length 1, a part at distance 0 gets 20 and one at distance 3 gets 5.
    rb->AddForceAtPosition(facing * port.Tuning().DirectionalForce / (d + 1), p,
                           Engine::ForceMode::Impulse);
    // The second argument grows with the part's height: 2 at y = 0, 2.5 at y = 5.
    OnPartHit(rb->GetGameObject(), p.y / 10 + 2);
  }
  port.ShakeCamera();
  WatchDebrisRest();
}

void DestructibleWall::RegisterType() {
  Engine::Register<DestructibleWall>::Component()
      .Base<DestructibleEntity>()
      .TK_FIELD(&DestructibleWall::OnDestroyEvent)
      .TK_FIELD(&DestructibleWall::hitCollider)
      .TK_FIELD(&DestructibleWall::canBeBounceDestroyed)
      .Method("SetWallCollider", &DestructibleWall::SetWallCollider)
      .Method("TriggerEndAction", &DestructibleWall::TriggerEndAction);
}
