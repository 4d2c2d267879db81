#pragma once

namespace Orvessa::Internal {

/// Registers every framework type content can name (after the engine's). Idempotent.
void RegisterFrameworkTypes();

}  // namespace Orvessa::Internal
