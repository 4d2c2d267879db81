/*
 * Shared steps of a target scan: cast rays, gather the objects hit, report one result.
 * CastAndRecord may run several times and adds to hitObjects; Report then closes the scan, raising
 * OnTargetFound and leaving the list empty for the next one.
 */
#include "game/player/ray_targeting.hpp"

#include "engine/content/field_ranges.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/level/layers.hpp"
#include "game/level/level_port.hpp"
#include "game/player/player_controller.hpp"

void RayTargeting::Trigger() {}

float RayTargeting::Length() const {
  return PlayerIsSprinting() ? sprintingLengthMultiplier : 1.0f;
}

bool RayTargeting::PlayerIsSprinting() const {
  // The found controller is cached; while there is none, each call searches again, first the
  // level's player and then the ancestors.
  PlayerController* controller = player.Get();
  if (!controller) {
    Engine::GameObject* root = LevelPort::Of(GetWorld()).Player();
    controller = root ? root->GetComponent<PlayerController>() : nullptr;
    if (!controller) controller = GetGameObject().GetComponentInParent<PlayerController>();
    player = controller;
  }
  return controller && controller->IsSprinting();
}

void RayTargeting::CastAndRecord(Engine::Vec3 origin, Engine::Vec3 direction, float distance) {
  GetWorld().Get<Engine::PhysicsWorld>().RaycastAll(origin, direction, distance, targetMask,
                                                    hitCache);
  for (const Engine::RaycastHit& hit : hitCache) {
    Engine::Collider* collider = hit.collider.Get();
    if (!collider) continue;
    Engine::GameObject* object = &collider->GetGameObject();
    bool known = false;
    // An object hit through several colliders or by several rays stays one entry with its first
    // point.
    for (const auto& entry : hitObjects) {
      if (entry.first == object) {
        known = true;
        break;
      }
    }
    if (!known) hitObjects.emplace_back(object, hit.point);
  }
}

void RayTargeting::Report(Engine::Vec3 crowdCenter, int crowdDivisor) {
  if (hitObjects.empty()) {
    // A miss is reported too, so listeners hear of scans that found nothing.
    OnTargetFound.Raise(false, static_cast<Engine::Transform*>(nullptr), Engine::Vec3(0), false);
    return;
  }
  GetWorld().Get<Engine::PhysicsWorld>().OverlapSphere(
      crowdCenter, crowdSphereRadiusCheck, LevelPort::Of(GetWorld()).Tuning().EnemiesLayer,
      overlapCache);
  int count = static_cast<int>(overlapCache.size());
  // The first one recorded, with no comparison of distances.
  Engine::GameObject* first = hitObjects.front().first;
  Engine::Transform* transform = &first->GetTransform();
  // An enemy is charged at its own position rather than at the hit point.
  Engine::Vec3 point =
      first->Layer() == Game::Layers::kEnemy ? transform->Position() : hitObjects.front().second;
  // Integer division, so the rest is dropped: with divisor 13 and minimum 5, 64 colliders give 4
  // and no crowd, 65 give 5 and a crowd. The divisor must not be 0.
  bool inCrowd = count / crowdDivisor >= crowdMinNumber;
  // Emptied before the signal, so a scan started by a listener begins with a clean list.
  hitObjects.clear();
  OnTargetFound.Raise(true, transform, point, inCrowd);
}

void RayTargeting::RegisterType() {
  Engine::Register<RayTargeting>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&RayTargeting::sprintingLengthMultiplier)
      .Range(Engine::Ranges::kScale)
      .TK_FIELD(&RayTargeting::targetMask)
      .TK_FIELD(&RayTargeting::crowdSphereRadiusCheck)
      .Range(Engine::Ranges::kSize)
      .TK_FIELD(&RayTargeting::crowdMinNumber)
      .Method("Trigger", &RayTargeting::Trigger);
}
