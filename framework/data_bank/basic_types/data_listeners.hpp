#pragma once
#include <string>

#include "engine/core/bound_event.hpp"
#include "engine/core/component.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"

namespace Orvessa::Internal::DataBank::BasicTypes {

/// Forwards changes of a channel `D` (a `DataBankTyped<T>`) to `OnRaiseEvents` while enabled.
/// Enabling does not report the current value; without a channel it does nothing.
template <class T, class D>
class BasicDataListenerBase : public Engine::Behaviour {
 public:
  /// Called with the new value on each change of `m_data` while enabled.
  virtual void OnRaiseEvents(T value) = 0;

  /// The watched channel (editor).
  D* m_data = nullptr;

 protected:
  void OnEnable() override {
    if (!m_data) return;
    subscribed_ = m_data;
    subscribed_->AddOnValueChange(MakeCallback());
  }
  void OnDisable() override { Unsubscribe(); }
  void OnDestroy() override { Unsubscribe(); }

 private:
  typename D::Callback MakeCallback() {
    return D::Callback::Bind(this, &BasicDataListenerBase::OnRaiseEvents);
  }
  void Unsubscribe() {
    if (!subscribed_) return;
    subscribed_->RemoveOnValueChange(MakeCallback());
    subscribed_ = nullptr;
  }

  D* subscribed_ = nullptr;
};

/// Fires `OnChanged`(value), then `OnTrue` or `OnFalse`.
class BoolDataListener : public BasicDataListenerBase<bool, BoolData> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(bool value) override;
  /// Fired with each new value (editor).
  Engine::BoundEvent<bool> OnChanged;
  /// Fired after OnChanged when the value is true (editor).
  Engine::BoundEvent<> OnTrue;
  /// Fired after OnChanged when the value is false (editor).
  Engine::BoundEvent<> OnFalse;
};

/// Fires `OnChanged` with each change of its channel.
class IntDataListener : public BasicDataListenerBase<int, IntData> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(int value) override { OnChanged.Invoke(value); }
  /// Fired with each new value (editor).
  Engine::BoundEvent<int> OnChanged;
};

/// Fires `OnChanged` with each change of its channel.
class FloatDataListener : public BasicDataListenerBase<float, FloatData> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(float value) override { OnChanged.Invoke(value); }
  /// Fired with each new value (editor).
  Engine::BoundEvent<float> OnChanged;
};

/// Fires `OnChanged` with each change of its channel.
class StringDataListener : public BasicDataListenerBase<std::string, StringData> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(std::string value) override { OnChanged.Invoke(value); }
  /// Fired with each new value (editor).
  Engine::BoundEvent<std::string> OnChanged;
};

/// Fires `OnChanged` with each change of its channel.
class QuaternionDataListener : public BasicDataListenerBase<Engine::Quat, QuaternionData> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(Engine::Quat value) override { OnChanged.Invoke(value); }
  /// Fired with each new value (editor).
  Engine::BoundEvent<Engine::Quat> OnChanged;
};

/// Fires `OnChanged`(v), `OnXChanged`(v.x), `OnYChanged`(v.y).
class Vector2DataListener : public BasicDataListenerBase<Engine::Vec2, Vector2Data> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(Engine::Vec2 value) override;
  /// Fired with each new value (editor).
  Engine::BoundEvent<Engine::Vec2> OnChanged;
  /// Fired with the new value's x (editor).
  Engine::BoundEvent<float> OnXChanged;
  /// Fired with the new value's y (editor).
  Engine::BoundEvent<float> OnYChanged;
};

/// Fires `OnChanged`(v), then x, y and z.
class Vector3DataListener : public BasicDataListenerBase<Engine::Vec3, Vector3Data> {
 public:
  /// Fires the events below, in order.
  void OnRaiseEvents(Engine::Vec3 value) override;
  /// Fired with each new value (editor).
  Engine::BoundEvent<Engine::Vec3> OnChanged;
  /// Fired with the new value's x (editor).
  Engine::BoundEvent<float> OnXChanged;
  /// Fired with the new value's y (editor).
  Engine::BoundEvent<float> OnYChanged;
  /// Fired with the new value's z (editor).
  Engine::BoundEvent<float> OnZChanged;
};

}  // namespace Orvessa::Internal::DataBank::BasicTypes
