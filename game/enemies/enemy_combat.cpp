/*
 * Runs an enemy's shooting as a repeating attempt followed by a short turn and a shot. `Start`
 * sets up the schedule, `TryShoot` checks the conditions and fixes the aim, and a tween sequence
 * turns the body before calling `LaunchProjectile`. The aim is captured by value, so a player who
 * moves during the turn can dodge. An attempt that fails a check is simply skipped, and only the
 * enemy's death ends the schedule.
 */
#include "game/enemies/enemy_combat.hpp"

#include <string>

#include "engine/animation/animator.hpp"
#include "engine/content/field_ranges.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/tween/tweens.hpp"
#include "game/enemies/bullet_controller.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/level/level_port.hpp"

const int EnemyCombat::Shoot = Engine::Animator::StringToHash("Shoot");
const int EnemyCombat::ShootVariation = Engine::Animator::StringToHash("ShootVariation");

namespace {
constexpr float kFirstAttempt = 1;
constexpr float kTurnSeconds = 0.3f;
constexpr const char* kTryShoot = "TryShoot";
}  // namespace

void EnemyCombat::Awake() {
  enemyController = GetComponent<EnemyController>();
}

void EnemyCombat::Start() {
  // Written as a negated comparison so that NaN is refused along with zero and negative rates.
  if (!(shootRate > 0)) {
    // Content validation rejects this; a hand-made enemy must not spin a zero-rate schedule.
    GetWorld().Log().Warning("EnemyCombat on " + GetTransform().Path() +
                             ": shootRate must be greater than 0, got " +
                             std::to_string(shootRate) + "; the enemy does not shoot");
    return;
  }
  // `CancelInvoke` in `TryShoot` finds this schedule by the same name, so both must use
  // `kTryShoot`.
  InvokeRepeating(
      kTryShoot, [this] { TryShoot(); }, kFirstAttempt, shootRate);
}

void EnemyCombat::TryShoot() {
  EnemyController* controller = enemyController.Get();
  if (controller && controller->IsDead()) {
    CancelInvoke(kTryShoot);
    return;
  }
  LevelPort& port = LevelPort::Of(GetWorld());
  if (!port.LevelActive()) return;
  Engine::Rigidbody* player = port.PlayerRb();
  Engine::Transform* muzzle = shootPivot.Get();
  if (!player || !muzzle) return;
  Engine::Vec3 aim = player->Position() + Engine::kUp;
  Engine::Vec3 direction = aim - muzzle->Position();
  // This is the full 3D distance from the muzzle to the raised aim point: 6 units across and 8 up
  // make 10, which a `detectionRadius` of 10 still accepts.
  if (glm::length(direction) > detectionRadius) return;
  // Ends a turn still in progress, so that two sequences never rotate the same transform together.
  seq.Kill();
  // The body turns about the vertical only, while the projectile keeps the slope held in
  // `direction`.
  Engine::Vec3 flat(direction.x, 0, direction.z);
  seq = Engine::MakeSequence(*this);
  seq.Append(Engine::TweenRotation(GetTransform(), Engine::LookRotation(flat), kTurnSeconds, this))
      .AppendCallback([this, direction] { LaunchProjectile(direction); });
}

void EnemyCombat::LaunchProjectile(Engine::Vec3 direction) {
  // The upper bound is exclusive: the default of 2 variations gives 0 or 1.
  int variation = GetWorld().Random().Range(0, shootAnimationsVariations);
  if (EnemyController* controller = enemyController.Get()) {
    if (Engine::Animator* animator = controller->Animator()) {
      animator->SetTrigger(Shoot);
      animator->SetInteger(ShootVariation, variation);
    }
  }
  // Resolved again because the turn took time and the pivot may be gone by now. The start point is
  // the muzzle's present position, while `direction` was measured from where it was before the
  // turn.
  Engine::Transform* muzzle = shootPivot.Get();
  if (!projectileTemplate || !muzzle) return;
  Engine::Vec3 from = muzzle->Position();
  auto* bullet = GetWorld().Get<Engine::ObjectPool>().Spawn<BulletController>(
      *projectileTemplate, from, Engine::kIdentity);
  // `BulletController` multiplies the direction by its speed, so it must have unit length; a
  // 10-unit vector would fly ten times too fast.
  if (bullet) bullet->Launch(from, Engine::Normalize(direction));
}

void EnemyCombat::RegisterType() {
  using Engine::Validation;
  Engine::Register<EnemyCombat>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&EnemyCombat::shootRate)
      .TK_FIELD(&EnemyCombat::detectionRadius)
      .Range(Engine::Ranges::kSize)
      .TK_FIELD(&EnemyCombat::projectileTemplate)
      .TK_FIELD(&EnemyCombat::shootPivot)
      .TK_FIELD(&EnemyCombat::shootAnimationsVariations)
      .Validate([](const EnemyCombat& c, const Validation& v) {
        if (!(c.shootRate > 0))
          v.Error("shootRate",
                  "must be greater than 0 seconds, got " + std::to_string(c.shootRate));
        // `Awake` searches only this object for the controller. Without one, `TryShoot` could not
        // notice the death and would go on shooting.
        if (!c.GetGameObject().GetComponent<EnemyController>())
          v.Error("", "needs an EnemyController on the same object");
      });
}
