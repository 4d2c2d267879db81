#pragma once
#include <SDL.h>

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define TK_QUIET_STDERR 1
#endif

namespace Engine {

/// While alive, what system libraries print on their own while a device is opened (ALSA's
/// lines about missing cards, Wayland's about its runtime folder, SDL's driver notices) goes
/// nowhere: the caller says what matters in one message of ours, built from SDL_GetError.
/// Main thread, around short opening calls only: the whole process's stderr is muted.
class QuietLibraries {
 public:
  QuietLibraries() {
    SDL_LogGetOutputFunction(&log_, &logData_);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
#ifdef TK_QUIET_STDERR
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
#endif
  }
  ~QuietLibraries() {
#ifdef TK_QUIET_STDERR
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
#endif
    SDL_LogSetOutputFunction(log_, logData_);
  }
  QuietLibraries(const QuietLibraries&) = delete;
  QuietLibraries& operator=(const QuietLibraries&) = delete;

 private:
  SDL_LogOutputFunction log_ = nullptr;
  void* logData_ = nullptr;
  int saved_ = -1;
};

}  // namespace Engine
