#include "engine/animation/animation_system.hpp"

#include <algorithm>

#include "engine/animation/animation.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/world.hpp"

namespace Engine {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
  // Cleared rather than erased: a removal during the pass must not shift what is still to run.
  for (Ref<T>& r : list)
    if (r.Get() == &item) r.Reset();
}

/// Runs `step` on each live, enabled entry that was in the list when the pass began, then
/// drops the empty entries.
template <class T, class F>
void Pass(std::vector<Ref<T>>& list, F&& step) {
  size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    T* item = list[i].Get();
    if (item && item->IsActiveAndEnabled()) step(*item);
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }),
             list.end());
}

}  // namespace

void AnimationSystem::Add(Animator& animator) {
  AddOnce(animators_, animator);
}
void AnimationSystem::Remove(Animator& animator) {
  RemoveFrom(animators_, animator);
}
void AnimationSystem::Add(Animation& animation) {
  AddOnce(players_, animation);
}
void AnimationSystem::Remove(Animation& animation) {
  RemoveFrom(players_, animation);
}

void AnimationSystem::Animate() {
  float dt = world_.Time().deltaTime();
  Pass(animators_, [dt](Animator& a) { a.Tick(dt); });
  Pass(players_, [dt](Animation& a) { a.Tick(dt); });
}

}  // namespace Engine
