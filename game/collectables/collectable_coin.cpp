/*
 * Turns a finished flight of the Collectable on the same object into one coin in the world's
 * CoinPurse, which holds it in memory until it is banked.
 */
#include "game/collectables/collectable_coin.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/collectables/coin_purse.hpp"
#include "game/collectables/collectable.hpp"

void CollectableCoin::OnCollected() {
  GetWorld().Log().Debug("Add coin here");
  GetWorld().Get<CoinPurse>().Add(1);
}

void CollectableCoin::Awake() {
  col = GetComponent<Collectable>();
  if (Collectable* collectable = col.Get())
    collectable->OnCollected.Add(this, &CollectableCoin::OnCollected);
}

void CollectableCoin::RegisterType() {
  using Engine::Validation;
  Engine::Register<CollectableCoin>::Component().Base<Engine::Behaviour>().Validate(
      [](const CollectableCoin& c, const Validation& v) {
        // Awake skips the subscription without a Collectable, so such a coin would never be
        // counted.
        if (!c.GetGameObject().GetComponent<Collectable>())
          v.Error("", "needs a Collectable on the same object");
      });
}
