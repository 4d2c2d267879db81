/*
 * Registers the sound manager, which registers its clip struct itself.
 */
#include "game/sound/sound_types.hpp"

#include "game/sound/sound_manager.hpp"

void RegisterSoundTypes() {
  SoundManager::RegisterType();
}
