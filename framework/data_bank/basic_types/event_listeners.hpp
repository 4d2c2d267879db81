#pragma once
#include <string>

#include "engine/core/bound_event.hpp"
#include "engine/core/component.hpp"
#include "framework/data_bank/basic_types/event_types.hpp"

namespace Orvessa::Internal::DataBank::BasicTypes {

/// Forwards notifications of an event `D` (an `Event<T>`) to `OnRaiseEvents` while enabled;
/// without an event it does nothing.
template <class T, class D>
class BasicEventListenerBase : public Engine::Behaviour {
 public:
  /// Called with the event's value on each notification while enabled.
  virtual void OnRaiseEvents(T value) = 0;

  /// The watched event (editor).
  D* m_event = nullptr;

 protected:
  void OnEnable() override {
    if (!m_event) return;
    subscribed_ = m_event;
    subscribed_->AddOnInvoked(MakeCallback());
  }
  void OnDisable() override { Unsubscribe(); }
  void OnDestroy() override { Unsubscribe(); }

 private:
  typename D::Callback MakeCallback() {
    return D::Callback::Bind(this, &BasicEventListenerBase::OnRaiseEvents);
  }
  void Unsubscribe() {
    if (!subscribed_) return;
    subscribed_->RemoveOnInvoked(MakeCallback());
    subscribed_ = nullptr;
  }

  D* subscribed_ = nullptr;
};

/// Fires `OnInvoked` on each notification of the argument-less `m_event` while enabled.
class EventListener : public Engine::Behaviour {
 public:
  /// The notification handler.
  void OnEventRaised();

  /// The watched event (editor).
  Event<>* m_event = nullptr;
  /// Fired on each notification (editor).
  Engine::BoundEvent<> OnInvoked;

 protected:
  void OnEnable() override;
  void OnDisable() override { Unsubscribe(); }
  void OnDestroy() override { Unsubscribe(); }

 private:
  void Unsubscribe();
  Event<>* subscribed_ = nullptr;
};

class BoolEventListener : public BasicEventListenerBase<bool, BoolEvent> {
 public:
  void OnRaiseEvents(bool value) override { OnInvoked.Invoke(value); }
  Engine::BoundEvent<bool> OnInvoked;
};

class IntEventListener : public BasicEventListenerBase<int, IntEvent> {
 public:
  void OnRaiseEvents(int value) override { OnInvoked.Invoke(value); }
  Engine::BoundEvent<int> OnInvoked;
};

class FloatEventListener : public BasicEventListenerBase<float, FloatEvent> {
 public:
  void OnRaiseEvents(float value) override { OnInvoked.Invoke(value); }
  Engine::BoundEvent<float> OnInvoked;
};

class StringEventListener : public BasicEventListenerBase<std::string, StringEvent> {
 public:
  void OnRaiseEvents(std::string value) override { OnInvoked.Invoke(value); }
  Engine::BoundEvent<std::string> OnInvoked;
};

class QuaternionEventListener : public BasicEventListenerBase<Engine::Quat, QuaternionEvent> {
 public:
  void OnRaiseEvents(Engine::Quat value) override { OnInvoked.Invoke(value); }
  Engine::BoundEvent<Engine::Quat> OnInvoked;
};

/// Fires `OnInvoked`(v), then `OnInvokedWithX`(v.x), `OnInvokedWithY`(v.y).
class Vector2EventListener : public BasicEventListenerBase<Engine::Vec2, Vector2Event> {
 public:
  void OnRaiseEvents(Engine::Vec2 value) override;
  Engine::BoundEvent<Engine::Vec2> OnInvoked;
  Engine::BoundEvent<float> OnInvokedWithX;
  Engine::BoundEvent<float> OnInvokedWithY;
};

/// Fires `OnInvoked`(v), then x, y and z.
class Vector3EventListener : public BasicEventListenerBase<Engine::Vec3, Vector3Event> {
 public:
  void OnRaiseEvents(Engine::Vec3 value) override;
  Engine::BoundEvent<Engine::Vec3> OnInvoked;
  Engine::BoundEvent<float> OnInvokedWithX;
  Engine::BoundEvent<float> OnInvokedWithY;
  Engine::BoundEvent<float> OnInvokedWithZ;
};

}  // namespace Orvessa::Internal::DataBank::BasicTypes
