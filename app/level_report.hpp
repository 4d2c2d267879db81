#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

class Collectable;
class LevelFrame;

namespace App {

/// One level as it was played. Values the scene cannot tell (the demo has no level frame,
/// sections or pick-ups) are none and go out as null.
struct LevelEntry {
  int number = 0;  ///< The stored, 0-based level number.
  std::optional<bool> tutorial;
  std::optional<int> sections;
  /// The template of each section in track order; empty when the scene has no level frame.
  std::vector<std::string> sectionTemplates;
  std::optional<int> enemies;
  std::optional<int> kills;
  std::optional<int> coins;
  std::optional<int> powerUps;
  std::optional<int> stars;
  std::string
      result;  ///< "win", "lose", "timeout" (stopped by the level time limit) or "unfinished".
  /// What lost it: "hits" (the last hit point gone) or "fall"; empty unless the result is
  /// "lose".
  std::string lossCause;
  double gameSeconds = 0;
  int frames = 0;
};

/// Watches a running game from outside, frame by frame, and writes down each level: it reads
/// the game state, the context and the level frame through their public headers and counts
/// pick-ups through their `OnCollected` signals. It changes nothing in the game.
class LevelTracker {
 public:
  LevelTracker();
  /// Call after every frame.
  void AfterFrame(Engine::World& world);
  /// Ends the level being played with `result` (a time limit, the end of the run).
  void Abandon(Engine::World& world, const std::string& result);
  const std::vector<LevelEntry>& Levels() const { return levels_; }
  /// Levels that ended in a win or a loss.
  int Ended() const { return ended_; }
  bool InLevel() const { return inLevel_; }
  /// Game seconds the current level has run; 0 between levels.
  double CurrentLevelSeconds(Engine::World& world) const;
  /// Game seconds since the last level ended while no level runs (a win or lose screen with
  /// no way on); 0 in a level and before the first.
  double SecondsBetweenLevels(Engine::World& world) const;
  /// Why some values are null, for the report; empty when every value is known.
  const std::vector<std::string>& Notes() const { return notes_; }

 private:
  struct Counts {
    int coins = 0;
    int powerUps = 0;
  };
  void Begin(Engine::World& world);
  void End(Engine::World& world, const std::string& result);
  void Note(const std::string& note);
  void WatchCollectables(bool inactiveToo);
  LevelFrame* LevelFrameOf() const;

  std::vector<LevelEntry> levels_;
  std::vector<std::string> notes_;
  std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
  std::vector<Engine::Ref<Collectable>> watched_;
  Engine::Ref<LevelFrame> frame_;
  bool inLevel_ = false;
  bool hasLevelFrame_ = false;
  int ended_ = 0;
  double startTime_ = 0;
  double endTime_ = 0;
  int64_t startFrame_ = 0;
  int startEnemies_ = 0;
};

/// The report file: {"levels": [...], "notes": [...]} with one object per level.
std::string LevelReportJson(const std::vector<LevelEntry>& levels,
                            const std::vector<std::string>& notes);
/// False (and `error` set) when the file cannot be written.
bool WriteLevelReport(const std::string& path, const LevelTracker& tracker, std::string& error);
/// One line: levels ended, wins, losses, stars and game time.
std::string LevelSummary(const std::vector<LevelEntry>& levels);

}  // namespace App
