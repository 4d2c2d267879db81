/*
 * Runs a pick-up from waiting, through its flight, to its removal. FixedUpdate searches only while
 * canLookForPlayer is set, which Start or AttractToPlayer does and ReInit undoes. Once the player
 * is near, it hands over to the FlyToPlayer routine, which raises OnInitCollect before its wait
 * and OnCollected after the object has been despawned or destroyed. Listeners on the same object
 * supply the actual reward.
 */
#include "game/collectables/collectable.hpp"

#include "engine/animation/animation.hpp"
#include "engine/content/field_ranges.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/pool/pooled_object.hpp"
#include "game/level/level_port.hpp"

namespace {
constexpr float kWaitBeforeFlight = 0.4f;
constexpr float kArrivalSquared = 1;
}  // namespace

void Collectable::ReInit() {
  canLookForPlayer = false;
}

void Collectable::Unfold() {
  if (Engine::Animation* player = animation.Get()) player->Play();
}

void Collectable::AttractToPlayer() {
  canLookForPlayer = true;
}

Engine::Rigidbody* Collectable::PlayerRb() const {
  return LevelPort::Of(GetWorld()).PlayerRb();
}

void Collectable::Awake() {
  tr = &GetTransform();
  animation = GetComponent<Engine::Animation>();
}

void Collectable::Start() {
  if (startAvailable) canLookForPlayer = true;
}

void Collectable::FixedUpdate() {
  if (!canLookForPlayer) return;
  Engine::Rigidbody* player = PlayerRb();
  if (!player) return;
  Engine::Vec3 offset = tr->Position() - player->Position();
  // Both sides are squared and the test is strict: with the default 5, an offset of (2, 0, 0)
  // gives 4 and starts the flight, while (2, 0, 1) gives 5 and does not.
  if (glm::dot(offset, offset) < attractFromRadius) {
    LevelPort::Of(GetWorld()).PlaySound(GameSound::CoinCollect);
    StartRoutine(FlyToPlayer());
    // Ends the search, so later physics steps cannot start a second flight or replay the sound.
    canLookForPlayer = false;
  }
}

Engine::Routine Collectable::FlyToPlayer() {
  OnInitCollect.Raise();
  co_await Engine::WaitSeconds(kWaitBeforeFlight);
  Engine::World& world = GetWorld();
  // Read once, after the wait: a speed-up that begins or ends during the flight changes nothing.
  float flightSpeed = LevelPort::Of(world).SpeedPowerUpActive() ? speed * 2 : speed;
  for (;;) {
    Engine::Rigidbody* player = PlayerRb();
    if (player) {
      Engine::Vec3 target = player->Position();
      Engine::Vec3 position = tr->Position();
      Engine::Vec3 offset = target - position;
      // Tested before moving, so a player already within 1 unit ends the flight without a step.
      // With no player the pick-up stays put and tries again next frame.
      if (glm::dot(offset, offset) <= kArrivalSquared) break;
      tr->SetPosition(
          Engine::MoveTowards(position, target, flightSpeed * world.Time().deltaTime()));
    }
    co_await Engine::NextFrame{};
  }
  // A pick-up placed in a section did not come from the pool: it simply goes.
  if (GetComponent<Engine::PooledObject>())
    world.Get<Engine::ObjectPool>().Despawn(GetGameObject());
  else
    world.Destroy(GetGameObject());
  OnCollected.Raise();
}

void Collectable::RegisterType() {
  Engine::Register<Collectable>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&Collectable::attractFromRadius)
      .Range(Engine::Ranges::kSize)
      .TK_FIELD(&Collectable::speed)
      .Range(Engine::Ranges::kSpeed)
      .TK_FIELD(&Collectable::startAvailable)
      .Method("ReInit", &Collectable::ReInit)
      .Method("Unfold", &Collectable::Unfold)
      .Method("AttractToPlayer", &Collectable::AttractToPlayer);
}
