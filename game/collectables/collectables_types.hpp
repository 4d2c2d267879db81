#pragma once

/// Registers the types of game/collectables/ that content can name.
void RegisterCollectableTypes();
