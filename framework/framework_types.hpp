#pragma once

namespace Orvessa::Internal {

/// Registers every framework type content can name (after the engine's). Idempotent.
void RegisterFrameworkTypes();

// Each folder registers its own types.
namespace Utilities {
void RegisterUtilitiesTypes();
}
namespace BaseTemplate {
void RegisterBaseTemplateTypes();
}
namespace DataBank {
void RegisterDataBankTypes();
}
namespace UIManager {
void RegisterUIManagerTypes();
}
namespace VirtualInput {
void RegisterVirtualInputTypes();
}

}  // namespace Orvessa::Internal
