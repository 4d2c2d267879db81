/*
 * Follows a run level by level and turns what it saw into a JSON report and a one-line summary.
 * AfterFrame compares the game state with inLevel_: entering play calls Begin, which appends an
 * entry, and leaving it calls End, which completes that same entry. In between, WatchCollectables
 * hooks pick-ups so that their handlers add to the shared counts_. Where the scene has a level
 * frame the numbers come from its level; otherwise they come from the game context, and what
 * cannot be known stays empty and is written as null.
 */
#include "app/level_report.hpp"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "game/collectables/collectable.hpp"
#include "game/collectables/collectable_coin.hpp"
#include "game/collectables/collectable_powerup.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"
#include "game/flow/section.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_health.hpp"

namespace App {

namespace {

constexpr int kWin = 2;
constexpr int kLose = 3;
/// Pick-ups spawn at kills and wait at least 0.4 s before they can arrive: a look every few
/// frames catches each before its `OnCollected`.
constexpr int kCollectableScanFrames = 6;

// Gives nothing when the manager, its context or an int under this id is missing, so a report can
// tell an unknown value from a real 0.
std::optional<int> ContextInt(const char* id) {
  GameManager* manager = GameManager::MyInstance();
  if (!manager || !manager->Context()) return std::nullopt;
  const auto value = manager->Context()->GetValue(id);
  if (const int* v = value.TryGet<int>()) return *v;
  return std::nullopt;
}

template <class T>
nlohmann::json OrNull(const std::optional<T>& v) {
  return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

/// Three hits take every hit point; any other loss is a fall off the track.
std::string LossCause(LevelFrame* frame) {
  // A missing player or health component also ends up as "fall", since hit points can then not be
  // read.
  PlayerController* player = frame ? frame->Player() : nullptr;
  PlayerHealth* health = player ? player->GetGameObject().GetComponent<PlayerHealth>() : nullptr;
  return health && health->Health() <= 0 ? "hits" : "fall";
}

}  // namespace

LevelTracker::LevelTracker() = default;

LevelFrame* LevelTracker::LevelFrameOf() const {
  // Looked up at each level start only: a scan of the whole scene every frame would cost more
  // than the game. Never through `Instance`, which would create one in a scene without.
  return frame_.Get();
}

void LevelTracker::Note(const std::string& note) {
  if (std::find(notes_.begin(), notes_.end(), note) == notes_.end()) notes_.push_back(note);
}

void LevelTracker::AfterFrame(Engine::World& world) {
  world.MakeCurrent();
  // The instance is tested first, so a scene without a manager counts as not in play.
  bool inGame = GameManager::MyInstance() && GameManager::CurrentStateEquals(GameManager::kInGame);
  if (!inLevel_ && inGame) {
    Begin(world);
  } else if (inLevel_ && !inGame) {
    if (GameManager::CurrentStateEquals(kWin))
      End(world, "win");
    else if (GameManager::CurrentStateEquals(kLose))
      End(world, "lose");
    else
      End(world, "unfinished");
  }
  // This also runs in the frame that began the level; the second look does no harm because
  // watched_ filters out pick-ups already hooked.
  if (inLevel_ && hasLevelFrame_ && world.Time().frameCount() % kCollectableScanFrames == 0)
    WatchCollectables(false);
}

void LevelTracker::Begin(Engine::World& world) {
  inLevel_ = true;
  startTime_ = world.Time().timeAsDouble();
  startFrame_ = world.Time().frameCount();
  // The counts are zeroed in place rather than replaced, because handlers added earlier hold this
  // same object.
  counts_->coins = counts_->powerUps = 0;
  frame_ = world.FindFirstActive<LevelFrame>();
  LevelEntry entry;
  // This is the raw context value; DemoStatus shows the same value plus one.
  entry.number = ContextInt("CurrentLevel").value_or(0);
  // Progress steps stand in for enemies here, and the level's own count replaces them below when
  // there is a level frame.
  entry.enemies = ContextInt("StepsInLevel");
  LevelFrame* frame = LevelFrameOf();
  // Settled once for the whole level: it also decides whether pick-ups are watched and where End
  // takes its numbers from.
  hasLevelFrame_ = frame && frame->CurrentLevel();
  if (hasLevelFrame_) {
    Level* level = frame->CurrentLevel();
    entry.tutorial = level->EndLevelWhenAllEnemiesKilled();
    std::vector<Section*> sections = level->GetGameObject().GetComponentsInChildren<Section>();
    entry.sections = static_cast<int>(sections.size());
    for (const Section* section : sections)
      entry.sectionTemplates.push_back(section->TemplateName());
    entry.enemies = level->EnemiesCount();
    // Kept for End, which works out kills as the difference: 8 enemies at the start and 3 left
    // give 5.
    startEnemies_ = level->EnemiesCount();
    // Must come after the counts are zeroed. Inactive pick-ups are included because the later
    // looks are meant for active ones.
    WatchCollectables(true);
  } else {
    Note(
        "the scene has no level frame: tutorial, sections, coins and power-ups are null, "
        "kills are the progress steps");
  }
  levels_.push_back(entry);
}

void LevelTracker::End(Engine::World& world, const std::string& result) {
  inLevel_ = false;
  endTime_ = world.Time().timeAsDouble();
  // The last entry is the one Begin appended: both callers check inLevel_ first, so the list is
  // not empty here.
  LevelEntry& entry = levels_.back();
  entry.result = result;
  entry.gameSeconds = world.Time().timeAsDouble() - startTime_;
  entry.frames = static_cast<int>(world.Time().frameCount() - startFrame_);
  LevelFrame* frame = LevelFrameOf();
  // The frame is checked again because it may have gone since the start. The steps then serve as
  // kills, and coins and power-ups stay null.
  if (hasLevelFrame_ && frame && frame->CurrentLevel()) {
    entry.kills = startEnemies_ - frame->CurrentLevel()->EnemiesCount();
    entry.coins = counts_->coins;
    entry.powerUps = counts_->powerUps;
  } else {
    entry.kills = ContextInt("StepIndex");
  }
  if (result == "lose") entry.lossCause = LossCause(frame);
  // Stars are earned by a win; a lost level shows none.
  entry.stars = result == "win" ? ContextInt("Stars") : std::optional<int>(0);
  // Levels closed as "unfinished" stay in the list but do not count as ended.
  if (result == "win" || result == "lose") ++ended_;
}

// Closes a level still in play with the caller's word as its result. Between levels it does
// nothing, so a second call changes no entry.
void LevelTracker::Abandon(Engine::World& world, const std::string& result) {
  if (inLevel_) End(world, result);
}

double LevelTracker::CurrentLevelSeconds(Engine::World& world) const {
  return inLevel_ ? world.Time().timeAsDouble() - startTime_ : 0;
}

// Measures from the last End, and gives 0 during a level and before the first one.
double LevelTracker::SecondsBetweenLevels(Engine::World& world) const {
  return inLevel_ || levels_.empty() ? 0 : world.Time().timeAsDouble() - endTime_;
}

void LevelTracker::WatchCollectables(bool inactiveToo) {
  LevelFrame* frame = LevelFrameOf();
  if (!frame || !frame->CurrentLevel()) return;
  // References whose pick-up is gone are dropped first, which keeps the list searched below short.
  std::erase_if(watched_, [](const Engine::Ref<Collectable>& ref) { return !ref; });
  const Level& level = *frame->CurrentLevel();
  // The whole tree once at the level's start; later only the active pick-ups from the world's
  // set (drops arrive active and wait before they can be collected).
  std::vector<Collectable*> found;
  if (inactiveToo) {
    found = level.GetGameObject().GetComponentsInChildren<Collectable>(true);
  } else {
    // FindAll covers the whole world, so pick-ups outside the current level's tree are left out.
    for (Collectable* c : level.GetWorld().FindAll<Collectable>())
      if (c->GetTransform().IsChildOf(level.GetTransform())) found.push_back(c);
  }
  for (Collectable* c : found) {
    Engine::Ref<Collectable> ref(c);
    // A second handler on the same pick-up would count it twice.
    if (std::find(watched_.begin(), watched_.end(), ref) != watched_.end()) continue;
    watched_.push_back(ref);
    bool coin = c->GetGameObject().GetComponent<CollectableCoin>() != nullptr;
    bool powerUp = c->GetGameObject().GetComponent<CollectablePowerup>() != nullptr;
    // The handler holds its own share of the counts instead of the tracker, so it stays valid if
    // the pick-up outlives the tracker.
    std::shared_ptr<Counts> counts = counts_;
    c->OnCollected.Add(Engine::Delegate<>::From([counts, coin, powerUp] {
      if (coin) ++counts->coins;
      if (powerUp) ++counts->powerUps;
    }));
  }
}

std::string LevelReportJson(const std::vector<LevelEntry>& levels,
                            const std::vector<std::string>& notes) {
  // nlohmann::json sorts object keys by name, so the file's order differs from the order written
  // here.
  nlohmann::json out;
  out["levels"] = nlohmann::json::array();
  for (const LevelEntry& e : levels) {
    out["levels"].push_back({
        {"number", e.number},
        {"kind", e.tutorial ? nlohmann::json(*e.tutorial ? "tutorial" : "ordinary")
                            : nlohmann::json(nullptr)},
        {"sections", OrNull(e.sections)},
        {"sectionTemplates", e.sectionTemplates},
        {"enemies", OrNull(e.enemies)},
        {"kills", OrNull(e.kills)},
        {"coins", OrNull(e.coins)},
        {"powerUps", OrNull(e.powerUps)},
        {"stars", OrNull(e.stars)},
        {"result", e.result},
        {"lossCause", e.lossCause.empty() ? nlohmann::json(nullptr) : nlohmann::json(e.lossCause)},
        {"gameSeconds", e.gameSeconds},
        {"frames", e.frames},
    });
  }
  out["notes"] = notes;
  return out.dump(2) + "\n";
}

bool WriteLevelReport(const std::string& path, const LevelTracker& tracker, std::string& error) {
  return Engine::WriteFileAtomically(path, LevelReportJson(tracker.Levels(), tracker.Notes()),
                                     error);
}

std::string LevelSummary(const std::vector<LevelEntry>& levels) {
  int wins = 0, losses = 0, stars = 0;
  double seconds = 0;
  for (const LevelEntry& e : levels) {
    // A comparison adds 1 or 0. Unfinished levels raise neither count, yet their game time still
    // goes into the sum.
    wins += e.result == "win";
    losses += e.result == "lose";
    stars += e.stars.value_or(0);
    seconds += e.gameSeconds;
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "levels: %d ended, %d won, %d lost, %d stars, %.1f s of game time", wins + losses,
                wins, losses, stars, seconds);
  return line;
}

}  // namespace App
