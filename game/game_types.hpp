#pragma once

/// Registers every game type content can name (after the engine's and the framework's).
void RegisterGameTypes();
