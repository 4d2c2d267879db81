/*
 * Plays named clips on an object tree, one at a time, and calls the clips' events. BuildStates
 * turns the configured entries into AnimationState objects, Play marks one of them as playing, and
 * Tick advances it through Step, which adds its pose and collects the events passed. Tick applies
 * the pose before it sends any event, so receivers see the object already posed. Enabling
 * registers the component with the AnimationSystem; disabling removes it and stops playback.
 */
#include "engine/animation/animation.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_events.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace Engine {

// The path is cut after the last slash and then at the first dot, so "ui/open.anim.json" gives
// "open".
std::string ClipDisplayName(const AnimationClip& clip) {
  if (!clip.Name().empty()) return clip.Name();
  const std::string& path = clip.Path();
  size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  return file.substr(0, file.find('.'));
}

float AnimationState::Length() const {
  return clip_->Length();
}

// A non-finite time becomes 0. Setting fresh_ makes the next Step count an event lying exactly at
// this time.
void AnimationState::SetTime(float seconds) {
  time_ = IsFinite(seconds) ? seconds : 0.0f;
  fresh_ = true;
}

float AnimationState::NormalizedTime() const {
  float length = Length();
  return length > 0 ? static_cast<float>(time_ / length) : 0.0f;
}

void AnimationState::SetNormalizedTime(float normalized) {
  SetTime(normalized * Length());
}

// The first clip to take a name keeps it: a later call with that name returns the existing state
// and leaves its speed alone. States are held by unique_ptr, so pointers handed out stay valid
// when the vector grows.
AnimationState* Animation::Make(const AnimationClip& c, std::string name, float speed) {
  if (name.empty()) name = ClipDisplayName(c);
  for (const auto& s : states_) {
    if (s->name_ != name) continue;
    if (s->clip_ != &c)
      GetWorld().Log().Warning("Animation on " + GetTransform().Path() +
                               ": a second clip named \"" + name + "\" is ignored");
    return s.get();
  }
  auto state = std::make_unique<AnimationState>();
  state->name_ = std::move(name);
  state->clip_ = &c;
  state->speed = speed;
  state->configuredSpeed_ = speed;
  states_.push_back(std::move(state));
  return states_.back().get();
}

// A rescan happens when the size of clips or the default clip pointer has changed. It only adds
// states; Make finds the earlier ones by name, so their time and playback survive.
void Animation::BuildStates() {
  // Clips set in code after the component woke join here, at the next use.
  if (built_ && syncedCount_ == clips.size() && syncedDefault_ == clip) return;
  if (!built_) pose_.Reset(&GetGameObject());
  built_ = true;
  syncedCount_ = clips.size();
  syncedDefault_ = clip;
  bool defaultListed = false;
  for (const AnimationClipEntry& e : clips) {
    if (!e.clip) continue;
    Make(*e.clip, e.name, e.speed);
    defaultListed = defaultListed || e.clip == clip;
  }
  if (clip && !defaultListed) Make(*clip, {}, 1);
}

void Animation::AddClip(AnimationClip& c, std::string name, float speed) {
  BuildStates();
  Make(c, std::move(name), speed);
}

