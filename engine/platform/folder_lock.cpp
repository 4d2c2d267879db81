#include "engine/platform/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Engine {

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

#ifdef __EMSCRIPTEN__
extern "C" int tk_web_has_save_lock();  // web/library_tk.js: the page's lock on the saves
#endif

FolderLock::Result FolderLock::TryAcquire(const std::filesystem::path& lockFile,
                                          std::string& error) {
  Release();
#ifdef __EMSCRIPTEN__
  // flock always succeeds there, and each tab has a file system of its own.
  if (!tk_web_has_save_lock()) return Result::Busy;
#endif
  // O_NOFOLLOW: a planted link must not make us create or truncate a file elsewhere.
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    int why = errno;
    error = why == ELOOP ? "it is a symbolic link" : std::strerror(why);
    // Something sits where our lock file goes: whoever put it there may be writing too.
    return why == ELOOP || why == EISDIR || why == ENXIO ? Result::Refused : Result::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "not a regular file";
    return Result::Refused;
  }
  // flock, not fcntl locks: those are per process, so two stores in one process would share
  // one lock, and closing any descriptor of the file would drop it.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return Result::Busy;
    error = std::strerror(why);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Acquired;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor of the open file drops its flock
  fd_ = -1;
}

}  // namespace Engine
