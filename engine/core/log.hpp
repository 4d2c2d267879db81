#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Debug lines are for developers: kept and written to the log file, echoed only when asked.
enum class LogLevel { Debug, Info, Warning, Error };

/// The debug log. Keeps every line in memory so tests can read it; echoes to stderr when told.
class LogSink {
 public:
  LogSink() = default;
  ~LogSink();
  LogSink(const LogSink&) = delete;
  LogSink& operator=(const LogSink&) = delete;
  struct Entry {
    LogLevel level;
    std::string text;
  };
  void Debug(std::string text) { Write(LogLevel::Debug, std::move(text)); }
  void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
  void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
  void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
  void Write(LogLevel level, std::string text);

  const std::vector<Entry>& Entries() const { return entries_; }
  /// Lines equal to `text`.
  int Count(std::string_view text) const;
  /// Lines containing `fragment`.
  int CountContaining(std::string_view fragment) const;
  bool Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }
  void Clear() { entries_.clear(); }
  /// Echo lines at or above `level` to stderr (the app turns this on).
  /// Also appends every line to `path` (flushed per line, so a crash keeps the log); false
  /// when the file cannot be opened, or is a link or no regular file (never followed), with
  /// the reason in `why`.
  bool SetFile(const std::string& path, std::string* why = nullptr);
  void SetEcho(bool echo, LogLevel level = LogLevel::Info) {
    echo_ = echo;
    echoLevel_ = level;
  }

 private:
  std::vector<Entry> entries_;
  std::FILE* file_ = nullptr;
  bool echo_ = false;
  LogLevel echoLevel_ = LogLevel::Info;
};

}  // namespace Engine
