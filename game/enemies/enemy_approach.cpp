// Placeholder bodies so the game links; the enemies owner replaces them with the behaviour.
#include "game/enemies/enemy_approach.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/transform.hpp"
#include "game/destruction/destructible_enemy.hpp"

const int EnemyApproach::Moving = Engine::Animator::StringToHash("Moving");

void EnemyApproach::Awake() {}
void EnemyApproach::FixedUpdate() {}
void EnemyApproach::Advance(Engine::Vec3 /*towards*/) {}

void EnemyApproach::RegisterType() {}
