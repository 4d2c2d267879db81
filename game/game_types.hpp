#pragma once

/// Registers every game type content can name (after the engine's and the framework's).
/// Idempotent.
void RegisterGameTypes();

/// Each folder registers its own types (`<folder>/<folder>_types.cpp`).
void RegisterFlowTypes();
void RegisterPlayerTypes();
void RegisterEnemyTypes();
void RegisterDestructionTypes();
void RegisterCollectableTypes();
void RegisterPresentationTypes();
void RegisterDemoTypes();
