// Placeholder bodies so the game links; the enemies owner replaces them with the behaviour.
#include "game/enemies/enemy_combat.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/transform.hpp"
#include "game/enemies/enemy_controller.hpp"

const int EnemyCombat::Shoot = Engine::Animator::StringToHash("Shoot");
const int EnemyCombat::ShootVariation = Engine::Animator::StringToHash("ShootVariation");

void EnemyCombat::Awake() {}
void EnemyCombat::Start() {}
void EnemyCombat::LaunchProjectile(Engine::Vec3 /*direction*/) {}
void EnemyCombat::TryShoot() {}

void EnemyCombat::RegisterType() {}
