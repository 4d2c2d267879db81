#include <cstdio>

#include "app/app.hpp"

namespace App {

int RunValidate(const Options& options) {
  std::printf("content validation is not available yet (%s)\n", ResolveContentDir(options).c_str());
  return 0;
}

}  // namespace App
