/*
 * Plays one layer of a state graph and reports which clips to sample, at what time and weight.
 * Build turns names into indices into states_ and into the caller's parameter vector, so later
 * calls must pass that vector in the same order. Step moves the playheads, records the event
 * windows and then looks for a transition; Samples and Current only read the result. States and
 * transitions point into the controller, which must stay alive and unchanged until the next Build.
 * Several methods, const ones included, share scratch_, so its contents last only until the next
 * refill.
 */
#include "engine/animation/animator_state_machine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"

namespace Engine {

namespace {

/// Shortest loop a state may have: a clip of length 0 (a held pose) counts as this long, so
/// normalised time stays finite.
constexpr double kMinLength = 1e-3;

// Index of the first parameter with this name, or -1.
int FindParameter(const std::vector<AnimatorParameterValue>& parameters, const std::string& name) {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

/// Time within a clip for a normalised time of its state.
float ClipTime(const AnimationClip& clip, double normalized) {
  double length = clip.Length();
  if (normalized <= 0) return 0;
  // Looping keeps the fraction: 2.25 on a 2 s clip gives 0.25 * 2 = 0.5 s. Without looping the
  // same value is capped at 1 and holds the clip's end, 2 s.
  if (clip.loop) return static_cast<float>((normalized - std::floor(normalized)) * length);
  return static_cast<float>(std::min(normalized, 1.0) * length);
}

/// With an exit time below 1 the source must pass that fraction of one of its loops in this
/// step; from 1 on it must be past it.
bool ExitReached(const AnimatorTransition& t, double previous, double now) {
  if (!t.hasExitTime) return true;
  double exit = t.exitTime;
  if (exit >= 1) return now >= exit;
  // A step backwards does not count as passing the exit point.
  if (now < previous) return false;
  // Picks the first loop whose exit point lies after `previous`. With exit 0.75, a step from 1.5
  // to 1.8 gives floor(0.75) + 1 = 1, and 1.75 <= 1.8 is reached. A step starting at 1.75 gives
  // loop 2, so one point never counts twice.
  double loop = std::max(0.0, std::floor(previous - exit) + 1);
  return loop + exit <= now;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
  int hash = Animator::StringToHash(name);
  return hash == shortNameHash || hash == fullPathHash;
}

// Resolves one transition into `out`; on false, `out` may be half filled and must be discarded.
// states_ has to be complete first, since the destination is looked up there.
bool AnimatorStateMachine::BuildTransition(const AnimatorTransition& t, const std::string& where,
                                           Transition& out,
                                           const std::vector<AnimatorParameterValue>& parameters,
                                           std::vector<std::string>& problems) {
  out.source = &t;
  out.destination = -1;
  // The search runs to the end, so among states of the same name the last is taken.
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].source->name == t.destination) out.destination = static_cast<int>(i);
  if (out.destination < 0) {
    problems.push_back(where + ": no state named \"" + t.destination + "\"");
    return false;
  }
  // With neither, ExitReached and Holds would both pass at the first check and the state would be
  // left at once.
  if (t.conditions.empty() && !t.hasExitTime) {
    problems.push_back(where + ": no condition and no exit time");
    return false;
  }
  for (const AnimatorCondition& c : t.conditions) {
    int p = FindParameter(parameters, c.parameter);
    if (p < 0) {
      problems.push_back(where + ": no parameter named \"" + c.parameter + "\"");
      return false;
    }
    out.conditions.push_back({p, c.mode, c.threshold});
  }
  return true;
}

void AnimatorStateMachine::Build(const AnimatorController* controller,
                                 const std::vector<AnimatorParameterValue>& parameters,
                                 std::vector<std::string>& problems) {
  // Everything from the previous controller goes first, even when the new one is null, because old
  // indices and pointers would not fit the new states.
  controller_ = controller;
  states_.clear();
  anyState_.clear();
  entry_ = -1;
  fading_ = false;
  current_ = {};
  windows_.clear();
  if (!controller) return;
  for (const AnimatorState& s : controller->states) {
    State state;
    state.source = &s;
    state.shortNameHash = Animator::StringToHash(s.name);
    state.fullPathHash = Animator::StringToHash(controller->layerName + "." + s.name);
    // A state whose blend parameter is missing is reported but kept; Motions then blends at value
    // 0.
    if (!s.blendTree.children.empty()) {
      state.blendParameter = FindParameter(parameters, s.blendTree.parameter);
      if (state.blendParameter < 0)
        problems.push_back("state \"" + s.name + "\": no parameter named \"" +
                           s.blendTree.parameter + "\"");
    }
    states_.push_back(std::move(state));
  }
  // A second pass, because a transition may lead to a state further down the list.
  for (size_t i = 0; i < states_.size(); ++i) {
    const AnimatorState& s = *states_[i].source;
    for (size_t j = 0; j < s.transitions.size(); ++j) {
      Transition t;
      if (BuildTransition(s.transitions[j],
                          "state \"" + s.name + "\" transition " + std::to_string(j), t, parameters,
                          problems))
        states_[i].transitions.push_back(std::move(t));
    }
  }
  for (size_t j = 0; j < controller->anyStateTransitions.size(); ++j) {
    Transition t;
    if (BuildTransition(controller->anyStateTransitions[j],
                        "transition from any state " + std::to_string(j), t, parameters, problems))
      anyState_.push_back(std::move(t));
  }
  if (!states_.empty()) entry_ = 0;
  for (size_t i = 0; i < states_.size(); ++i)
    if (!controller->entryState.empty() && states_[i].source->name == controller->entryState)
      entry_ = static_cast<int>(i);
  Restart();
}

void AnimatorStateMachine::Restart() {
  // With no states entry_ is -1, which Step, Samples and Current take as nothing playing.
  current_ = Playhead{entry_, 0, 0, true};
  fading_ = false;
  fadeElapsed_ = 0;
  windows_.clear();
}

// The first state matching by either hash is taken. An unknown hash leaves the playback and a
// running fade as they were.
bool AnimatorStateMachine::Play(int stateHash, float normalizedTime) {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].fullPathHash == stateHash || states_[i].shortNameHash == stateHash) {
      // Negative and non-finite start times become 0.
      double start = IsFinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
      current_ = Playhead{static_cast<int>(i), start, start, true};
      fading_ = false;
      return true;
    }
  }
  return false;
}

