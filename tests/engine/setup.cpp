#include "support/test_setup.hpp"

namespace TestSupport {
void RegisterAllTypes() {}
}  // namespace TestSupport
