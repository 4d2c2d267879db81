#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/assert.hpp"
#include "support/test_setup.hpp"

// Sanitizer defaults live in the binary, so every way of running a test gets them.
// No __tls_get_addr tracking: with glibc 2.36 the leak checker's tracer can read a stale
// dynamic-TLS slot of the GL driver at exit and crash (SIGSEGV in the tracer, "LeakSanitizer has
// encountered a fatal error"), depending only on how the process happens to be laid out.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=1:intercept_tls_get_addr=0";
}
extern "C" const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
extern "C" const char* __lsan_default_suppressions() {
  // Leaks inside system graphics, audio and font drivers, not ours.
  return "leak:libEGL\nleak:libGLX\nleak:libGL.so\nleak:libgallium\nleak:swrast\nleak:libLLVM\n"
         "leak:libdbus\nleak:libSDL2\nleak:libfontconfig\nleak:libpulse\nleak:libasound\n"
         "leak:libglapi\nleak:libdrm\nleak:libmesa\nleak:libxcb\nleak:libX11\n";
}

int main(int argc, char** argv) {
  // Tests never need a display or a sound card; a caller may still choose other drivers.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("TK_TEST_OUTPUT", TK_TEST_OUTPUT_DIR, 0);
  testing::InitGoogleTest(&argc, argv);
  TestSupport::RegisterAllTypes();
  // A broken contract inside a callback fails the test instead of passing as a log line.
  Engine::SetAssertionsStopTheRun(true);
  return RUN_ALL_TESTS();
}
