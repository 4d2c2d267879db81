#pragma once
#include <string>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

/// The HUD's sound button: one press silences everything (sound and music), the next brings
/// both back. It shows the world's audio switches each frame, so a change made in the pause
/// menu shows here too.
class SoundToggle : public Engine::Behaviour {
 public:
  static void RegisterType();
  /// The button's label and face (editor, optional).
  Engine::Ref<Engine::Text> label;
  Engine::Ref<Engine::Image> face;
  /// Label and face while something can be heard (a press mutes), and while all is off.
  std::string muteText = "MUTE";
  std::string unmuteText = "SOUND";
  Engine::Color audibleColor{0.118f, 0.165f, 0.290f, 0.8f};
  Engine::Color mutedColor{1.0f, 0.541f, 0.239f, 0.8f};

  /// All off when anything is on, else all on; saved for the next start. Bindable.
  void Toggle();
  /// Whether sound or music is on now.
  bool Audible() const;

 protected:
  void Start() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  void Refresh();
};
