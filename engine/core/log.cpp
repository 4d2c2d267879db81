#include "engine/core/log.hpp"

#include <cstdio>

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

bool LogSink::SetFile(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "a");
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
