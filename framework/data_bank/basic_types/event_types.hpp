#pragma once
#include <string>

#include "engine/core/math.hpp"
#include "framework/data_bank/event.hpp"

namespace Orvessa::Internal::DataBank::BasicTypes {

class BoolEvent : public Event<bool> {};
class IntEvent : public Event<int> {};
class FloatEvent : public Event<float> {};
class StringEvent : public Event<std::string> {};
class Vector2Event : public Event<Engine::Vec2> {};
class Vector3Event : public Event<Engine::Vec3> {};
/// Its event value starts as the identity rotation.
class QuaternionEvent : public Event<Engine::Quat> {
 public:
  QuaternionEvent() { m_eventValue = Engine::kIdentity; }
};

}  // namespace Orvessa::Internal::DataBank::BasicTypes
