/*
 * Routes hits on a breakable object and removes its parts afterwards. A contact reported to
 * SignalCollision becomes a second touch, a secondary hit or an initial hit, while a blast goes
 * through ExecuteExternalHit. A derived kind such as the enemy overrides DestroySelf and from
 * there calls OnPartHit, which removes the part at once, later or not at all through
 * RemovePartGraphics. The two destroyed flags steer the routing, and RbComponents, filled by Init,
 * serves both the removal position and the rest watch.
 */
#include "game/destruction/destructible_entity.hpp"

#include <string>

#include "engine/content/registration.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/pool/pool.hpp"
#include "engine/tween/tweens.hpp"
#include "game/destruction/debris_rest.hpp"
#include "game/level/layers.hpp"
#include "game/level/level_port.hpp"

namespace {

constexpr float kPartDestroyDelay = 0.17f;
constexpr int kEffectPoolCapacity = 20;

}  // namespace

void DestructibleEntity::Init() {
  RbComponents.clear();
  for (Engine::Rigidbody* rb : GetGameObject().GetComponentsInChildren<Engine::Rigidbody>())
    RbComponents.emplace_back(rb);
  cachedExplosionSoundPlayedFlag = false;
}

bool DestructibleEntity::SignalCollision(Engine::GameObject& part, Engine::GameObject& otherGo,
                                         Engine::Vec3 point) {
  LevelPort& port = LevelPort::Of(GetWorld());
  if (!port.LevelActive()) return false;
  // Once destroyed, the entity takes no more hits from contacts; only the player's trigger layer
  // still matters.
  if (Destroyed()) {
    if (otherGo.Layer() == Game::Layers::kPlayerTrigger) OnPartSecondCollidedPlayer(part);
    return true;
  }
  if (port.Tuning().DestroyedLayers.Contains(otherGo.Layer())) {
    // Only bodies the player destroyed pass a hit on: the chain stops after one generation.
    DestructibleEntity* other = otherGo.GetComponentInParent<DestructibleEntity>();
    // An object on these layers with no entity above it counts too. Example: kicked A strikes B,
    // which dies second-hand; B then strikes C and nothing happens.
    if (!other || other->DestroyedFromPlayer) ExecuteSecondaryHit(point, 1);
  }
  if (otherGo.Layer() == Game::Layers::kKick) ExecuteInitialHit(point);
  return false;
}

void DestructibleEntity::ExecuteInitialHit(Engine::Vec3 point) {
  LevelPort::Of(GetWorld()).ShowPlayerHit(point);
}

void DestructibleEntity::ExecuteExternalHit(Engine::Vec3 center, float radialForce,
                                            float upwardsForce, float influenceRadius) {
  Engine::Vec3 d = GetTransform().Position() - center;
  float r = glm::length(d);
  // Unclamped on purpose: beyond the radius the push turns into a pull. A radius of 0 or
  // less (rejected by content validation) pushes nothing rather than dividing by zero.
  float falloff = influenceRadius > 0 ? 1 - r / influenceRadius : 0;
  // With radius 4, a distance of 1 gives 0.75 and a distance of 6 gives -0.5. Only this radial
  // push carries the falloff; the upward one is equal at any distance.
  Engine::Vec3 blast = Engine::Normalize(d) * falloff;
  bool passThrough = debrisPassThroughEnemies;
  Engine::World* world = &GetWorld();
  // Counted as the player's doing, so bodies thrown by a blast can pass hits on.
  DestroySelf(true, [=](Engine::Rigidbody& rb) {
    const LevelTuning& tuning = LevelPort::Of(*world).Tuning();
    float furniture = tuning.FurnitureForceMultiplier;
    if (radialForce > 0)
      rb.AddForce(blast * tuning.DirectionalForce * furniture * radialForce,
                  Engine::ForceMode::Impulse);
    if (upwardsForce > 0)
      rb.AddForce(Engine::kUp * tuning.UpwardsForce * furniture * upwardsForce,
                  Engine::ForceMode::Impulse);
    rb.GetGameObject().SetLayer(passThrough ? Game::Layers::kDebrisPassThrough
                                            : Game::Layers::kDebris);
  });
}

void DestructibleEntity::ExecuteSecondaryHit(Engine::Vec3 /*point*/, float /*multiplier*/) {}

// Ignores the action and sets no flag, so Destroyed() stays false unless an override sets one.
void DestructibleEntity::DestroySelf(bool /*fromPlayer*/, RigidbodyAction /*onRigidBody*/) {
  OnDestroySelf.Raise();
}

void DestructibleEntity::OnPartHit(Engine::GameObject& part, float delay) {
  if (delay < 0) delay = destroyLaterDelay;
  // Drawn on every call, even when nothing is delayed, so the flags do not change how far the
  // world's random sequence advances.
  float factor = GetWorld().Random().Range(0.8f, 1.1f);
  if (HasFlag(destroyBehavior, DestroyBehavior::ExplodeOnHit)) {
    RemovePartGraphics(part);
  } else if (HasFlag(destroyBehavior, DestroyBehavior::ExplodeLater)) {
    // The part may be destroyed before the delay ends, for example by a second touch, so it is
    // held by Ref and checked.
    Engine::Ref<Engine::GameObject> target(part);
    Engine::MakeSequence(*this).InsertCallback(delay * factor, [this, target] {
      if (Engine::GameObject* go = target.Get()) RemovePartGraphics(*go);
    });
  }
}

