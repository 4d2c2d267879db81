#pragma once
#include <vector>

#include "engine/animation/animation_clip.hpp"

namespace Engine {

class GameObject;

/// Appends the events of `clip` that playback passed going from normalised time `from` to `to`
/// (forwards or backwards), in the order met. A looping clip passes its events once per loop
/// (at most 16 loops in one call); a clip that does not loop, only within its first pass.
void EventsPassed(const AnimationClip& clip, double from, double to,
                  std::vector<const AnimationEvent*>& out);

/// Calls `event.functionName` on every component of `target` whose registered type has a
/// bindable method of that name taking nothing, an int, a float, a bool (the int parameter is
/// not 0) or a string (the event's parameter of that kind). An exception from a method is
/// logged (an assertion may stop the run instead, see `World`). Returns how many methods were
/// called.
int SendAnimationEvent(GameObject& target, const AnimationEvent& event);

}  // namespace Engine
