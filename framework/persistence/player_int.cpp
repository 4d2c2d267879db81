/*
 * Keeps an int in memory beside its stored copy, so reads after construction do not touch the
 * store.
 */
#include "framework/persistence/player_int.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/settings_store.hpp"

namespace Orvessa::Internal::Persistence {

// value is declared before key, so the store is read with key_ before the move.
PlayerInt::PlayerInt(std::string key_, int defaultValue)
    : value(Engine::World::Current().Get<Engine::SettingsStore>().GetInt(key_, defaultValue)),
      key(std::move(key_)) {}

void PlayerInt::Set(int v) {
  value = v;
  Engine::World::Current().Get<Engine::SettingsStore>().SetInt(key, v);
}

}  // namespace Orvessa::Internal::Persistence
