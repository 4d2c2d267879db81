#include <cstdio>

#include "app/app.hpp"

namespace App {

int RunWindowed(const Options& options) {
  std::printf("no window yet: running the demo headless\n");
  return RunHeadless(options);
}

}  // namespace App
