/*
 * Spawns enemies by kind and destroys objects on request. `SpawnEntity` maps the kind to one of
 * three template pointers filled through the registered fields, then instantiates it; both ways of
 * failing throw before anything is created.
 */
#include "game/flow/pool_manager.hpp"

#include <stdexcept>
#include <string>

#include "engine/content/registration.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

Engine::GameObject& PoolManager::SpawnEntity(Entities type, Engine::Vec3 atPosition) {
  const Engine::Template* tmpl = nullptr;
  // Kept beside the pointer so that the error below can name the exact field left unset.
  const char* field = "";
  switch (type) {
    case Entities::ShootingEnemy:
      tmpl = shootingEnemyTemplate;
      field = "shootingEnemyTemplate";
      break;
    case Entities::StandingEnemy:
      tmpl = standingEnemyTemplate;
      field = "standingEnemyTemplate";
      break;
    case Entities::ApproachingEnemy:
      tmpl = approachingEnemyTemplate;
      field = "approachingEnemyTemplate";
      break;
    // An enum can hold a number outside its named values, for instance after a cast from an
    // integer; such a value ends here.
    default:
      throw std::out_of_range("SpawnEntity: parameter \"type\" is out of range: " +
                              std::to_string(static_cast<int>(type)) + " is not an Entities value");
  }
  if (!tmpl)
    throw std::logic_error(std::string("SpawnEntity: PoolManager has no ") + field + " set");
  return Engine::Instantiate(*tmpl, atPosition, Engine::kIdentity);
}

void PoolManager::DespawnLevel(Engine::GameObject& level) {
  // Asks the object for its own world, so the manager's world does not matter.
  level.GetWorld().Destroy(level);
}

void PoolManager::RegisterType() {
  Engine::Register<PoolManager>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&PoolManager::approachingEnemyTemplate)
      .TK_FIELD(&PoolManager::standingEnemyTemplate)
      .TK_FIELD(&PoolManager::shootingEnemyTemplate);
}
