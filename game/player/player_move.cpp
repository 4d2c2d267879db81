/*
 * Drives the runner's body in physics steps. Steering, target and level-start calls mostly store
 * state (a direction, a speed target, the sprint clock) or start a charge tween, and FixedUpdate
 * turns the stored state into motion. Within a step the body moves before the pivot turns, so each
 * step follows the facing left by the one before, and the slowdown of a sharp turn shows in the
 * next step. The pivot chases the moving pivot, which is rebuilt from movingDirection, unless a
 * target or an attack fixes the facing.
 */
#include "game/player/player_move.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/content/field_ranges.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/rigidbody_tween.hpp"
#include "engine/tween/tweens.hpp"
#include "game/level/level_port.hpp"
#include "game/player/player_combat.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_power_up_speedup.hpp"

namespace {
// Steering samples kept for the camera drift: the latest 20 physics steps.
constexpr size_t kAxisWindow = 20;
// The camera aim drifts to ±kDriftOffset when the window average leans past kDriftThreshold.
constexpr float kDriftThreshold = 0.5f;
constexpr float kDriftOffset = 2.0f;
// From 0 the aim reaches an offset of 2 in 29 steps (2 / 0.07, rounded up).
constexpr float kDriftPerStep = 0.07f;
// Speed changes per physics step (not per second).
constexpr float kBrakePerStep = 0.5f;
constexpr float kAcceleratePerStep = 0.7f;
// Degrees: a half turn takes six steps.
constexpr float kTurnPerStep = 30.0f;
// Turns above kSlowTurnFrom degrees slow the runner, down to kSlowFactor from kSlowTurnFrom +
// kSlowTurnSpan degrees on, never below half the speed target.
constexpr float kSlowTurnFrom = 4.0f;
constexpr float kSlowTurnSpan = 20.0f;
constexpr float kSlowFactor = 0.6f;
// Below kFallHeight the fall is caught and the body parked at kParkHeight without gravity.
constexpr float kFallHeight = -15.0f;
// Lies above kFallHeight, so a parked body does not set off the catch again in the next step.
constexpr float kParkHeight = -13.0f;
// Seconds per unit of charge: 5 units per second walking, 25 sprinting.
constexpr float kChargeSecondsPerUnit = 0.2f;
// A charge over 10 units lasts 2 s walking and 0.4 s sprinting.
constexpr float kSprintChargeSecondsPerUnit = 0.04f;
// The charge ends this far short of the target, on the player's side.
constexpr float kChargeStopShort = 1.0f;
}  // namespace

const int PlayerMove::Running = Engine::Animator::StringToHash("Running");

Engine::Vec3 PlayerMove::FacingDirection() const {
  PlayerController* controller = playerController.Get();
  return controller && controller->HasTarget ? currentTargetDirection : movingDirection;
}

// The clock alone is not enough: StopMoving leaves noTargetWalkingFrom as it was, so without
// isMoving a standing runner would count as sprinting once the duration had passed.
bool PlayerMove::IsSprinting() const {
  return isMoving &&
         (GetWorld().Time().fixedTime() - noTargetWalkingFrom) > noTargetDurationToSpring;
}

bool PlayerMove::IsSpeedPowerUpActive() const {
  PlayerPowerUpSpeedup* speedup = powerUpSpeedup.Get();
  return speedup && speedup->IsActive();
}

