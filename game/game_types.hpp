#pragma once

/// Registers every game type content can name (after the engine's and the framework's), each
/// folder's from its `<folder>_types.cpp`. Idempotent.
void RegisterGameTypes();
