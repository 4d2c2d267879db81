#pragma once

/// Registers the types of game/sound/ that content can name.
void RegisterSoundTypes();