// Appends the clips a state plays, with weights that add up to 1. A blend tree with children takes
// the place of the state's own clip. Children must be in ascending threshold order, since the
// search stops at the first threshold not below the value.
void AnimatorStateMachine::Motions(const State& s,
                                   const std::vector<AnimatorParameterValue>& parameters,
                                   std::vector<Weighted>& out) const {
  const AnimatorState& state = *s.source;
  if (state.blendTree.children.empty()) {
    if (state.clip) out.push_back({state.clip, 1, 1});
    return;
  }
  const auto& children = state.blendTree.children;
  float value =
      s.blendParameter >= 0 ? parameters[static_cast<size_t>(s.blendParameter)].floatValue : 0;
  // Values outside the thresholds ("Kick" goes past 1) hold the end child.
  if (!(value > children.front().threshold) || children.size() == 1) {
    // The negated comparison also brings a NaN value here, which the tests below would let
    // through.
    out.push_back({children.front().clip, 1, children.front().timeScale});
    return;
  }
  if (value >= children.back().threshold) {
    out.push_back({children.back().clip, 1, children.back().timeScale});
    return;
  }
  for (size_t i = 1; i < children.size(); ++i) {
    if (value > children[i].threshold) continue;
    float span = children[i].threshold - children[i - 1].threshold;
    // With thresholds 0, 0.5 and 1, a value of 0.6 stops at i = 2: w = 0.1 / 0.5 = 0.2, so the
    // middle child gets 0.8 and the last 0.2.
    float w = span > 0 ? (value - children[i - 1].threshold) / span : 1.0f;
    if (w < 1) out.push_back({children[i - 1].clip, 1 - w, children[i - 1].timeScale});
    if (w > 0) out.push_back({children[i].clip, w, children[i].timeScale});
    return;
  }
}

