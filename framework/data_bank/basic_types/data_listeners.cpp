/*
 * Splits one incoming value into several events: the whole value first, then a narrower event for
 * its truth or for each component.
 */
#include "framework/data_bank/basic_types/data_listeners.hpp"

namespace Orvessa::Internal::DataBank::BasicTypes {

void BoolDataListener::OnRaiseEvents(bool value) {
  OnChanged.Invoke(value);
  if (value)
    OnTrue.Invoke();
  else
    OnFalse.Invoke();
}

// The component events fire on every call, even for a component whose value stayed the same.
void Vector2DataListener::OnRaiseEvents(Engine::Vec2 value) {
  OnChanged.Invoke(value);
  OnXChanged.Invoke(value.x);
  OnYChanged.Invoke(value.y);
}

void Vector3DataListener::OnRaiseEvents(Engine::Vec3 value) {
  OnChanged.Invoke(value);
  OnXChanged.Invoke(value.x);
  OnYChanged.Invoke(value.y);
  OnZChanged.Invoke(value.z);
}

}  // namespace Orvessa::Internal::DataBank::BasicTypes
