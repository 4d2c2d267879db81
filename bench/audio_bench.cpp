#include <benchmark/benchmark.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"

namespace {

// A frame with N audio sources playing through a mixer group, plus a full set of effects;
// N = 0 is the same frame with no sound (the baseline to compare with).
void Audio_FrameWithVoices(benchmark::State& state) {
  Engine::World world;
  auto& mixer = world.Assets().Create<Engine::AudioMixer>("Mixer");
  Engine::PcmData pcm;
  pcm.samples.assign(22050 * 60, 1000);
  auto& clip = static_cast<Engine::AudioClip&>(world.Assets().Add(Engine::AudioClip::FromPcm(pcm)));
  int sources = static_cast<int>(state.range(0));
  for (int i = 0; i < sources; ++i) {
    Engine::GameObject& go = world.CreateObject("Speaker");
    go.SetActive(false);
    auto& s = go.AddComponent<Engine::AudioSource>();
    s.clip = &clip;
    s.loop = true;
    s.outputAudioMixerGroup = {&mixer, "Music"};
    go.SetActive(true);
  }
  if (sources > 0)
    for (int i = 0; i < Engine::AudioBackend::kOneShotChannels; ++i)
      world.Get<Engine::AudioService>().PlayOneShot(&clip, 0.5f, &mixer, "Sfx");
  world.Frame();
  float db = 0;
  for (auto _ : state) {
    mixer.SetFloat("MusicVol", db = db > -40 ? db - 0.1f : 0);  // gains change every frame
    world.Frame();
  }
}
BENCHMARK(Audio_FrameWithVoices)
    ->Name("Audio/FrameWithVoices")
    ->Arg(0)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
