// Placeholder bodies so the game links; the collectables owner replaces them with the behaviour.
#include "game/collectables/collectable.hpp"

#include "engine/animation/animation.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"

void Collectable::ReInit() {}
void Collectable::Unfold() {}
void Collectable::AttractToPlayer() {}
Engine::Rigidbody* Collectable::PlayerRb() const {
  return nullptr;
}

void Collectable::Awake() {}
void Collectable::Start() {}
void Collectable::FixedUpdate() {}

Engine::Routine Collectable::FlyToPlayer() {
  co_return;
}

void Collectable::RegisterType() {}
