// Placeholder bodies so the game links; the collectables owner replaces them with the behaviour.
#include "game/collectables/collectable_coin.hpp"

#include "game/collectables/collectable.hpp"

void CollectableCoin::OnCollected() {}

void CollectableCoin::Awake() {}

void CollectableCoin::RegisterType() {}
