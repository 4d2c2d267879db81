// The window destroyed from outside, as a window manager does: under an X server of the test's
// own, when one is installed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"
#include "tests/app/robustness_process.hpp"
#include "tests/app/robustness_support.hpp"

#ifdef TK_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

#ifdef TK_HAVE_X11

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// An Xvfb server on a free display, stopped with the object; `Display()` is empty when none
/// could start.
class VirtualServer {
 public:
  VirtualServer() {
    int ready[2];
    if (!fs::exists("/usr/bin/Xvfb") || ::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      std::string fd = std::to_string(ready[1]);
      ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
              "640x1024x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    // Up to the newline: the server writes it apart from the number, and dies on a closed pipe.
    std::string number;
    char c = 0;
    while (pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (c == '\n' && !number.empty()) display_ = ":" + number;
  }
  ~VirtualServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

/// The top-level window whose name holds `name`; 0 when none.
Window FindWindow(::Display* display, const std::string& name) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) && title) {
      if (std::string(title).find(name) != std::string::npos) found = children[i];
      XFree(title);
    }
  }
  if (children) XFree(children);
  return found;
}

TEST(WindowDestroyedTest, ByAnotherClientTheRunEndsAsOnQuitWithExitZero) {
  if (RobustTest::kSanitized)
    GTEST_SKIP() << "under the sanitizer, Mesa's software rasteriser threads crash in their own "
                    "code when the X window they draw into disappears";
  VirtualServer server;
  if (server.Display().empty()) GTEST_SKIP() << "no Xvfb to run a window under";
  TestSupport::TempDir dir("destroyed");
  std::string out = dir.File("out.txt");
  std::string display = server.Display();
  RobustTest::GameProcess game({"--data-dir", dir.File("data"), "--seed", "3"}, out, [display] {
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    // The window is left to the exit, and with it what the X and GL drivers hold for it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "");
    ::setenv("ASAN_OPTIONS", (options + "detect_leaks=0").c_str(), 1);
  });
  ::Display* x = XOpenDisplay(display.c_str());
  ASSERT_NE(x, nullptr);
  // After the first frame: its start line is printed once the window draws.
  auto until = Clock::now() + std::chrono::seconds(30);
  Window window = 0;
  while (Clock::now() < until && game.Running() && !window) {
    if (RobustTest::ReadFile(out).find("\nwindow ") != std::string::npos)
      window = FindWindow(x, "tumblekick");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_NE(window, 0u) << RobustTest::ReadFile(out);
  XDestroyWindow(x, window);
  XSync(x, False);
  XCloseDisplay(x);
  while (Clock::now() < until && game.Running())
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (game.Running()) game.Kill();
  std::string text = RobustTest::ReadFile(out);
  EXPECT_EQ(game.ExitCode(), 0) << text;
  EXPECT_EQ(text.find("X Error"), std::string::npos) << text;
  EXPECT_NE(text.find("state hash: "), std::string::npos) << "the run was finished: " << text;
}

#endif

}  // namespace
