#pragma once

/// Registers the types of game/player/ that content can name.
void RegisterPlayerTypes();
