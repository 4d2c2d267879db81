/*
 * Adds one object to the world whose behaviour loads the clips and starts the looping music in
 * `Start`, then plays a kick for each press it finds in `Update`. `kicks_` holds null pointers
 * until `Start` has run.
 */
#include "app/demo_sounds.hpp"

#include <array>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/platform/input.hpp"

namespace App {

namespace {

class DemoSounds : public Engine::Behaviour {
 public:
  void Start() override {
    Engine::AudioService& audio = GetWorld().Get<Engine::AudioService>();
    const char* kicks[] = {"sounds/kick_1.wav", "sounds/kick_2.wav", "sounds/kick_3.wav"};
    for (size_t i = 0; i < kicks_.size(); ++i) kicks_[i] = audio.LoadClip(kicks[i]);
    Engine::AudioSource& music = GetGameObject().AddComponent<Engine::AudioSource>();
    music.outputAudioMixerGroup = {&GetWorld().Assets().Create<Engine::AudioMixer>("DemoMixer"),
                                   "Music"};
    music.clip = audio.LoadClip("sounds/music_menu.wav");
    music.loop = true;
    music.volume = 0.6f;
    music.Play();
  }
  void Update() override {
    for (const Engine::PointerEvent& p : GetWorld().Get<Engine::Input>().PointerEvents()) {
      // Other phases are skipped, so one press gives one kick however long it is held.
      if (p.phase != Engine::PointerEvent::Phase::Down) continue;
      // The counter runs on and its remainder picks the clip: the first four presses play kicks 1,
      // 2, 3 and 1.
      GetWorld().Get<Engine::AudioService>().PlayOneShot(kicks_[next_++ % kicks_.size()]);
    }
  }

 private:
  std::array<Engine::AudioClip*, 3> kicks_{};
  size_t next_ = 0;
};

}  // namespace

void AddDemoSounds(Engine::World& world) {
  world.CreateObject("DemoSounds").AddComponent<DemoSounds>();
}

}  // namespace App
