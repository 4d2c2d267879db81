#include <gtest/gtest.h>

#include "support/test_setup.hpp"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  TestSupport::RegisterAllTypes();
  return RUN_ALL_TESTS();
}
