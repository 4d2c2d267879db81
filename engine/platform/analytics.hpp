#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace Engine {

/// Status numbers of a progression event, as the publisher's layer numbers them.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
const char* ToString(ProgressionStatus status);

struct ProgressionEvent {
  ProgressionStatus status = ProgressionStatus::Undefined;
  std::string progression;
  int score = 0;
  int64_t frame = 0;
};

/// The analytics layer: records progression events in memory and, when given a log file,
/// appends each as one JSON line, flushed at once. Returns at once; never fails the game.
class Analytics final : public WorldService {
 public:
  explicit Analytics(World& world) : world_(world) {}

  void TrackProgressionEvent(ProgressionStatus status, const std::string& progression, int score);
  /// The latest events (at most `kMaxEventsInMemory`: older ones go, half at a time).
  const std::vector<ProgressionEvent>& Events() const { return events_; }
  static constexpr size_t kMaxEventsInMemory = 10000;
  /// Appends from now on to `path` (created if missing); false, with a warning, if it cannot.
  bool SetLogFile(const std::filesystem::path& path);

 private:
  World& world_;
  std::vector<ProgressionEvent> events_;
  std::ofstream log_;
  std::filesystem::path logPath_;
};

}  // namespace Engine
