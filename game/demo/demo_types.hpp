#pragma once

/// Registers the types of game/demo/ that content can name.
void RegisterDemoTypes();
