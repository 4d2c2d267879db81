/*
 * Ties the argument-less event asset to its editor binding while the component is enabled, and
 * splits vector events into components after the whole value. Unsubscribing works by building a
 * callback equal to the one added: same object, same function.
 */
#include "framework/data_bank/basic_types/event_listeners.hpp"

namespace Orvessa::Internal::DataBank::BasicTypes {

void EventListener::OnEventRaised() {
  if (m_event) OnInvoked.Invoke();
}

void EventListener::OnEnable() {
  if (!m_event) return;
  // Remembered so that Unsubscribe leaves the event actually joined, even if m_event is reassigned
  // meanwhile.
  subscribed_ = m_event;
  subscribed_->AddOnInvoked(Event<>::Callback::Bind(this, &EventListener::OnEventRaised));
}

void EventListener::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_->RemoveOnInvoked(Event<>::Callback::Bind(this, &EventListener::OnEventRaised));
  subscribed_ = nullptr;
}

void Vector2EventListener::OnRaiseEvents(Engine::Vec2 value) {
  OnInvoked.Invoke(value);
  OnInvokedWithX.Invoke(value.x);
  OnInvokedWithY.Invoke(value.y);
}

void Vector3EventListener::OnRaiseEvents(Engine::Vec3 value) {
  OnInvoked.Invoke(value);
  OnInvokedWithX.Invoke(value.x);
  OnInvokedWithY.Invoke(value.y);
  OnInvokedWithZ.Invoke(value.z);
}

}  // namespace Orvessa::Internal::DataBank::BasicTypes
