/*
 * Finds the clip events that a step of playback crossed and delivers an event to the components of
 * an object. EventsPassed works in normalised time, where 1 is one pass of the clip, and appends
 * pointers into the clip's own event list, so they hold only while that list is unchanged.
 * SendAnimationEvent takes one event and calls the matching method of each component through the
 * type registry.
 */
#include "engine/animation/animation_events.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeindex>

#include "engine/content/type_registry.hpp"
#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace Engine {

namespace {
constexpr int kMaxLoopsPerCall = 16;
}

void EventsPassed(const AnimationClip& clip, double from, double to,
                  std::vector<const AnimationEvent*>& out) {
  if (clip.events.empty() || from == to) return;
  double length = clip.Length();
  bool forward = to > from;
  double low = std::min(from, to), high = std::max(from, to);
  int firstLoop = 0, lastLoop = 0;
  if (clip.loop && length > 0) {
    // Visits only the loops the step touches, counted from its lower end. Going from 1.9 to 2.1
    // tries loops 1 and 2, so an event at 0.05 of the clip is tested at 1.05 and 2.05, and only
    // 2.05 passes.
    firstLoop = static_cast<int>(std::max(0.0, std::floor(low)));
    lastLoop = std::min(firstLoop + kMaxLoopsPerCall - 1, static_cast<int>(std::floor(high)));
  }
  std::vector<std::pair<double, const AnimationEvent*>> passed;
  for (int loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const AnimationEvent& e : clip.events) {
      double at = loop + (length > 0 ? e.time / length : 0.0);
      // Half-open on the side playback came from, so an event is never met twice.
      bool inside = forward ? (at > low && at <= high) : (at >= low && at < high);
      if (inside) passed.emplace_back(at, &e);
    }
  }
  // Backward playback needs descending times; the stable sort keeps events at the same time in
  // clip order in both directions.
  std::stable_sort(passed.begin(), passed.end(), [forward](const auto& a, const auto& b) {
    return forward ? a.first < b.first : a.first > b.first;
  });
  for (const auto& p : passed) out.push_back(p.second);
}

namespace {

bool ArgumentFor(ArgKind kind, const AnimationEvent& e, MethodArg& arg) {
  switch (kind) {
    case ArgKind::None:
      arg = std::monostate{};
      return true;
    case ArgKind::Int:
      arg = e.intParameter;
      return true;
    case ArgKind::Float:
      arg = e.floatParameter;
      return true;
    case ArgKind::Bool:
      arg = e.intParameter != 0;
      return true;
    case ArgKind::String:
      arg = e.stringParameter;
      return true;
    // Any other argument kind makes the caller skip the method, and it is not counted.
    default:
      return false;
  }
}

}  // namespace

int SendAnimationEvent(GameObject& target, const AnimationEvent& event) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  // A method may add or remove components: work from refs taken before the first call.
  std::vector<Ref<Component>> components;
  for (const auto& c : target.Components()) components.emplace_back(c.get());
  int called = 0;
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (!c) continue;
    const TypeInfo* type = registry.Find(std::type_index(typeid(*c)));
    const TypeInfo* owner = nullptr;
    const MethodInfo* method = type ? type->FindMethod(event.functionName, &owner) : nullptr;
    MethodArg arg;
    if (!method || !ArgumentFor(method->arg, event, arg)) continue;
    // The call takes an untyped pointer, so it must point to the type that FindMethod reported as
    // owner, not to the component's own type.
    void* self = owner->Cast(c);
    if (!self) continue;
    // Counted before the call, so a method that throws is still included in the result.
    ++called;
    try {
      method->call(self, arg);
    } catch (const std::exception& e) {
      StopOnAssertion(e);
      target.GetWorld().Log().Error("animation event " + event.functionName + " on " +
                                    target.GetTransform().Path() + ": " + e.what());
    }
  }
  return called;
}

}  // namespace Engine