// ExplodeOnSecondPlayerTouch does not count: such parts are watched for rest until a touch removes
// them.
bool DestructibleEntity::PartsStay() const {
  return !HasFlag(destroyBehavior, DestroyBehavior::ExplodeOnHit) &&
         !HasFlag(destroyBehavior, DestroyBehavior::ExplodeLater);
}

void DestructibleEntity::WatchDebrisRest() {
  if (PartsStay()) GetGameObject().GetOrAddComponent<DebrisRest>().Watch(RbComponents);
}

Engine::Vec3 DestructibleEntity::RemovalPosition(const Engine::GameObject& part) const {
  // A ragdoll's root stays where the enemy stood while its bodies fly: the puff belongs where
  // they lie, the middle of the bodies under the removed part.
  const Engine::Transform& root = part.GetTransform();
  Engine::Vec3 sum(0);
  int bodies = 0;
  for (const Engine::Ref<Engine::Rigidbody>& rb : RbComponents) {
    const Engine::Rigidbody* body = rb.Get();
    if (!body || !body->GetTransform().IsChildOf(root)) continue;
    sum += body->Position();
    ++bodies;
  }
  // Two bodies at (1, 0, 0) and (3, 0, 0) give (2, 0, 0); without bodies, the part's own position
  // avoids a division by zero.
  return bodies > 0 ? sum / static_cast<float>(bodies) : root.Position();
}

void DestructibleEntity::RemovePartGraphics(Engine::GameObject& part) {
  if (laterDieEffectTemplate) {
    GetWorld().Get<Engine::ObjectPool>().Spawn(*laterDieEffectTemplate, RemovalPosition(part),
                                               Engine::kIdentity);
    // After the spawn, so that a pool the spawn may have created is found too.
    CheckSetupPool();
    LevelPort& port = LevelPort::Of(GetWorld());
    if (playExplosionSounds) {
      // The flag belongs to the entity, so its later parts get the effect but no sound, not even
      // the crumble.
      if (!cachedExplosionSoundPlayedFlag) port.PlaySound(GameSound::Explosion);
      cachedExplosionSoundPlayedFlag = true;
    } else {
      port.PlaySound(GameSound::Crumble);
    }
  }
  // Runs with or without a template: the effect is optional, the removal is not.
  GetWorld().Destroy(part, kPartDestroyDelay);
}

void DestructibleEntity::CheckSetupPool() {
  if (Engine::Pool* pool = GetWorld().Get<Engine::ObjectPool>().FindPool(laterDieEffectTemplate)) {
    pool->SetCapacity(kEffectPoolCapacity);
    pool->SetRecycle(true);
  }
}

void DestructibleEntity::OnPartSecondCollidedPlayer(Engine::GameObject& part) {
  if (HasFlag(destroyBehavior, DestroyBehavior::ExplodeOnSecondPlayerTouch))
    RemovePartGraphics(part);
}

void DestructibleEntity::RegisterType() {
  using Engine::Validation;
  Engine::Register<DestructibleEntity>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&DestructibleEntity::directionalReaction)
      .TK_FIELD(&DestructibleEntity::explosionReaction)
      .TK_FIELD(&DestructibleEntity::upwardsReaction)
      .TK_FIELD(&DestructibleEntity::debrisPassThroughEnemies)
      .TK_FIELD(&DestructibleEntity::destroyBehavior)
      .TK_FIELD(&DestructibleEntity::destroyLaterDelay)
      .TK_FIELD(&DestructibleEntity::laterDieEffectTemplate)
      .TK_FIELD(&DestructibleEntity::playExplosionSounds)
      .Method("Init", &DestructibleEntity::Init)
      .Method("ExecuteInitialHit", &DestructibleEntity::ExecuteInitialHit)
      .Validate([](const DestructibleEntity& e, const Validation& v) {
        auto reaction = [&](const char* field, float value) {
          // Written as a negated test so that NaN, which fails both comparisons, is rejected too.
          if (!(value >= 0 && value <= 3))
            v.Error(field, "must be within 0 and 3, got " + std::to_string(value));
        };
        reaction("directionalReaction", e.directionalReaction);
        reaction("explosionReaction", e.explosionReaction);
        reaction("upwardsReaction", e.upwardsReaction);
        if (!(e.destroyLaterDelay >= 0))
          v.Error("destroyLaterDelay",
                  "must be 0 or more seconds, got " + std::to_string(e.destroyLaterDelay));
        int flags = static_cast<int>(e.destroyBehavior);
        // 15 is 1 + 2 + 4 + 8, so 16 is reported while 0 passes. A new flag needs a wider mask.
        if ((flags & ~15) != 0)
          v.Error("destroyBehavior", "unknown DestroyBehavior flags in " + std::to_string(flags) +
                                         " (ExplodeOnHit 1, ExplodeLater 2, "
                                         "ExplodeOnSecondPlayerTouch 4, RemainVisible 8)");
      });
}