void PlayerMove::OnAxisMove(Engine::Vec2 axis) {
  const Engine::Time& time = GetWorld().Time();
  // Only the first input after a stop restarts the sprint clock; later calls must leave it alone
  // or the sprint would never be reached.
  if (!isMoving) {
    noTargetWalkingFrom = time.time();
    LevelPort::Of(GetWorld()).HideTutorial();
  }
  isMoving = true;
  // Chosen anew on every call, so a held stick goes over from walking to sprinting by itself.
  currentSpeedTarget = (time.fixedTime() - noTargetWalkingFrom) > noTargetDurationToSpring
                           ? sprintSpeedTarget
                           : normalSpeedTarget;

  // Normalized, so how far the stick is pushed does not change the speed.
  Engine::Vec3 n = Engine::Normalize(Engine::Vec3(axis.x, 0, axis.y));
  // Only the sideways share feeds the camera drift: full right stores 1, a diagonal about 0.71,
  // straight ahead 0.
  lastUserAxisValue = Engine::Vec2(n.x, 0);

  Engine::Vec3 forward = Engine::kForward;
  Engine::Vec3 right = Engine::kRight;
  if (Engine::Camera* camera = Engine::Camera::Main(GetWorld())) {
    forward = camera->GetTransform().Forward();
    right = camera->GetTransform().Right();
  }
  Engine::Vec3 d = Engine::Normalize(forward * n.z + right * n.x);
  // Flattened after normalizing, so with a tilted camera d is shorter than 1; the factors below
  // stretch it again by 1 to 1.41. The length of movingDirection therefore carries no meaning.
  d.y = 0;
  Engine::Vec3 a = d * std::abs(n.z) + d * std::abs(n.x);
  // A zero vector gives no facing, so the runner keeps the one it has.
  if (a == Engine::Vec3(0)) {
    if (Engine::Transform* pivot = rotationPivot.Get()) movingDirection = pivot->Forward();
  } else {
    movingDirection = a;
  }
}

void PlayerMove::OnTargetFound(Engine::Vec3 point) {
  Engine::Rigidbody* body = Rb();
  if (!body) return;
  Engine::Vec3 position = body->Position();
  // Taken at the body's own height, which keeps the charge and the facing level. With the body at
  // (0, 1, 0) and a point (5, 3, 0), the target becomes (5, 1, 0) and the charge ends at (4, 1,
  // 0): 4 units, 0.8 s walking.
  cachedTargetPoint = Engine::Vec3(point.x, position.y, point.z);
  Engine::Vec3 end =
      cachedTargetPoint + kChargeStopShort * Engine::Normalize(position - cachedTargetPoint);
  // Ends the earlier charge first; otherwise two tweens would pull the same body.
  chargeSeq.Kill();
  float distance = glm::length(position - end);
  // IsSprinting must be read before the clock restarts at the end of this method, or a sprinting
  // charge would get the walking duration.
  float duration = distance * (IsSprinting() ? kSprintChargeSecondsPerUnit : kChargeSecondsPerUnit);
  chargeSeq = Engine::MakeSequence(*this);
  chargeSeq.Insert(0, Engine::TweenRigidbodyPosition(*body, end, duration, this));
  currentTargetDirection = Engine::Normalize(cachedTargetPoint - position);
  currentSpeed = 0;
  noTargetWalkingFrom = GetWorld().Time().time();
}

void PlayerMove::ReInit() {
  chargeSeq.Kill();
  if (Engine::Rigidbody* body = Rb()) {
    body->SetVelocity(Engine::Vec3(0));
    // Undoes the fall catch, which switches gravity off.
    body->SetUseGravity(true);
  }
  if (Engine::Transform* pivot = rotationPivot.Get()) movingDirection = pivot->Forward();
  currentSpeed = 0;
  // Relies on Start having filled trackedOffset; before that it is zero.
  if (Engine::VirtualCamera* camera = LevelPort::Of(GetWorld()).InGameCamera())
    camera->SetLookAtOffset(trackedOffset);
}

void PlayerMove::StopMoving() {
  // The runner does not stop dead: FixedUpdate brakes by 0.5 per step, so a speed of 10 takes 20
  // steps to reach 0.
  currentSpeedTarget = 0;
  isMoving = false;
}

