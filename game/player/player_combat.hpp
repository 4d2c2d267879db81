#pragma once
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/level/game_sound.hpp"

namespace Engine {
class Transform;
}
class DestructibleEntity;
class FootHitHandler;
class PlayerController;
class PlayerPowerUpSpeedup;
class PlayerPowerupTornado;
class RayTargeting;

/// Turns target reports into kicks: runs the finder each physics step, and for a new
/// destructible target outside the attack lock picks a kick (sprint, crowd or a random one
/// that never repeats), starts it, makes the player charge, and starts the later kick that
/// plays the sound at 0.1 s and forces the initial hit at 0.4 s if the foot did not.
/// Switches the feet's colliders and trails from the kick clips' curves.
class PlayerCombat : public Engine::Behaviour {
 public:
  /// Animator parameter ids: "IsFighting" (bool), "Kick" (float), "right_foot_trigger" and
  /// "left_foot_trigger" (float curves), "Fight" (trigger).
  static const int IsFighting;
  static const int Kick;
  static const int RightFootTrigger;
  static const int LeftFootTrigger;
  static const int Fight;

  /// True after a report that accepted a target, false after a report of nothing found.
  /// Cleared by `PlayerController::ReInit`.
  bool isFighting = false;

  /// The attack lock: physics-step time − `lastAttackTime` < `preventOtherAttackDuration`.
  /// The movement applies the same test.
  bool DuringAttack() const;
  /// Physics-step time − `lastAttackTime` < `attackOverDueDuration`.
  bool AttackIsOverdue() const;

  /// Handles one scan report (subscribed to the finder's `OnTargetFound` at first
  /// activation). `target` is valid for the call only, null when nothing was found.
  void OnTargetFound(bool found, Engine::Transform* target, Engine::Vec3 point, bool inCrowd);
  /// One scan: `Trigger` of the finder unless the tornado is active or the level is not.
  /// Called each physics step by the combat itself.
  void FindTarget();
  /// Sprint kick, else crowd kick, else a random kick; then fires "Fight".
  void StartFighting(bool afterSprint, bool inCrowd);
  /// Clears the "IsFighting" animator flag.
  void StopFighting();
  /// "Kick" 0 and the far-kick sound pending.
  void SetSprintKick();
  /// "Kick" 1 / (n − 1) and the tornado sound pending.
  void SetCrowdKick();
  /// A random index `reservedAnimations` + [0, n − 1] different from `previousKick`; "Kick"
  /// index / (n − 1) and the kick sound pending.
  void RandomizeKick();
  /// The later kick, a routine on this component: 0.1 s, the pending sound, 0.3 s more, then
  /// `ExecuteInitialHit` at the target's own position if it still exists and is not
  /// destroyed. Nothing cancels it.
  Engine::Routine MakingSureLaterKick(Engine::Ref<DestructibleEntity> target);
  /// True for the left-foot kick indices 0 and 3.
  static bool IsLeft(int animationIndex);

  /// Reference physics-step time of the attack lock; may lie in the future.
  float LastAttackTime() const { return lastAttackTime; }
  /// Index of the kick played last: 0 sprint, 1 crowd, else the random one (chooses the foot
  /// whose trail shows).
  int SelectedAnimationIndex() const { return selectedAnimationIndex; }
  /// Index of the last random kick; −1 before the first.
  int PreviousKick() const { return previousKick; }
  /// The entity of the last accepted target.
  DestructibleEntity* CachedTargetFound() const;

  static void RegisterType();

 protected:
  /// Looks up `playerController`, `powerUpTornado` and `powerUpSpeedup`.
  void Awake() override;
  /// Adds `OnTargetFound` to the finder's notification.
  void Start() override;
  /// `FindTarget`, then the two foot switches.
  void FixedUpdate() override;
  /// The animator's playback speed: the speed-up's multiplier while active, else 1.
  void Update() override;

 private:
  Engine::Ref<RayTargeting> targeting;
  Engine::Ref<FootHitHandler> rightFootTrigger;
  Engine::Ref<FootHitHandler> leftFootTrigger;
  /// Must be at least 2.
  int totalKicksAnimations = 5;
  int reservedAnimations = 1;
  /// Seconds of the attack lock.
  float preventOtherAttackDuration = 0.3f;
  /// Seconds of `AttackIsOverdue`.
  float attackOverDueDuration = 0.6f;
  int selectedAnimationIndex = 0;
  Engine::Ref<PlayerController> playerController;
  Engine::Ref<PlayerPowerupTornado> powerUpTornado;
  Engine::Ref<PlayerPowerUpSpeedup> powerUpSpeedup;
  float lastAttackTime = 0;
  /// The sound of the pending kick, chosen with the kick; none until then.
  std::optional<GameSound> kickSound;
  Engine::Ref<DestructibleEntity> cachedTargetFound;
  int previousKick = -1;
};
