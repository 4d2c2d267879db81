#pragma once
#include "engine/core/color.hpp"
#include "game/level/layers.hpp"

/// The level frame's physics tuning and layer masks, which the player, enemies and
/// destructibles read. The defaults are the game scene's (game/LAYERS.md); content sets them on
/// the `LevelFrame` under the same names in lowerCamelCase.
struct LevelTuning {
  /// Kick sphere radius around a contact point in which enemy parts are gathered.
  float InitialSphereRadius = 0.5f;
  /// Strength of the impulse along the horizontal hit direction.
  float DirectionalForce = 70;
  /// Force of the explosion at a hit point.
  float ExplosionForce = 70;
  /// Radius of that explosion.
  float ExplosionRadius = 1;
  /// Strength of the upward impulse.
  float UpwardsForce = 70;
  /// Factor on the directional impulse of a secondary hit.
  float SecondaryMultiplier = 0.5f;
  /// Extra factor on furniture impulses and external hits.
  float FurnitureForceMultiplier = 10;

  /// Layers of destroyed, flying bodies whose contacts cause secondary hits.
  Engine::LayerMask DestroyedLayers = Engine::LayerMask::Of(Game::Layers::kDebris) |
                                      Engine::LayerMask::Of(Game::Layers::kDebrisPassThrough);
  /// The player's body layer (exactly one layer).
  Engine::LayerMask PlayerLayer = Engine::LayerMask::Of(Game::Layers::kPlayer);
  /// The player's body and trigger volume: a wall breaks when either meets it.
  Engine::LayerMask PlayerTriggerLayer = Engine::LayerMask::Of(Game::Layers::kPlayer) |
                                         Engine::LayerMask::Of(Game::Layers::kPlayerTrigger);
  /// Enemies; queried by target finding and blasts.
  Engine::LayerMask EnemiesLayer = Engine::LayerMask::Of(Game::Layers::kEnemy);
  /// Environment objects; queried by blasts.
  Engine::LayerMask EnvironmentLayer = Engine::LayerMask::Of(Game::Layers::kEnvironment);
};
