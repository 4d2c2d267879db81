#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class Collectable;

/// A coin: logs "Add coin here" and adds one to the player's `CoinPurse` when collected.
class CollectableCoin : public Engine::Behaviour {
 public:
  /// Listener of the pick-up's `OnCollected`.
  void OnCollected();

  static void RegisterType();

 protected:
  /// Finds `col` and listens to its `OnCollected`.
  void Awake() override;

 private:
  Engine::Ref<Collectable> col;
};
