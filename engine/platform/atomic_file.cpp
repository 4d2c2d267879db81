/*
 * Replaces files by writing a temporary next to each target, syncing it and renaming it over the
 * target. A PendingFile goes through Open, Write, Finish and Commit, and its destructor removes a
 * temporary it still owns. The batch function finishes every file before it commits the first, and
 * the single-file one is a batch of one.
 */
#include "engine/platform/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// The default argument is evaluated at each call, so errno is read before building the message can
// change it.
std::string ErrnoText(int error = errno) {
  return std::strerror(error);
}

std::string CannotWrite(const fs::path& path, const std::string& why) {
  return "cannot write " + path.string() + ": " + why;
}

}  // namespace

PendingFile::~PendingFile() {
  Discard();
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      fd_(std::exchange(other.fd_, -1)),
      finished_(other.finished_) {
  // A moved-from path may keep its text, and the source's destructor would then unlink the file
  // this object now owns.
  other.temporary_.clear();
}

bool PendingFile::Open(const fs::path& target, std::string& error) {
  static std::random_device entropy;
  static unsigned counter = 0;
  Discard();
  target_ = target;
  // A folder in the way would only fail at the rename, after other files went in.
  std::error_code ec;
  // symlink_status does not follow links, so a link to a folder passes and the rename replaces the
  // link.
  if (fs::is_directory(fs::symlink_status(target, ec)))
    return error = CannotWrite(target, "it is a folder"), false;
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%s-%ld-%u-%08x", kTempInfix,
                  static_cast<long>(::getpid()), ++counter, static_cast<unsigned>(entropy()));
    fs::path made = target;
    made += suffix;
    fd_ = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ >= 0) {
      temporary_ = made;
      return true;
    }
    // Only a taken name is worth another try; the counter and the random part make a new one.
    if (errno != EEXIST) break;
  }
  error = CannotWrite(target, ErrnoText());
  return false;
}

bool PendingFile::Write(std::string_view bytes, std::string& error) {
  if (fd_ < 0) return error = CannotWrite(target_, "not open"), false;
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = CannotWrite(target_, ErrnoText());
      return false;
    }
    // write may take fewer bytes than asked: if 4 of 10 go in, the loop continues with the other
    // 6.
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool PendingFile::Finish(std::string& error) {
  if (fd_ < 0) return error = CannotWrite(target_, "not open"), false;
  // The data must be on disk before a rename makes it the file.
  bool ok = ::fsync(fd_) == 0;
  if (!ok) error = CannotWrite(target_, ErrnoText());
  // The descriptor is closed even after a failed sync, whose error is then the one kept.
  if (::close(fd_) != 0 && ok) ok = (error = CannotWrite(target_, ErrnoText()), false);
  fd_ = -1;
  finished_ = ok;
  return ok;
}

bool PendingFile::Commit(std::string& error) {
  if (!finished_ && !Finish(error)) return false;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = CannotWrite(target_, ErrnoText());
    return false;
  }
  // The rename used up this name; clearing it leaves Discard nothing to unlink.
  temporary_.clear();
  finished_ = false;
  SyncDirectory(target_.parent_path().empty() ? fs::path(".") : target_.parent_path());
  return true;
}

void PendingFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  temporary_.clear();
}

void PendingFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  finished_ = false;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string& error) {
  return WriteFilesAtomically({{path, bytes}}, error);
}

bool WriteFilesAtomically(const std::vector<std::pair<fs::path, std::string_view>>& files,
                          std::string& error) {
  std::vector<PendingFile> pending;
  pending.reserve(files.size());
  for (const auto& [path, bytes] : files) {
    PendingFile& file = pending.emplace_back();
    // An early return destroys pending, which unlinks the temporaries made so far.
    if (!file.Open(path, error) || !file.Write(bytes, error) || !file.Finish(error)) return false;
  }
  // A failed rename ends the loop; targets already renamed keep their new contents.
  for (PendingFile& file : pending)
    if (!file.Commit(error)) return false;
  return true;
}

#ifdef __EMSCRIPTEN__
// web/library_tk.js: copies the data folder to the browser's storage (IndexedDB).
extern "C" void tk_web_saved();
#endif

void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened is skipped without an error, so Commit still succeeds.
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#ifdef __EMSCRIPTEN__
  tk_web_saved();  // the browser's file system is memory until copied to IndexedDB
#endif
}

}  // namespace Engine
