// Placeholder bodies so the game links; the destruction owner replaces them with the behaviour.
#include "game/destruction/explode_on_destructible_destroy.hpp"

#include "game/destruction/destructible_entity.hpp"

void ExplodeOnDestructibleDestroy::OnDestroySelf() {}

void ExplodeOnDestructibleDestroy::Awake() {}

void ExplodeOnDestructibleDestroy::RegisterType() {}
