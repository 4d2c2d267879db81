/*
 * Builds the two things the audio tests need most: a generated clip and a ready source. Tone
 * computes a sine wave and hands it to the world's assets, which own it, so the returned reference
 * is good only while the world keeps it. MakeSource fills in a source while its object is
 * inactive.
 */
#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace AudioTest {

/// A sine tone of `seconds` at `frequency` Hz, owned by the world's asset store.
inline Engine::AudioClip& Tone(Engine::World& world, float seconds, float amplitude = 0.5f,
                               int rate = 22050, float hz = 440) {
  Engine::PcmData pcm;
  // In PcmData the frequency is the sample rate; the pitch is the separate argument hz.
  pcm.frequency = rate;
  // Rate times duration gives the sample count, so 0.5 s at 22050 makes 11025 samples.
  pcm.samples.resize(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    pcm.samples[i] = static_cast<int16_t>(
        amplitude * 32767.0f *
        std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate)));
  auto& asset = world.Assets().Add(Engine::AudioClip::FromPcm(std::move(pcm)));
  return static_cast<Engine::AudioClip&>(asset);
}

/// A source set up before it wakes (play on awake reads the fields at enable).
inline Engine::AudioSource& MakeSource(Engine::World& world, Engine::AudioClip* clip,
                                       bool playOnAwake = false, bool loop = false,
                                       Engine::AudioMixer* mixer = nullptr,
                                       const char* group = "Master") {
  Engine::GameObject& go = world.CreateObject("Speaker");
  // Adding the component to an active object would enable it before its clip and flags were set.
  go.SetActive(false);
  auto& source = go.AddComponent<Engine::AudioSource>();
  source.clip = clip;
  source.playOnAwake = playOnAwake;
  source.loop = loop;
  source.outputAudioMixerGroup = {mixer, group};
  go.SetActive(true);
  return source;
}

}  // namespace AudioTest
