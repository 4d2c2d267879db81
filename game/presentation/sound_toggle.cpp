/*
 * Drives one button from two switches: a press sets both to the same value through
 * `ChangeSoundSettings`, and the label and face are then derived again from the audio service,
 * with no on/off state kept here.
 */
#include "game/presentation/sound_toggle.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/world.hpp"
#include "game/presentation/sound_settings.hpp"

bool SoundToggle::Audible() const {
  SoundSettings now = CurrentSoundSettings(GetWorld());
  return now.sound || now.music;
}

void SoundToggle::Toggle() {
  // With music alone on, a press turns both off and the next turns both on: the mix is not
  // restored.
  bool on = !Audible();
  ChangeSoundSettings(GetWorld(), {on, on});
  Refresh();
}

void SoundToggle::Refresh() {
  bool audible = Audible();
  if (Engine::Text* text = label.Get()) text->text = audible ? muteText : unmuteText;
  if (Engine::Image* image = face.Get()) image->color = audible ? audibleColor : mutedColor;
}

void SoundToggle::RegisterType() {
  Engine::Register<SoundToggle>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&SoundToggle::label)
      .TK_FIELD(&SoundToggle::face)
      .TK_FIELD(&SoundToggle::muteText)
      .TK_FIELD(&SoundToggle::unmuteText)
      .TK_FIELD(&SoundToggle::audibleColor)
      .TK_FIELD(&SoundToggle::mutedColor)
      .Method("Toggle", &SoundToggle::Toggle);
}
