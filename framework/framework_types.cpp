#include "framework/framework_types.hpp"

namespace Orvessa::Internal {

void RegisterFrameworkTypes() {}

}  // namespace Orvessa::Internal
