#include "engine/core/log.hpp"

#include <cstdio>

namespace Engine {

void LogSink::Write(LogLevel level, std::string text) {
  if (echo_ && level >= echoLevel_) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
  }
  // A runaway per-frame message must not eat the memory of a long session.
  constexpr size_t kMaxEntries = 100000;
  if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 2);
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
