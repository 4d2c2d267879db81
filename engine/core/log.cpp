#include "engine/core/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Engine {

namespace {
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Debug:
      return "debug: ";
    default:
      return "";
  }
}
}  // namespace

LogSink::~LogSink() {
  if (file_) std::fclose(file_);
}

bool LogSink::SetFile(const std::string& path, std::string* why) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  // O_NOFOLLOW: a link in the log's place would have us append to, or create, a file
  // wherever it points. O_NONBLOCK: a FIFO there must not hang the start.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                  0644);
  std::string reason;
  struct stat info {};
  if (fd < 0)
    reason = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
  else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    reason = "not a regular file";
  else if (!(file_ = ::fdopen(fd, "a")))
    reason = std::strerror(errno);
  if (!file_ && fd >= 0) ::close(fd);
  if (why) *why = reason;
  return file_ != nullptr;
}

void LogSink::Write(LogLevel level, std::string text) {
  if (file_) {
    std::fprintf(file_, "%s%s\n", Prefix(level), text.c_str());
    std::fflush(file_);
  }
  if (echo_ && level >= echoLevel_) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
  // A runaway per-frame message must not eat the memory of a long session.
  constexpr size_t kMaxEntries = 100000;
  // At 100000 entries the oldest 50000 go in one erase, so the cost of shifting the rest is paid
  // once per 50000 lines.
  if (entries_.size() >= kMaxEntries)
    entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 2);
  entries_.push_back({level, std::move(text)});
}

int LogSink::Count(std::string_view text) const {
  int n = 0;
  for (const Entry& e : entries_) n += e.text == text;
  return n;
}

int LogSink::CountContaining(std::string_view fragment) const {
  int n = 0;
  for (const Entry& e : entries_) n += e.text.find(fragment) != std::string::npos;
  return n;
}

}  // namespace Engine
