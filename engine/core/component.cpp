/*
 * Forwards a component's requests to its game object and world. Both are reached through
 * gameObject_, so these methods need a component that is already attached. Routines and delayed
 * calls live in the world's scheduler, which gets this component as their owner.
 */
#include "engine/core/component.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace Engine {

Transform& Component::GetTransform() const {
  return gameObject_->GetTransform();
}
World& Component::GetWorld() const {
  return gameObject_->GetWorld();
}

bool Component::IsMarkedForDestroy() const {
  // A component also counts as marked when its whole object is.
  return destroyRequested_ || gameObject_->IsMarkedForDestroy();
}

void Component::SetEnabledInternal(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before reconciling, so the world sees the new value; an unchanged value returned above
  // without reaching it.
  enabled_ = enabled;
  GetWorld().ReconcileComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
  return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  // Only the id is passed here, unlike the calls that name this component as owner.
  GetWorld().Routines().Stop(id);
}

void Component::StopAllRoutines() {
  GetWorld().Routines().StopAll(*this);
}

void Component::Invoke(std::string key, std::function<void()> fn, float delay) {
  GetWorld().Routines().Invoke(*this, std::move(key), std::move(fn), delay);
}

void Component::InvokeRepeating(std::string key, std::function<void()> fn, float first,
                                float rate) {
  GetWorld().Routines().Invoke(*this, std::move(key), std::move(fn), first, rate);
}

void Component::CancelInvoke(std::string_view key) {
  GetWorld().Routines().CancelInvoke(*this, key);
}

void Component::CancelInvoke() {
  GetWorld().Routines().CancelInvokes(*this);
}

bool Component::IsInvoking(std::string_view key) const {
  return GetWorld().Routines().IsInvoking(*this, key);
}

}  // namespace Engine