void PlayerMove::StandAt(Engine::Vec3 position, Engine::Vec3 direction, float seconds) {
  direction.y = 0;
  // Without a ground direction the whole call is dropped, the move to the position included.
  if (glm::length(direction) < 1e-4f) return;
  direction = Engine::Normalize(direction);
  Engine::Quat facing = Engine::LookRotation(direction, Engine::kUp);
  if (Engine::Transform* pivot = rotationPivot.Get()) pivot->SetRotation(facing);
  if (Engine::Transform* moving = movingRotationPivot.Get()) moving->SetRotation(facing);
  // FixedUpdate rebuilds the moving pivot from movingDirection, so the rotations set above would
  // not last without this.
  movingDirection = direction;
  currentSpeed = 0;
  chargeSeq.Kill();
  // The last level's target would turn the runner back towards it.
  if (PlayerController* controller = playerController.Get()) controller->HasTarget = false;
  Engine::Rigidbody* body = Rb();
  if (!body) return;
  if (seconds <= 0) {
    body->SetPosition(position);
    return;
  }
  chargeSeq = Engine::MakeSequence(*this);
  chargeSeq.Insert(0, Engine::TweenRigidbodyPosition(*body, position, seconds, this));
}

void PlayerMove::Awake() {
  playerController = GetComponent<PlayerController>();
  playerCombat = GetComponent<PlayerCombat>();
  powerUpSpeedup = GetComponentInChildren<PlayerPowerUpSpeedup>();
  // One more than the window, because a sample is added before the oldest is dropped.
  averageUserAxisValue.reserve(kAxisWindow + 1);
}

void PlayerMove::Start() {
  // Kept for ReInit, since the drift in FixedUpdate overwrites the camera's x offset.
  if (Engine::VirtualCamera* camera = LevelPort::Of(GetWorld()).InGameCamera())
    trackedOffset = camera->LookAtOffset();
}

