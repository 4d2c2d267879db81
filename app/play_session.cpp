/*
 * Wraps one run of the game from options to exit code. The constructor reads any replay and picks
 * the scene, Start readies the settings and the recorder and loads the content, PlayFrame sets a
 * world frame between input and level tracking, and Finish reports. Replayer, finger and bot act
 * on the world's Input before the frame, and the recorder captures it after finger or bot, so
 * their touches are stored like a player's. AfterFrame notes which limit stopped a headless run,
 * and Finish turns that into the exit code.
 */
#include "app/play_session.hpp"

#include <cstdio>
#include <filesystem>

#include "app/demo.hpp"
#include "app/services.hpp"
#include "app/state_hash.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_validation.hpp"
#include "engine/engine_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/settings_store.hpp"
#include "framework/framework_types.hpp"
#include "game/flow/game_manager.hpp"
#include "game/game_types.hpp"

namespace App {

namespace {

/// Headless runs without `--frames`, `--levels` or a replay stop here, as they always did.
constexpr int kDefaultHeadlessFrames = 600;

}  // namespace

std::string PlayScenePath(const Options& options, const std::string& recordedScene) {
  if (!options.scene.empty()) return options.scene;
  if (!recordedScene.empty()) return recordedScene;
  // With an error code the file check does not throw: a missing content folder just leads to the
  // demo scene.
  std::error_code ec;
  if (std::filesystem::is_regular_file(
          std::filesystem::path(ResolveContentDir(options)) / kGameScene, ec))
    return kGameScene;
  return kDemoScene;
}

void RegisterContentTypes() {
  Engine::RegisterEngineTypes();
  Orvessa::Internal::RegisterFrameworkTypes();
  RegisterGameTypes();
}

bool LoadPlayScene(Engine::World& world, const Options& options, const std::string& scene,
                   Engine::ContentReport& report) {
  RegisterContentTypes();
  // Templates are otherwise checked only when first built, mid-game: a broken section would
  // show up levels later, after the run had been reported as fine.
  Engine::ValidateSceneContent(ResolveContentDir(options), scene, report);
  if (!report.Ok()) return false;
  Engine::ContentLoader& loader = world.Get<Engine::ContentLoader>();
  loader.SetRoot(ResolveContentDir(options));
  // Loading adds to the same report, so a problem noted there fails the call even when LoadScene
  // itself returns true.
  return loader.LoadScene(scene, report) && report.Ok();
}

// A recording that cannot be read ends construction early with `error_` set, leaving the scene
// empty and no bot, so callers must check Ok before going on.
PlaySession::PlaySession(const Options& options) : options_(options) {
  std::string recordedScene;
  if (!options_.replayFile.empty()) {
    Recording recording;
    if (!ReadRecording(options_.replayFile, recording, error_)) return;
    // Copied out before the recording is moved into the replayer.
    recordedScene = recording.scene;
    replayer_ = std::make_unique<Replayer>(std::move(recording));
  }
  scene_ = PlayScenePath(options_, recordedScene);
  // Must follow the replayer's creation, since Seed returns the recording's seed only once
  // `replayer_` is set.
  if (options_.bot) bot_.emplace(options_.botSkill, Seed());
}

uint64_t PlaySession::Seed() const {
  return replayer_ ? replayer_->Source().seed : options_.seed;
}

bool PlaySession::Prepare(Engine::World& world) {
  Engine::SettingsStore& store = world.Get<Engine::SettingsStore>();
  // Only a recording needs it: it reads every content file.
  bool recording = !options_.recordFile.empty() && !prepared_;
  // Without a replay or a new recording the 0 is never looked at.
  uint64_t contentHash = replayer_ || recording ? ContentHash(ResolveContentDir(options_)) : 0;
  if (replayer_) {
    const Recording& source = replayer_->Source();
    if (source.contentHash != contentHash) {
      error_ = options_.replayFile + ": recorded with other content (content hash " +
               HexHash(source.contentHash) + ", this content has " + HexHash(contentHash) + ")";
      return false;
    }
    // Written on each call, so every world a replay starts begins at the recorded level. The
    // `--level` branch below runs only until `prepared_` is set, and a negative option leaves the
    // stored level alone.
    store.SetInt(GameManager::kCurrentLevelKey, source.startLevel);
  } else if (!prepared_ && options_.startLevel >= 0) {
    store.SetInt(GameManager::kCurrentLevelKey, options_.startLevel);
  }
  if (recording) {
    Recording header;
    header.seed = options_.seed;
    header.contentHash = contentHash;
    // Read back after the writes above, so the header holds the level the run really begins with:
    // without `--level` and with 4 in the store, it records 4.
    header.startLevel = store.GetInt(GameManager::kCurrentLevelKey, 0);
    header.scene = scene_;
    recorder_ = std::make_unique<Recorder>(std::move(header));
  }
  prepared_ = true;
  return true;
}

bool PlaySession::Start(Engine::World& world) {
  if (!Prepare(world)) return false;
  Engine::ContentReport report;
  if (!LoadPlayScene(world, options_, scene_, report)) {
    std::string problems = report.Text();
    // Callers print the error with their own newline, so the report's last one is dropped.
    if (!problems.empty() && problems.back() == '\n') problems.pop_back();
    error_ = scene_ + " has content errors:\n" + problems;
    return false;
  }
  return true;
}

// The world runs for the time BeforeFrame returns, which need not be `seconds`: a frame recorded
// at 0.021 s replays as 0.021 s even when PlayHeadless asks for 1/60 s.
bool PlaySession::PlayFrame(Engine::World& world, double seconds) {
  world.Frame(BeforeFrame(world, seconds));
  return AfterFrame(world);
}

// The frame that ends the run is counted too, and `goOn` is not asked after it. A limit of 0 runs
// nothing.
int PlaySession::PlayHeadless(Engine::World& world, int limit, const std::function<bool()>& goOn) {
  constexpr double kFrame = 1.0 / 60.0;
  int frames = 0;
  while (limit < 0 || frames < limit) {
    ++frames;
    if (!PlayFrame(world, kFrame) || (goOn && !goOn())) break;
  }
  return frames;
}

double PlaySession::BeforeFrame(Engine::World& world, double seconds) {
  // The first request for the game manager initialises it: make it at the same point of every
  // run, whether the bot looks at the game before the first frame or not.
  world.MakeCurrent();
  GameManager::MyInstance();
  Engine::Input& input = world.Get<Engine::Input>();
  // A replay leaves here, so finger, bot and recorder have no part in it. Done is tested first
  // because Apply reads the next frame without a bounds check.
  if (replayer_) return replayer_->Done() ? seconds : replayer_->Apply(input);
  if (finger_ || bot_) {
    // The bot (or the caller's finger) owns the finger: a mouse in the window must not fight it.
    input.ClearPointerEvents();
    if (finger_)
      finger_(world);
    else
      bot_->BeforeFrame(world);
  }
  // Comes after finger or bot has pushed its events, otherwise the recording would miss this
  // frame's touches.
  if (recorder_) recorder_->Capture(input, seconds);
  return seconds;
}

bool PlaySession::AfterFrame(Engine::World& world) {
  ++framesRun_;
  tracker_.AfterFrame(world);
  // Tested before the limits below, so a run that reaches its level count on the same frame as a
  // time limit ends as finished, not as a timeout.
  if (options_.levels > 0 && tracker_.Ended() >= options_.levels) return false;
  if (replayer_ && replayer_->Done()) return false;
  if (options_.headless && tracker_.CurrentLevelSeconds(world) > options_.levelTimeLimit) {
    tracker_.Abandon(world, "timeout");
    timedOut_ = true;
    return false;
  }
  if (options_.headless && tracker_.SecondsBetweenLevels(world) > options_.levelTimeLimit) {
    stuckBetweenLevels_ = true;
    return false;
  }
  // The body is put back to rest, but a level built on broken numbers may never end.
  const Engine::PhysicsWorld* physics = world.Find<Engine::PhysicsWorld>();
  // A world without a physics world skips this check. An empty name means every body is finite.
  if (options_.headless && physics && !physics->FirstNonFiniteBody().empty()) {
    tracker_.Abandon(world, "broken physics");
    nonFiniteBody_ = physics->FirstNonFiniteBody();
    return false;
  }
  return true;
}

// The whole tracker is replaced, so levels already ended are forgotten as well and no longer count
// towards `--levels`.
void PlaySession::Restart() {
  tracker_ = LevelTracker();
}

// The first rule that applies wins. With `--frames 100` a replay of 500 frames stops after 100,
// and Finish then reports it as stopped early; `--frames 0` runs none. The default of 600 frames
// is 10 s at 1/60 s each.
int PlaySession::HeadlessFrameLimit() const {
  if (options_.frames >= 0) return options_.frames;
  if (replayer_) return static_cast<int>(replayer_->Source().frames.size());
  if (options_.levels > 0) return -1;
  return kDefaultHeadlessFrames;
}

int PlaySession::Finish(Engine::World& world) {
  int code = 0;
  // Closes the tracker's run before the summary and the report below read its levels.
  tracker_.Abandon(world, "unfinished");
  // Taken once, so the printed hash, the one saved in the recording and the one compared with the
  // replay are the same value.
  uint64_t hash = StateHash(world);
  std::printf("state hash: %s\n", HexHash(hash).c_str());
  if (timedOut_) {
    std::fprintf(stderr, "tumblekick: level %d did not end within %.0f s of game time\n",
                 tracker_.Levels().back().number, options_.levelTimeLimit);
    // A failure sets the code but does not return: a run that timed out still writes its recording
    // and report.
    code = 1;
  }
  if (stuckBetweenLevels_) {
    std::fprintf(stderr,
                 "tumblekick: no level started within %.0f s of game time after level %d ended "
                 "(%s)\n",
                 options_.levelTimeLimit, tracker_.Levels().back().number,
                 bot_ ? "the bot found no button on the end screen that leads on"
                      : "without --bot nothing presses the end screen's buttons");
    code = 1;
  }
  if (!nonFiniteBody_.empty()) {
    std::fprintf(stderr,
                 "tumblekick: the body %s went non-finite (position or velocity); the run stops\n",
                 nonFiniteBody_.c_str());
    code = 1;
  }
  if (options_.levels > 0 || !options_.reportFile.empty() || bot_)
    std::printf("%s\n", LevelSummary(tracker_.Levels()).c_str());
  if (recorder_) {
    // Result gives a reference, so the final hash lands in the recorder's own recording just
    // before it is written.
    Recording& recording = recorder_->Result();
    recording.finalStateHash = hash;
    std::string error;
    if (WriteRecording(options_.recordFile, recording, error)) {
      std::printf("recorded %zu frames to %s\n", recording.frames.size(),
                  options_.recordFile.c_str());
    } else {
      std::fprintf(stderr, "tumblekick: %s\n", error.c_str());
      code = 1;
    }
  }
  if (replayer_) {
    const Recording& source = replayer_->Source();
    // The recorded hash belongs to the state after the last frame, so a replay cut short is not
    // compared and does not change the exit code.
    if (!replayer_->Done()) {
      std::printf("replay stopped after %zu of %zu frames\n", replayer_->FramesPlayed(),
                  source.frames.size());
    } else if (source.finalStateHash && *source.finalStateHash != hash) {
      std::fprintf(stderr,
                   "tumblekick: the replay differs from the recording (recorded state hash %s)\n",
                   HexHash(*source.finalStateHash).c_str());
      code = 1;
    } else {
      std::printf("replay matches the recording\n");
    }
  }
  if (!options_.reportFile.empty()) {
    std::string error;
    if (WriteLevelReport(options_.reportFile, tracker_, error)) {
      std::printf("wrote %s (%zu levels)\n", options_.reportFile.c_str(), tracker_.Levels().size());
    } else {
      std::fprintf(stderr, "tumblekick: %s\n", error.c_str());
      code = 1;
    }
  }
  std::fflush(stdout);
  return code;
}

int RunHeadlessPlay(const Options& options) {
  PlaySession session(options);
  if (!session.Ok()) {
    std::fprintf(stderr, "tumblekick: %s\n", session.Error().c_str());
    return 1;
  }
  // Built only after the session, because the seed may come from the recording.
  Engine::World world(session.Seed());
  // No sound device: the null backend keeps every sound's state as if it played.
  ConfigureServices(world, options);
  if (!session.Start(world)) {
    std::fprintf(stderr, "tumblekick: %s\n", session.Error().c_str());
    return 1;
  }
  if (session.IsReplaying())
    std::printf("replaying %s: seed %llu\n", options.replayFile.c_str(),
                static_cast<unsigned long long>(session.Seed()));
  int frames = session.PlayHeadless(world, session.HeadlessFrameLimit());
  std::printf("ran %d frames, %.2f s of game time, %zu objects left\n", frames, world.Time().time(),
              world.ObjectCount());
  std::printf("%s\n", DemoStatus(world).c_str());
  return session.Finish(world);
}

}  // namespace App
