#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/bot.hpp"
#include "app/level_report.hpp"
#include "app/options.hpp"
#include "app/recorder.hpp"
#include "engine/content/content_report.hpp"
#include "engine/core/world.hpp"

namespace App {

/// The scene a run plays: `--scene`, else the one a replay was recorded on, else the game
/// scene when the content has one, else the demo.
std::string PlayScenePath(const Options& options, const std::string& recordedScene = {});
/// Registers every type content can name: the engine's, the framework's and the game's, in
/// that order. Safe to call again.
void RegisterContentTypes();
/// The one way a scene is loaded: registers every content type (once), checks `scene` and
/// every template it reaches as `--validate` does, then points the loader at the content
/// folder and loads `scene`. False (nothing loaded when the check failed) when the report
/// holds any problem; each names its file and field.
bool LoadPlayScene(Engine::World& world, const Options& options, const std::string& scene,
                   Engine::ContentReport& report);

/// What wraps a run of the game, windowed or headless: the start level, the bot, recording
/// and replay, the level tracker and its report, and the state hash at the end. It owns the
/// play loop: every run, the balance's tries and the tests' runs go through `PlayFrame`.
class PlaySession {
 public:
  explicit PlaySession(const Options& options);

  /// False when the session cannot run (an unreadable or refused recording); see `Error`.
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  /// The world's seed: the recording's when replaying.
  uint64_t Seed() const;
  /// The scene to load.
  const std::string& Scene() const { return scene_; }
  bool IsReplaying() const { return replayer_ != nullptr; }
  bool IsRecording() const { return recorder_ != nullptr; }

  /// After the world's services are set up: refuses a replay of other content, writes the
  /// start level into the settings store (`--level` on the first world only, or the recorded
  /// one), starts the recording and loads the scene. False with `Error` set (for content
  /// errors, the scene's report).
  bool Start(Engine::World& world);
  /// One frame: this frame's input (the bot's finger, or the recorded frame, recorded when
  /// recording), the world's frame of `seconds`, then the level tracking. False once the run
  /// is over (levels played, replay done, time limit, a body gone non-finite).
  bool PlayFrame(Engine::World& world, double seconds);
  /// Frames of 1/60 s until the run is over, `limit` frames ran (-1: no limit) or `goOn`,
  /// asked after each frame, says stop; the frames run.
  int PlayHeadless(Engine::World& world, int limit, const std::function<bool()>& goOn = {});
  /// From the next frame on, `finger` pushes each frame's pointer events in the bot's place
  /// (a test's scripted finger); an empty one gives the finger back to the bot, if any.
  void SetFinger(std::function<void(Engine::World&)> finger) { finger_ = std::move(finger); }
  /// Forgets the level in progress (the content was reloaded and the level starts again).
  void Restart();
  /// Prints the state hash and the summary, writes the recording and the report; returns
  /// the exit code (1 when a file could not be written, a replay differed, a level timed out
  /// or a body went non-finite).
  int Finish(Engine::World& world);

  /// Headless: how many frames to run at most (-1: until the session ends).
  int HeadlessFrameLimit() const;
  const LevelTracker& Tracker() const { return tracker_; }

 private:
  /// `Start` up to the scene: the replay check, the start level, the recording.
  bool Prepare(Engine::World& world);
  /// Puts this frame's input in place and records it; the frame time to run with.
  double BeforeFrame(Engine::World& world, double seconds);
  /// Follows the levels; false once the run is over.
  bool AfterFrame(Engine::World& world);

  Options options_;
  std::string error_;
  std::string scene_;
  std::unique_ptr<Replayer> replayer_;
  std::unique_ptr<Recorder> recorder_;
  std::optional<Bot> bot_;
  std::function<void(Engine::World&)> finger_;
  LevelTracker tracker_;
  bool prepared_ = false;
  bool timedOut_ = false;
  bool stuckBetweenLevels_ = false;
  /// The body that went non-finite in a headless run; empty while none did.
  std::string nonFiniteBody_;
  int framesRun_ = 0;
};

/// `--headless`: the game without a window, driven by the session; returns the exit code.
int RunHeadlessPlay(const Options& options);

}  // namespace App