void PlayerMove::FixedUpdate() {
  const Engine::Time& time = GetWorld().Time();

  // Sampled in every step, with or without new input, so the window spans physics steps and not
  // input calls. After 20 zeros it takes 11 full-right samples to lean past the threshold (11 / 20
  // = 0.55).
  averageUserAxisValue.push_back(lastUserAxisValue);
  if (averageUserAxisValue.size() > kAxisWindow)
    averageUserAxisValue.erase(averageUserAxisValue.begin());
  Engine::Vec2 sum(0);
  for (Engine::Vec2 sample : averageUserAxisValue) sum += sample;
  // The sample just added keeps the divisor above zero, also in the first step.
  float averageX = sum.x / static_cast<float>(averageUserAxisValue.size());

  if (Engine::VirtualCamera* camera = LevelPort::Of(GetWorld()).InGameCamera()) {
    float drift = averageX > kDriftThreshold    ? kDriftOffset
                  : averageX < -kDriftThreshold ? -kDriftOffset
                                                : 0.0f;
    Engine::Vec3 offset = camera->LookAtOffset();
    offset.x = Engine::MoveTowards(offset.x, drift, kDriftPerStep);
    camera->SetLookAtOffset(offset);
  }

  PlayerCombat* combat = playerCombat.Get();
  bool duringAttack = combat && combat->DuringAttack();
  Engine::Rigidbody* body = Rb();
  Engine::Transform* pivot = rotationPivot.Get();
  // An attack suspends both the easing and the step; the turning below still runs.
  if (!duringAttack) {
    float maxDelta = currentSpeedTarget < currentSpeed ? kBrakePerStep : kAcceleratePerStep;
    currentSpeed = Engine::MoveTowards(currentSpeed, currentSpeedTarget, maxDelta);
    PlayerController* controller = playerController.Get();
    if (Engine::Animator* animator = controller ? controller->Animator() : nullptr) {
      // Scaled so that full sprint gives 2 and half of it 1; a sprint speed of 0 gives 0 instead
      // of a division by zero.
      float running = sprintSpeedTarget > 0 ? 2 * currentSpeed / sprintSpeedTarget : 0.0f;
      animator->SetFloat(Running, running);
    }
    if (currentSpeed > 0 && body && pivot) {
      float stepSpeed = currentSpeed;
      // A true answer means powerUpSpeedup is set, so it needs no null check here. Only this step
      // is scaled: currentSpeed, and with it the animator value, stays unboosted.
      if (IsSpeedPowerUpActive()) stepSpeed *= powerUpSpeedup->speedMultiplication;
      body->MovePosition(body->Position() + pivot->Forward() * stepSpeed * time.deltaTime());
    }
  }

  if (Engine::Transform* moving = movingRotationPivot.Get())
    moving->SetRotation(Engine::LookRotation(movingDirection, Engine::kUp));

  if (pivot) {
    Engine::Quat previous = pivot->Rotation();
    PlayerController* controller = playerController.Get();
    // A target or an attack snaps the facing at once; otherwise the pivot turns at most
    // kTurnPerStep, so a 90 degree change takes three steps.
    if ((controller && controller->HasTarget) || duringAttack) {
      pivot->SetRotation(Engine::LookRotation(currentTargetDirection, Engine::kUp));
    } else if (Engine::Transform* moving = movingRotationPivot.Get()) {
      pivot->SetRotation(Engine::RotateTowards(previous, moving->Rotation(), kTurnPerStep));
    }
    // The shortest angle between the two yaws: a small turn across yaw 0 is a small turn.
    float turn =
        std::abs(Engine::DeltaAngle(Engine::Yaw(previous), Engine::Yaw(pivot->Rotation())));
    float halfTarget = currentSpeedTarget / 2;
    // The second condition keeps the max below from raising a speed that is already under half the
    // target.
    if (turn > kSlowTurnFrom && currentSpeed > halfTarget) {
      // A 14 degree turn lies halfway through the span and gives 0.8: speed 10 with target 10
      // drops to 8, while 5.5 would give 4.4 and is held at 5.
      float factor = Engine::Lerp(1.0f, kSlowFactor, (turn - kSlowTurnFrom) / kSlowTurnSpan);
      currentSpeed = std::max(halfTarget, currentSpeed * factor);
    }
  }

  if (body && body->Position().y < kFallHeight) {
    LevelPort::Of(GetWorld()).PlayerDied();
    if (Engine::Transform* moving = movingRotationPivot.Get())
      moving->SetLocalRotation(Engine::kIdentity);
    body->SetUseGravity(false);
    body->SetVelocity(Engine::Vec3(0));
    Engine::Vec3 parked = body->Position();
    // Only the height changes; the body stays above the spot where it fell.
    parked.y = kParkHeight;
    body->SetPosition(parked);
    // A move queued earlier in this step would carry the body back below the catch height.
    body->MovePosition(parked);
  }
}

// Asked of the controller on each call and null without one, so callers check the result.
Engine::Rigidbody* PlayerMove::Rb() const {
  PlayerController* controller = playerController.Get();
  return controller ? controller->Rb() : nullptr;
}

void PlayerMove::RegisterType() {
  // The method names are the strings they are bound by; StandAt is not among them and is reached
  // from C++ only.
  Engine::Register<PlayerMove>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&PlayerMove::rotationPivot)
      .TK_FIELD(&PlayerMove::movingRotationPivot)
      .TK_FIELD(&PlayerMove::normalSpeedTarget)
      .Range(Engine::Ranges::kSpeed)
      .TK_FIELD(&PlayerMove::sprintSpeedTarget)
      .Range(Engine::Ranges::kSpeed)
      .TK_FIELD(&PlayerMove::noTargetDurationToSpring)
      .Range(Engine::Ranges::kDuration)
      .Method("OnAxisMove", &PlayerMove::OnAxisMove)
      .Method("OnTargetFound", &PlayerMove::OnTargetFound)
      .Method("ReInit", &PlayerMove::ReInit)
      .Method("StopMoving", &PlayerMove::StopMoving);
}
