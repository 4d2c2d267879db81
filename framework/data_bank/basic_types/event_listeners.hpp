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
  /// Registers the type and its content fields.
  static void RegisterType();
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

/// Fires `OnInvoked` with each notification of its event.
class BoolEventListener : public BasicEventListenerBase<bool, BoolEvent> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(bool value) override { OnInvoked.Invoke(value); }
  /// Fired with each notification's value (editor).
  Engine::BoundEvent<bool> OnInvoked;
};

/// Fires `OnInvoked` with each notification of its event.
class IntEventListener : public BasicEventListenerBase<int, IntEvent> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(int value) override { OnInvoked.Invoke(value); }
  /// Fired with each notification's value (editor).
  Engine::BoundEvent<int> OnInvoked;
};

/// Fires `OnInvoked` with each notification of its event.
class FloatEventListener : public BasicEventListenerBase<float, FloatEvent> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(float value) override { OnInvoked.Invoke(value); }
  /// Fired with each notification's value (editor).
  Engine::BoundEvent<float> OnInvoked;
};

/// Fires `OnInvoked` with each notification of its event.
class StringEventListener : public BasicEventListenerBase<std::string, StringEvent> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(std::string value) override { OnInvoked.Invoke(value); }
  /// Fired with each notification's value (editor).
  Engine::BoundEvent<std::string> OnInvoked;
};

/// Fires `OnInvoked` with each notification of its event.
class QuaternionEventListener : public BasicEventListenerBase<Engine::Quat, QuaternionEvent> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(Engine::Quat value) override { OnInvoked.Invoke(value); }
  /// Fired with each notification's value (editor).
  Engine::BoundEvent<Engine::Quat> OnInvoked;
};

/// Fires `OnInvoked`(v), then `OnInvokedWithX`(v.x), `OnInvokedWithY`(v.y).
class Vector2EventListener : public BasicEventListenerBase<Engine::Vec2, Vector2Event> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(Engine::Vec2 value) override;
  /// Fired with each notification's value (editor).
  Engine::BoundEvent<Engine::Vec2> OnInvoked;
  /// Fired with the value's x (editor).
  Engine::BoundEvent<float> OnInvokedWithX;
  /// Fired with the value's y (editor).
  Engine::BoundEvent<float> OnInvokedWithY;
};

/// Fires `OnInvoked`(v), then x, y and z.
class Vector3EventListener : public BasicEventListenerBase<Engine::Vec3, Vector3Event> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(Engine::Vec3 value) override;
  /// Fired with each notification's value (editor).
  Engine::BoundEvent<Engine::Vec3> OnInvoked;
  /// Fired with the value's x (editor).
  Engine::BoundEvent<float> OnInvokedWithX;
  /// Fired with the value's y (editor).
  Engine::BoundEvent<float> OnInvokedWithY;
  /// Fired with the value's z (editor).
  Engine::BoundEvent<float> OnInvokedWithZ;
};

}  // namespace Orvessa::Internal::DataBank::BasicTypes
