// Placeholder bodies so the game links; the enemies owner replaces them with the behaviour.
#include "game/enemies/bullet_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"

void BulletController::Launch(Engine::Vec3 /*from*/, Engine::Vec3 /*direction*/) {}
void BulletController::Die() {}

void BulletController::FixedUpdate() {}
void BulletController::OnTriggerEnter(Engine::Collider& /*other*/) {}

void BulletController::RegisterType() {}
