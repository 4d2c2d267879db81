/*
 * Runs the registration of each framework folder once; done is set before the calls, so a nested
 * call returns at once.
 */
#include "framework/framework_types.hpp"

namespace Orvessa::Internal {

void RegisterFrameworkTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Utilities::RegisterUtilitiesTypes();
  BaseTemplate::RegisterBaseTemplateTypes();
  DataBank::RegisterDataBankTypes();
  UIManager::RegisterUIManagerTypes();
  VirtualInput::RegisterVirtualInputTypes();
}

}  // namespace Orvessa::Internal
