#pragma once
#include <array>
#include <string>

#include "app/services.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace Engine {
class Button;
class GameObject;
class Image;
class Input;
class Text;
}  // namespace Engine

namespace App {

/// The pause menu any scene gets: Resume, Sound on/off, Music on/off and Quit on a panel over
/// the frozen game, plus a pause button in the HUD's top-right corner for touch screens, where
/// there is no Esc key. Built in code into the world after its scene loaded, on a canvas of
/// its own above every other.
///
/// While it is open the world runs no frames: the loop hands it each turn's input
/// (`HandlePausedInput`) and draws the world as it stands with the panel on top. Keys: Esc
/// resumes, Up/Down (or W/S) choose, Return or Space presses the chosen entry. No key quits on
/// its own: Quit must be chosen, then pressed.
class PauseMenu {
 public:
  /// What the player asked for this turn.
  enum class Request { None, Resume, Quit };
  enum Entry { kResume = 0, kSound, kMusic, kQuit, kEntryCount };

  /// Builds the panel (hidden) and the pause button in `world`, and reads the saved switches.
  explicit PauseMenu(Engine::World& world);

  bool IsOpen() const { return open_; }
  /// Shows the panel with Resume chosen.
  void Open();
  void Close();

  /// One paused turn: the keys and pointer events in the world's `Input` (the UI gets the
  /// pointers), then the per-frame input is cleared. Returns what was asked for.
  Request HandlePausedInput();
  /// The HUD pause button was tapped since the last call (during world frames).
  bool TakePauseTap();
  /// Shows the HUD pause button (phone-shaped touch screens) or hides it.
  void SetPauseButtonVisible(bool visible);
  bool PauseButtonVisible() const;

  /// The switches as the menu shows them: the world's, also when the HUD button changed them;
  /// toggling saves and applies them at once.
  SoundSettings Settings() const { return CurrentSoundSettings(world_); }
  void Toggle(Entry entry);
  /// The chosen entry (keyboard), and the label each entry shows now.
  Entry Chosen() const { return chosen_; }
  std::string Label(Entry entry) const;
  /// The button of an entry, for tests that tap it.
  Engine::Button* ButtonOf(Entry entry) const;

 private:
  void Build();
  void BuildPauseButton();
  void Press(Entry entry);
  void Refresh();

  Engine::World& world_;
  bool open_ = false;
  Entry chosen_ = kResume;
  Request request_ = Request::None;
  bool pauseTapped_ = false;
  Engine::Ref<Engine::GameObject> root_;
  Engine::Ref<Engine::GameObject> pauseButton_;
  std::array<Engine::Ref<Engine::Button>, kEntryCount> buttons_;
  std::array<Engine::Ref<Engine::Image>, kEntryCount> faces_;
  std::array<Engine::Ref<Engine::Text>, kEntryCount> labels_;
};

}  // namespace App
