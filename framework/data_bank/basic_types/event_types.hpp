#pragma once
#include <string>

#include "engine/core/math.hpp"
#include "framework/data_bank/event.hpp"

namespace Orvessa::Internal::DataBank::BasicTypes {

/// An event carrying a bool.
class BoolEvent : public Event<bool> {};
/// An event carrying an int.
class IntEvent : public Event<int> {};
/// An event carrying a float.
class FloatEvent : public Event<float> {};
/// An event carrying a string.
class StringEvent : public Event<std::string> {};
/// An event carrying a 2D vector.
class Vector2Event : public Event<Engine::Vec2> {};
/// An event carrying a 3D vector.
class Vector3Event : public Event<Engine::Vec3> {};
/// An event carrying a rotation; its event value starts as the identity rotation.
class QuaternionEvent : public Event<Engine::Quat> {
 public:
  QuaternionEvent() { m_eventValue = Engine::kIdentity; }
};

}  // namespace Orvessa::Internal::DataBank::BasicTypes
