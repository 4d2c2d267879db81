#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/frame_stats.hpp"
#include "app/options.hpp"
#include "app/pause_menu.hpp"
#include "app/play_session.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/frame_pacer.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/render_system.hpp"

namespace App {

/// The windowed game loop, one `Step` per turn: events, then (unless paused) one world frame,
/// drawing, an optional screenshot, the swap and the frame cap.
///
/// Esc, the HUD pause button, losing focus and minimising all pause: the world gets no frames,
/// the sound is held and the pause menu shows over the frozen picture until the player picks
/// Resume (or presses Esc again) in a focused window. The first frame after that gets one
/// short step, not the time spent away. Only the menu's Quit or the window's close button end
/// the loop. A run of a set length (`--frames`) has nobody to press Resume: losing focus only
/// holds it until the window is back.
class WindowLoop {
 public:
  explicit WindowLoop(const Options& options);
  ~WindowLoop();

  /// Opens the window, the sound device (silent if none) and the demo scene.
  bool Open(std::string& error);
  /// One turn; false once the loop is over (quit, or the `--frames` count reached).
  bool Step();
  /// Steps until over; returns the process exit code.
  int Run();
  /// After the last step (`failed`: a frame's own exit code, 0 if none): prints the run's
  /// summary and returns the process exit code.
  int Finish(int failed);
  /// Opens the pause menu unless it is open (the browser's page was hidden).
  void Pause();

  Engine::World& World() { return *world_; }
  Engine::Window& Window() { return *window_; }
  /// World frames run so far.
  int FramesRun() const { return framesRun_; }
  bool Paused() const { return paused_; }
  PauseMenu& Menu() { return *menu_; }
  /// How long a paused turn waits for an event, in milliseconds.
  void SetPausedWait(int ms) { pausedWaitMs_ = ms; }
  /// False after a screenshot could not be written.
  bool Ok() const { return ok_; }
  /// Draws the world as it stands once more and writes that frame to `path` as a PNG (the
  /// next turn draws over it). False when the file cannot be written.
  bool SaveScreenshot(const std::string& path);
  /// F5: reloads the content folder and starts the current level again in a fresh world;
  /// content with errors keeps the running game and shows the report over it. True when
  /// the world was replaced (or the loop had to end), false when the old one runs on.
  bool ReloadContent();
  /// The bot, recording, replay and level report around the frames.
  PlaySession& Session() { return *session_; }
  /// What each world frame cost so far (printed at exit with `--frame-stats`).
  const FrameStats& Stats() const { return frameStats_; }

 private:
  void RunFrame();
  /// A paused turn: the menu's input, then the frozen picture with the menu on top.
  void PausedTurn(bool away);
  void OpenMenu();
  bool MakeWorld(std::string& error);
  void SetPaused(bool paused);
  void PrintStartLine();
  /// Phone-shaped (portrait) and touch: the HUD pause button shows.
  bool PhoneShaped() const;
  void WriteScreenshot(int width, int height);

  Options options_;
  int targetFrames_ = -1;
  std::unique_ptr<Engine::Window> window_;
  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<PauseMenu> menu_;
  std::optional<Engine::FramePacer> pacer_;
  Engine::RenderSystem renderer_;
  std::unique_ptr<PlaySession> session_;
  FrameStats frameStats_;
  int framesRun_ = 0;
  bool paused_ = false;
  bool done_ = false;
  bool ok_ = true;
  int pausedWaitMs_ = 100;
};

/// The frame count a windowed run stops after: `--frames`, 1 for a screenshot without it,
/// or -1 (until quit). An explicit 0 with a screenshot is an error (nullopt).
std::optional<int> WindowedFrameTarget(const Options& options);

#ifdef __EMSCRIPTEN__
/// The window loop driven by the browser, one turn per animation frame; returns at once.
int RunInBrowser(const Options& options);
#endif

}  // namespace App
