/*
 * Finds a controller's states and parameters by name and checks its content for mistakes. Check
 * walks parameters, states and any-state transitions in turn, handing each state to CheckState and
 * each transition to CheckTransition. Reports carry a path built up on the way down, such as
 * states/2/transitions/0/duration. No check returns early after a report, so one pass can name
 * several mistakes.
 */
#include "engine/animation/animator_controller.hpp"

#include <set>

#include "engine/animation/animator.hpp"
#include "engine/content/load_context.hpp"

namespace Engine {

// The first match wins. The pointer goes into `states`, so it holds only until that vector
// changes.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

namespace {

const char* ModeName(AnimatorConditionMode mode) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return "If";
    case AnimatorConditionMode::IfNot:
      return "IfNot";
    case AnimatorConditionMode::Greater:
      return "Greater";
    case AnimatorConditionMode::Less:
      return "Less";
    case AnimatorConditionMode::Equals:
      return "Equals";
    case AnimatorConditionMode::NotEqual:
      return "NotEqual";
  }
  return "?";
}

bool ModeSuits(AnimatorParameterType type, AnimatorConditionMode mode) {
  using M = AnimatorConditionMode;
  switch (type) {
    case AnimatorParameterType::Float:
      return mode == M::Greater || mode == M::Less;
    case AnimatorParameterType::Int:
      // Leaves the four comparisons; a float gets just Greater and Less, as computed floats seldom
      // meet an exact value.
      return mode != M::If && mode != M::IfNot;
    case AnimatorParameterType::Bool:
      return mode == M::If || mode == M::IfNot;
    case AnimatorParameterType::Trigger:
      return mode == M::If;
  }
  return false;
}

void CheckTransition(const AnimatorController& c, const AnimatorTransition& t,
                     const std::string& at, const Validation& v) {
  if (!c.FindState(t.destination))
    v.Error(at + "/destination", "no state named \"" + t.destination + "\"");
  if (t.conditions.empty() && !t.hasExitTime)
    v.Error(at + "/conditions", "a transition needs a condition or an exit time");
  // IsFinite is needed beside the comparison: NaN < 0 is false, so NaN would pass the second test
  // alone.
  if (!IsFinite(t.duration) || t.duration < 0)
    v.Error(at + "/duration", "must be 0 or more seconds");
  if (!IsFinite(t.exitTime) || t.exitTime < 0) v.Error(at + "/exitTime", "must be 0 or more");
  if (!IsFinite(t.offset) || t.offset < 0 || t.offset > 1)
    v.Error(at + "/offset", "must lie within 0 to 1");
  for (size_t i = 0; i < t.conditions.size(); ++i) {
    const AnimatorCondition& cond = t.conditions[i];
    std::string here = at + "/conditions/" + std::to_string(i);
    const AnimatorParameter* p = c.FindParameter(cond.parameter);
    if (!p) {
      v.Error(here + "/parameter", "no parameter named \"" + cond.parameter + "\"");
    } else if (!ModeSuits(p->type, cond.mode)) {
      v.Error(here + "/mode", std::string(ModeName(cond.mode)) + " does not suit the parameter \"" +
                                  p->name + "\"");
    }
  }
}

void CheckState(const AnimatorController& c, const AnimatorState& s, size_t index,
                const Validation& v) {
  std::string at = "states/" + std::to_string(index);
  // Children alone make a tree: a blendTree with a parameter but no children counts as none.
  bool tree = !s.blendTree.children.empty();
  if (s.name.empty()) v.Error(at + "/name", "a state needs a name");
  // Both true means clip and tree, both false means neither, so equality catches the two wrong
  // cases in one test.
  if (tree == (s.clip != nullptr))
    v.Error(at, "a state plays a clip or a blend tree (exactly one)");
  // Zero and negative speeds pass.
  if (!IsFinite(s.speed)) v.Error(at + "/speed", "must be a finite number");
  if (tree) {
    const AnimatorParameter* p = c.FindParameter(s.blendTree.parameter);
    if (!p || p->type != AnimatorParameterType::Float)
      v.Error(at + "/blendTree/parameter",
              "no float parameter named \"" + s.blendTree.parameter + "\"");
    const auto& children = s.blendTree.children;
    for (size_t i = 0; i < children.size(); ++i) {
      std::string child = at + "/blendTree/children/" + std::to_string(i);
      if (!children[i].clip) v.Error(child + "/clip", "a blend tree child needs a clip");
      // Written as a negated > so that equal and NaN thresholds are reported too: with 0, 1, 1 the
      // third child fails. Equal neighbours would leave a span of 0 to share the weight over.
      if (i > 0 && !(children[i].threshold > children[i - 1].threshold))
        v.Error(child + "/threshold", "thresholds must increase from child to child");
      if (!IsFinite(children[i].timeScale))
        v.Error(child + "/timeScale", "must be a finite number");
    }
  }
  for (size_t i = 0; i < s.transitions.size(); ++i)
    CheckTransition(c, s.transitions[i], at + "/transitions/" + std::to_string(i), v);
}

}  // namespace

void AnimatorController::Check(const Validation& v) const {
  std::set<std::string> names;
  // Animator finds parameters by hash alone, so two names with one id would both reach the first
  // parameter. A repeated name already stops at the set of names, so a clash found here is between
  // different names.
  std::set<int> hashes;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string& name = parameters[i].name;
    std::string at = "parameters/" + std::to_string(i) + "/name";
    if (name.empty())
      v.Error(at, "a parameter needs a name");
    else if (!names.insert(name).second)
      v.Error(at, "a second parameter named \"" + name + "\"");
    else if (!hashes.insert(Animator::StringToHash(name)).second)
      v.Error(at, "the id of \"" + name + "\" equals another parameter's: rename one");
  }
  if (states.empty()) v.Error("states", "a controller needs at least one state");
  std::set<std::string> stateNames;
  for (size_t i = 0; i < states.size(); ++i) {
    // Empty names are left to CheckState, which reports them; otherwise two unnamed states would
    // also count as duplicates.
    if (!states[i].name.empty() && !stateNames.insert(states[i].name).second)
      v.Error("states/" + std::to_string(i) + "/name",
              "a second state named \"" + states[i].name + "\"");
    CheckState(*this, states[i], i, v);
  }
  if (!entryState.empty() && !FindState(entryState))
    v.Error("entryState", "no state named \"" + entryState + "\"");
  for (size_t i = 0; i < anyStateTransitions.size(); ++i)
    CheckTransition(*this, anyStateTransitions[i], "anyStateTransitions/" + std::to_string(i), v);
}

}  // namespace Engine
