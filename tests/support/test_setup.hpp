#pragma once

namespace TestSupport {
/// Registers every type the linked layers know; weak so each layer's tests link alone.
void RegisterAllTypes();
}  // namespace TestSupport
