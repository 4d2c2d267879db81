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
  void OnRaiseEvents(bool value) override;
  Engine::BoundEvent<bool> OnChanged;
  Engine::BoundEvent<> OnTrue;
  Engine::BoundEvent<> OnFalse;
};

class IntDataListener : public BasicDataListenerBase<int, IntData> {
 public:
  void OnRaiseEvents(int value) override { OnChanged.Invoke(value); }
  Engine::BoundEvent<int> OnChanged;
};

class FloatDataListener : public BasicDataListenerBase<float, FloatData> {
 public:
  void OnRaiseEvents(float value) override { OnChanged.Invoke(value); }
  Engine::BoundEvent<float> OnChanged;
};

class StringDataListener : public BasicDataListenerBase<std::string, StringData> {
 public:
  void OnRaiseEvents(std::string value) override { OnChanged.Invoke(value); }
  Engine::BoundEvent<std::string> OnChanged;
};

class QuaternionDataListener : public BasicDataListenerBase<Engine::Quat, QuaternionData> {
 public:
  void OnRaiseEvents(Engine::Quat value) override { OnChanged.Invoke(value); }
  Engine::BoundEvent<Engine::Quat> OnChanged;
};

/// Fires `OnChanged`(v), `OnXChanged`(v.x), `OnYChanged`(v.y).
class Vector2DataListener : public BasicDataListenerBase<Engine::Vec2, Vector2Data> {
 public:
  void OnRaiseEvents(Engine::Vec2 value) override;
  Engine::BoundEvent<Engine::Vec2> OnChanged;
  Engine::BoundEvent<float> OnXChanged;
  Engine::BoundEvent<float> OnYChanged;
};

/// Fires `OnChanged`(v), then x, y and z.
class Vector3DataListener : public BasicDataListenerBase<Engine::Vec3, Vector3Data> {
 public:
  void OnRaiseEvents(Engine::Vec3 value) override;
  Engine::BoundEvent<Engine::Vec3> OnChanged;
  Engine::BoundEvent<float> OnXChanged;
  Engine::BoundEvent<float> OnYChanged;
  Engine::BoundEvent<float> OnZChanged;
};

}  // namespace Orvessa::Internal::DataBank::BasicTypes
