#pragma once

/// Registers every game type content can name (after the engine's and the framework's).
/// Idempotent.
void RegisterGameTypes();

/// Each folder registers its own types.
void RegisterFlowTypes();
void RegisterPresentationTypes();
void RegisterDemoTypes();
