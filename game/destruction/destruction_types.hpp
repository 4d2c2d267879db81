#pragma once

/// Registers the types of game/destruction/ that content can name.
void RegisterDestructionTypes();
