/*
 * Keeps progression events in memory and mirrors them to an optional log file as JSON lines.
 * Memory comes first, so an event is recorded whatever happens to the file. SetLogFile picks the
 * file, and events are appended while it stays open.
 */
#include "engine/platform/analytics.hpp"

#include <nlohmann/json.hpp>

namespace Engine {

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
    case ProgressionStatus::Undefined:
      break;
  }
  return "Undefined";
}

bool Analytics::SetLogFile(const std::filesystem::path& path) {
  log_.close();
  log_.clear();
  logPath_ = path;
  std::error_code ec;
  // The error in ec goes unread: a folder that could not be made shows as the failed open below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  log_.open(path, std::ios::app);
  if (!log_) {
    world_.Log().Warning("analytics log " + path.string() +
                         " cannot be opened; events stay in memory");
    return false;
  }
  return true;
}

void Analytics::TrackProgressionEvent(ProgressionStatus status, const std::string& progression,
                                      int score) {
  ProgressionEvent e{status, progression, score, world_.Time().frameCount()};
  // A session of thousands of levels must not grow without end: the file keeps them all.
  if (events_.size() >= kMaxEventsInMemory)
    events_.erase(events_.begin(), events_.begin() + kMaxEventsInMemory / 2);
  // With 10000 events stored, the oldest 5000 have just gone and this one becomes number 5001.
  events_.push_back(e);
  if (!log_.is_open()) return;
  nlohmann::ordered_json line{{"status", ToString(status)},
                              {"progression", progression},
                              {"score", score},
                              {"frame", e.frame}};
  log_ << line.dump() << '\n';
  log_.flush();
  if (!log_) {
    world_.Log().Warning("analytics log " + logPath_.string() + " stopped accepting writes");
    // Once closed, the log is skipped by the is_open test above, so the warning is not repeated
    // for each later event.
    log_.close();
  }
}

}  // namespace Engine
