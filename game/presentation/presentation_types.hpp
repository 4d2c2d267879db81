#pragma once

/// Registers the types of game/presentation/ that content can name.
void RegisterPresentationTypes();
