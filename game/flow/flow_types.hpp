#pragma once

/// Registers the types of game/flow/ that content can name.
void RegisterFlowTypes();
