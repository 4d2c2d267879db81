#pragma once
#include <string>
#include <type_traits>

#include "engine/core/math.hpp"
#include "framework/data_bank/reference_base.hpp"

namespace Orvessa::Internal::DataBank::BasicTypes {

/// A channel of a bool.
class BoolData : public DataBankTyped<bool> {};
/// A channel of an int.
class IntData : public DataBankTyped<int> {};
/// A channel of a float.
class FloatData : public DataBankTyped<float> {};
/// A channel of a 2D vector.
class Vector2Data : public DataBankTyped<Engine::Vec2> {};
/// A channel of a 3D vector.
class Vector3Data : public DataBankTyped<Engine::Vec3> {};
/// A channel of a rotation; its editor value starts as the identity rotation.
class QuaternionData : public DataBankTyped<Engine::Quat> {
 public:
  QuaternionData() { m_editorValue = Engine::kIdentity; }
};

/// A channel of text.
class StringData : public DataBankTyped<std::string> {
 public:
  /// `Value` becomes the text form of `object`: a string as it is, "True"/"False", numbers in
  /// classic decimal, vectors as "(x, y)". Bindable with a string.
  template <class O>
  void FromObject(const O& object) {
    if constexpr (std::is_convertible_v<const O&, std::string>)
      SetValue(std::string(object));
    else if constexpr (std::is_same_v<O, bool> || std::is_same_v<O, int> ||
                       std::is_same_v<O, float> || std::is_same_v<O, Engine::Vec2> ||
                       std::is_same_v<O, Engine::Vec3> || std::is_same_v<O, Engine::Quat>)
      SetValue(ChannelText(object));
    else if constexpr (std::is_integral_v<O>)
      SetValue(std::to_string(object));
    else
      SetValue(ChannelText(static_cast<float>(object)));
  }
};

}  // namespace Orvessa::Internal::DataBank::BasicTypes
