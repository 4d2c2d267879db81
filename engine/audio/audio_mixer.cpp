/*
 * Turns decibel volumes on named groups into linear gain. Groups refer to their parents by name,
 * so each walk up the tree looks every parent up again in the group list. An exposed parameter
 * holds no value of its own: setting or reading one goes straight to the volume of the group it
 * names. Content may describe a broken tree, so the walks are bounded and tolerate missing names,
 * while validation reports the faults.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/registration.hpp"

namespace Engine {

namespace {
// Deeper than any sane mixer; stops a parent cycle in content from hanging a frame.
constexpr int kMaxDepth = 16;
}  // namespace

AudioMixer::AudioMixer()
    : groups_{{"Master", "", 0}, {"Music", "Master", 0}, {"Sfx", "Master", 0}},
      parameters_{{"MasterVol", "Master"}, {"MusicVol", "Music"}, {"SfxVol", "Sfx"}} {}

float AudioMixer::DecibelsToGain(float decibels) {
  // Written as a negated comparison so NaN also lands here and becomes silence.
  if (!(decibels > kMinDecibels)) return 0.0f;
  // For example -6 dB gives about 0.501, 0 dB gives 1, and 40 dB is capped at 20 dB, which gives
  // 10.
  return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

// The first match wins when names repeat. The pointer points into the vector, so it is good only
// while the group list is unchanged.
const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const AudioMixerGroup& g : groups_)
    if (g.name == name) return &g;
  return nullptr;
}

AudioMixerGroup* AudioMixer::FindGroupMutable(std::string_view name) {
  return const_cast<AudioMixerGroup*>(FindGroup(name));
}

const AudioMixerGroup* AudioMixer::Root() const {
  for (const AudioMixerGroup& g : groups_)
    if (g.parent.empty()) return &g;
  // When every group names a parent, the first one stands in as root; null is left for a mixer
  // with no groups.
  return groups_.empty() ? nullptr : &groups_.front();
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  // std::clamp would pass NaN through to the stored volume, so it has to be refused first.
  if (!std::isfinite(decibels)) return false;
  for (const AudioMixerParameter& p : parameters_) {
    if (p.name != name) continue;
    AudioMixerGroup* group = FindGroupMutable(p.group);
    if (!group) return false;
    group->volume = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    return true;
  }
  return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  for (const AudioMixerParameter& p : parameters_) {
    if (p.name != name) continue;
    const AudioMixerGroup* group = FindGroup(p.group);
    if (!group) return false;
    decibels = group->volume;
    return true;
  }
  return false;
}

float AudioMixer::GroupGain(std::string_view name) const {
  const AudioMixerGroup* group = FindGroup(name);
  // With no groups at all this stays null and the gain remains 1.
  if (!group) group = Root();
  float gain = 1.0f;
  for (int depth = 0; group && depth < kMaxDepth; ++depth) {
    // Gains multiply where decibels would add: "Music" at -6 under "Master" at -6 gives 0.501 ×
    // 0.501, about 0.251, the same as -12 dB.
    gain *= DecibelsToGain(group->volume);
    if (group->parent.empty()) break;
    // An unknown parent yields null, which ends the loop with the gain gathered so far.
    group = FindGroup(group->parent);
  }
  return gain;
}

bool AudioMixer::IsUnder(std::string_view name, std::string_view ancestor) const {
  // Unlike GroupGain, an unknown name does not fall back to the root; it is under nothing.
  const AudioMixerGroup* group = FindGroup(name);
  for (int depth = 0; group && depth < kMaxDepth; ++depth) {
    if (group->name == ancestor) return true;
    if (group->parent.empty()) break;
    group = FindGroup(group->parent);
  }
  return false;
}

std::vector<std::string> AudioMixer::Problems() const {
  std::vector<std::string> out;
  std::set<std::string> names;
  int roots = 0;
  for (const AudioMixerGroup& g : groups_) {
    if (g.name.empty())
      out.push_back("a group has no name");
    else if (!names.insert(g.name).second)
      out.push_back("group \"" + g.name + "\" is declared twice");
    if (g.parent.empty()) ++roots;
    if (g.volume < kMinDecibels || g.volume > kMaxDecibels)
      out.push_back("group \"" + g.name + "\" volume " + std::to_string(g.volume) +
                    " dB is outside -80..20");
  }
  if (roots != 1)
    out.push_back("the mixer needs exactly one group without a parent, has " +
                  std::to_string(roots));
  for (const AudioMixerGroup& g : groups_) {
    if (!g.parent.empty() && !FindGroup(g.parent))
      out.push_back("group \"" + g.name + "\" has unknown parent \"" + g.parent + "\"");
    const AudioMixerGroup* at = &g;
    int depth = 0;
    while (at && !at->parent.empty() && depth++ < kMaxDepth) at = FindGroup(at->parent);
    // A chain of 15 parent links ends at depth 15 and passes. A cycle, or a chain of 16 links,
    // reaches 16, which is also where GroupGain stops multiplying.
    if (depth >= kMaxDepth) out.push_back("group \"" + g.name + "\" is in a parent cycle");
  }
  std::set<std::string> params;
  for (const AudioMixerParameter& p : parameters_) {
    if (!params.insert(p.name).second)
      out.push_back("parameter \"" + p.name + "\" is exposed twice");
    if (!FindGroup(p.group))
      out.push_back("parameter \"" + p.name + "\" names unknown group \"" + p.group + "\"");
  }
  return out;
}

void AudioMixerGroup::RegisterType() {
  Register<AudioMixerGroup>::Struct()
      .TK_FIELD(&AudioMixerGroup::name)
      .TK_FIELD(&AudioMixerGroup::parent)
      .TK_FIELD(&AudioMixerGroup::volume);
}

void AudioMixerParameter::RegisterType() {
  Register<AudioMixerParameter>::Struct()
      .TK_FIELD(&AudioMixerParameter::name)
      .TK_FIELD(&AudioMixerParameter::group);
}

void AudioMixer::RegisterType() {
  Register<AudioMixer>::Asset()
      .Field("groups", &AudioMixer::groups_)
      .Field("exposedParameters", &AudioMixer::parameters_)
      .Validate([](const AudioMixer& mixer, const Validation& v) {
        for (const std::string& problem : mixer.Problems()) v.Error("groups", problem);
      });
}

}  // namespace Engine