// Weighted mean of the clip lengths, each divided by its time scale. Clips of 1 s and 2 s at
// weight 0.5 each give 1.5 s; a time scale of 2 on the second makes that 0.5 + 0.5 = 1 s.
double AnimatorStateMachine::Length(const State& s,
                                    const std::vector<AnimatorParameterValue>& parameters) const {
  scratch_.clear();
  Motions(s, parameters, scratch_);
  double length = 0;
  for (const Weighted& m : scratch_) {
    if (!m.clip) continue;
    double scale = std::fabs(m.timeScale) > 1e-6 ? std::fabs(m.timeScale) : 1e-6;
    length += m.weight * m.clip->Length() / scale;
  }
  return std::max(length, kMinLength);
}

// All clips of a state share one normalised time, so blended clips of different lengths stay in
// phase. The length is worked out anew each step: a changed blend value alters the pace, not the
// position.
void AnimatorStateMachine::Advance(Playhead& p, float dt,
                                   const std::vector<AnimatorParameterValue>& parameters) {
  if (p.state < 0) return;
  const State& s = states_[static_cast<size_t>(p.state)];
  // 0.1 s at speed 1 in a state of 0.5 s moves the normalised time by 0.2.
  double step = static_cast<double>(dt) * s.source->speed / Length(s, parameters);
  // A state stepped for the first time includes its start point, so an event at 0 fires.
  p.previous = p.fresh ? p.time - std::copysign(1e-9, step) : p.time;
  p.fresh = false;
  // There is no upper limit, as the integer part counts loops; playing backwards stops at 0.
  p.time = std::max(0.0, p.time + step);
  scratch_.clear();
  Motions(s, parameters, scratch_);
  // Points into scratch_, so nothing may refill that before the window is stored. On equal weights
  // the earlier clip wins.
  const Weighted* heaviest = nullptr;
  for (const Weighted& m : scratch_)
    if (m.clip && (!heaviest || m.weight > heaviest->weight)) heaviest = &m;
  if (heaviest) windows_.push_back({heaviest->clip, p.previous, p.time});
}

