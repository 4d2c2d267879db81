#pragma once

/// Registers the types of game/enemies/ that content can name.
void RegisterEnemyTypes();
