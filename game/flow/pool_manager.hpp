#pragma once
#include "engine/core/math.hpp"
#include "framework/utilities/singleton.hpp"
#include "game/flow/entities.hpp"

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

/// Creates enemies of a kind at a place from three templates and destroys objects again.
/// Keeps no pool despite its name. Reached through `Instance()`; nothing in the game calls it.
class PoolManager : public Orvessa::Internal::Utilities::Singleton<PoolManager> {
 public:
  /// A new instance of the kind's template at `atPosition`, identity rotation, no parent.
  /// Throws std::out_of_range naming the parameter "type" and its value for any other kind.
  Engine::GameObject& SpawnEntity(Entities type, Engine::Vec3 atPosition);
  /// Destroys `level` with everything under it.
  void DespawnLevel(Engine::GameObject& level);

  static void RegisterType();

 private:
  const Engine::Template* approachingEnemyTemplate = nullptr;
  const Engine::Template* standingEnemyTemplate = nullptr;
  const Engine::Template* shootingEnemyTemplate = nullptr;
};
