#pragma once
// Moved to tests/support; kept so that includes of the old path still work.
#include "support/content_support.hpp"