// An empty condition list holds, which leaves the decision to the exit time. A mode that does not
// suit the parameter's type, such as Equals on a Float, counts as not met.
bool AnimatorStateMachine::Holds(const Transition& t,
                                 const std::vector<AnimatorParameterValue>& parameters) const {
  using M = AnimatorConditionMode;
  for (const Condition& c : t.conditions) {
    const AnimatorParameterValue& p = parameters[static_cast<size_t>(c.parameter)];
    bool holds = false;
    switch (p.type) {
      case AnimatorParameterType::Float:
        holds = (c.mode == M::Greater && p.floatValue > c.threshold) ||
                (c.mode == M::Less && p.floatValue < c.threshold);
        break;
      case AnimatorParameterType::Int: {
        float v = static_cast<float>(p.intValue);
        holds = (c.mode == M::Greater && v > c.threshold) ||
                (c.mode == M::Less && v < c.threshold) ||
                (c.mode == M::Equals && v == c.threshold) ||
                (c.mode == M::NotEqual && v != c.threshold);
        break;
      }
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger:
        holds = (c.mode == M::If && p.boolValue) || (c.mode == M::IfNot && !p.boolValue);
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Transitions from any state come before the current state's own, and each list is tried in
// controller order, so order is priority. Needs a valid current state, which Step ensures.
const AnimatorStateMachine::Transition* AnimatorStateMachine::Find(
    const std::vector<AnimatorParameterValue>& parameters) const {
  for (const Transition& t : anyState_) {
    // Otherwise a condition that stays true would restart the state again and again.
    if (!t.source->canTransitionToSelf && t.destination == current_.state) continue;
    if (ExitReached(*t.source, current_.previous, current_.time) && Holds(t, parameters)) return &t;
  }
  for (const Transition& t : states_[static_cast<size_t>(current_.state)].transitions)
    if (ExitReached(*t.source, current_.previous, current_.time) && Holds(t, parameters)) return &t;
  return nullptr;
}

void AnimatorStateMachine::Begin(const Transition& t,
                                 std::vector<AnimatorParameterValue>& parameters) {
  // Only the transition taken clears its triggers; those of transitions that were not taken stay
  // set.
  for (const Condition& c : t.conditions) {
    AnimatorParameterValue& p = parameters[static_cast<size_t>(c.parameter)];
    if (p.type == AnimatorParameterType::Trigger) p.boolValue = false;
  }
  double offset = std::clamp(static_cast<double>(t.source->offset), 0.0, 1.0);
  Playhead next{t.destination, offset, offset, true};
  if (t.source->duration > 0) {
    // Copied before current_ is overwritten. The source keeps its time and plays on while it
    // fades.
    fadingOut_ = current_;
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = t.source->duration;
  } else {
    fading_ = false;
  }
  current_ = next;
}

void AnimatorStateMachine::Step(float dt, std::vector<AnimatorParameterValue>& parameters) {
  windows_.clear();
  if (current_.state < 0) return;
  // Playheads move before transitions are checked, because ExitReached needs the span just played.
  // A state begun below is first advanced by the next call.
  Advance(current_, dt, parameters);
  if (fading_) {
    Advance(fadingOut_, dt, parameters);
    // The absolute value lets a fade end even when time runs backwards.
    fadeElapsed_ += std::fabs(dt);
    if (fadeElapsed_ >= fadeDuration_) fading_ = false;
  }
  // Tested afresh instead of with an else, so a fade that ended just above can be followed by a
  // transition in the same step.
  if (!fading_)
    if (const Transition* t = Find(parameters)) Begin(*t, parameters);
}

float AnimatorStateMachine::FadeWeight() const {
  // The current state's share: 0.05 s into a 0.2 s fade gives 0.25, and Samples gives the source
  // the other 0.75.
  return fading_ && fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
}

// Appends to `out` without clearing it. Right after Begin the new state weighs 0, so only the
// source is sampled.
void AnimatorStateMachine::Samples(const std::vector<AnimatorParameterValue>& parameters,
                                   std::vector<ClipSample>& out) const {
  auto add = [&](const Playhead& p, float weight) {
    if (p.state < 0 || weight <= 0) return;
    scratch_.clear();
    Motions(states_[static_cast<size_t>(p.state)], parameters, scratch_);
    for (const Weighted& m : scratch_)
      if (m.clip) out.push_back({m.clip, ClipTime(*m.clip, p.time), m.weight * weight});
  };
  float w = FadeWeight();
  add(current_, w);
  if (fading_) add(fadingOut_, 1 - w);
}

AnimatorStateInfo AnimatorStateMachine::Current(
    const std::vector<AnimatorParameterValue>& parameters) const {
  AnimatorStateInfo info;
  if (current_.state < 0) return info;
  const State& s = states_[static_cast<size_t>(current_.state)];
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.shortNameHash;
  info.normalizedTime = static_cast<float>(current_.time);
  info.length = static_cast<float>(Length(s, parameters));
  info.speed = s.source->speed;
  // For a blend tree, the first clip in the current blend decides whether the state counts as
  // looping.
  scratch_.clear();
  Motions(s, parameters, scratch_);
  info.loop = !scratch_.empty() && scratch_.front().clip && scratch_.front().clip->loop;
  return info;
}

// Reads the controller, so a state's own clip is listed even where a blend tree plays instead.
// Each clip appears once.
std::vector<const AnimationClip*> AnimatorStateMachine::Clips() const {
  std::vector<const AnimationClip*> clips;
  auto add = [&](const AnimationClip* c) {
    if (c && std::find(clips.begin(), clips.end(), c) == clips.end()) clips.push_back(c);
  };
  if (!controller_) return clips;
  for (const AnimatorState& s : controller_->states) {
    add(s.clip);
    for (const BlendTreeChild& c : s.blendTree.children) add(c.clip);
  }
  return clips;
}

}  // namespace Engine