AnimationState* Animation::GetState(std::string_view name) {
  BuildStates();
  for (const auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

AnimationState& Animation::operator[](std::string_view name) {
  if (AnimationState* s = GetState(name)) return *s;
  throw std::invalid_argument("Animation on " + GetTransform().Path() + " has no clip named \"" +
                              std::string(name) + "\"");
}

// Must arrive at the same name BuildStates gave the default clip, because Play() looks the state
// up by it and an unknown name throws.
std::string Animation::DefaultClipName() const {
  if (!clip) return {};
  for (const AnimationClipEntry& e : clips)
    if (e.clip == clip) return e.name.empty() ? ClipDisplayName(*clip) : e.name;
  return ClipDisplayName(*clip);
}

bool Animation::Play() {
  if (!clip) return false;
  Play(DefaultClipName());
  return true;
}

void Animation::Play(std::string_view name) {
  // The lookup comes first, so an unknown name throws before any playing clip is stopped.
  AnimationState& target = (*this)[name];
  for (const auto& s : states_)
    if (s.get() != &target && s->playing_) {
      s->playing_ = false;
      s->time_ = 0;
    }
  if (target.playing_) return;
  // With speed -1, a 2 s clip resting at time 0 starts from 2 instead of finishing at once.
  if (target.speed < 0 && target.time_ <= 0) target.time_ = target.Length();
  target.fresh_ = true;
  target.playing_ = true;
}

void Animation::Stop() {
  BuildStates();
  for (const auto& s : states_) {
    s->playing_ = false;
    s->time_ = 0;
  }
}

void Animation::Stop(std::string_view name) {
  AnimationState& s = (*this)[name];
  s.playing_ = false;
  s.time_ = 0;
}

bool Animation::IsPlaying() const {
  for (const auto& s : states_)
    if (s->playing_) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name_ == name) return s->playing_;
  return false;
}

void Animation::Awake() {
  BuildStates();
}

void Animation::OnEnable() {
  GetWorld().Get<AnimationSystem>().Add(*this);
  if (playAutomatically) Play();
}

void Animation::OnDisable() {
  if (auto* system = GetWorld().Find<AnimationSystem>()) system->Remove(*this);
  Stop();
}

// For a looping clip time_ is never wrapped, only the sampling time is. With length 2, going from
// 3.9 to 4.1 samples at 0.1 and passes 1.95 to 2.05 to EventsPassed, so the crossing of the loop
// point stays visible.
void Animation::Step(AnimationState& s, float dt) {
  const AnimationClip& c = *s.clip_;
  double length = c.Length();
  double step = static_cast<double>(dt) * s.speed;
  // On a fresh start the range begins a hair before the current time, against the direction of
  // play, so an event exactly there is included.
  double previous = s.fresh_ ? s.time_ - std::copysign(1e-9, step) : s.time_;
  s.fresh_ = false;
  s.time_ += step;
  bool finished = false;
  if (!c.loop || length <= 0) {
    if (step >= 0 && s.time_ >= length) {
      s.time_ = length;
      finished = true;
    } else if (step < 0 && s.time_ <= 0) {
      s.time_ = 0;
      finished = true;
    }
  }
  double sampleAt = s.time_;
  // floor also handles backward play below zero: -0.5 in a 2 s clip samples at 1.5.
  if (c.loop && length > 0) sampleAt -= std::floor(sampleAt / length) * length;
  pose_.Add(pose_.Bind(c), static_cast<float>(sampleAt), 1);
  if (length > 0)
    EventsPassed(c, previous / length, s.time_ / length, pending_);
  else if (previous < 0)
    EventsPassed(c, -1e-9, 0, pending_);
  if (finished) {
    s.playing_ = false;
    // Forwards, the end pose stays but the next play starts from the beginning.
    if (step >= 0) s.time_ = 0;
  }
}

void Animation::Tick(float dt) {
  pose_.Begin();
  pending_.clear();
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i]->playing_) Step(*states_[i], dt);
  pose_.Apply(false);
  if (pending_.empty()) return;
  std::vector<const AnimationEvent*> events;
  // Receivers can run arbitrary code, even destroy this component, so the loop walks a local list
  // and not the member.
  events.swap(pending_);
  Ref<Animation> self(this);
  for (const AnimationEvent* e : events) {
    // self is tested first because the other two calls need a living component. A receiver that
    // disables or destroys it ends the remaining events.
    if (!self || !IsActiveAndEnabled() || IsMarkedForDestroy()) break;
    if (SendAnimationEvent(GetGameObject(), *e) == 0)
      GetWorld().Log().Warning("Animation on " + GetTransform().Path() +
                               ": no receiver for animation event " + e->functionName);
  }
}

}  // namespace Engine
