#pragma once
#include <cmath>
#include <string>

#include "engine/core/math.hpp"

namespace Orvessa::Internal::DataBank {

/// Value equality of channel values: exact for numbers and for vectors and quaternions
/// (component by component), with NaN equal to NaN; text equality for strings.
inline bool ChannelValueEquals(bool a, bool b) {
  return a == b;
}
inline bool ChannelValueEquals(int a, int b) {
  return a == b;
}
inline bool ChannelValueEquals(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}
inline bool ChannelValueEquals(const std::string& a, const std::string& b) {
  return a == b;
}
template <class V>
requires(std::is_same_v<V, Engine::Vec2> || std::is_same_v<V, Engine::Vec3> ||
         std::is_same_v<V, Engine::Quat>) bool ChannelValueEquals(const V& a, const V& b) {
  for (int i = 0; i < V::length(); ++i)
    if (!ChannelValueEquals(a[i], b[i])) return false;
  return true;
}

/// The text form of a channel value: "True"/"False", classic decimal numbers, the string
/// itself, "(x, y)", "(x, y, z)" and "(x, y, z, w)".
std::string ChannelText(bool value);
std::string ChannelText(int value);
std::string ChannelText(float value);
std::string ChannelText(const std::string& value);
std::string ChannelText(Engine::Vec2 value);
std::string ChannelText(Engine::Vec3 value);
std::string ChannelText(Engine::Quat value);

/// The value type's name, for messages.
template <class T>
const char* ChannelTypeName() {
  if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_same_v<T, int>)
    return "int";
  else if constexpr (std::is_same_v<T, float>)
    return "float";
  else if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else if constexpr (std::is_same_v<T, Engine::Vec2>)
    return "Vector2";
  else if constexpr (std::is_same_v<T, Engine::Vec3>)
    return "Vector3";
  else if constexpr (std::is_same_v<T, Engine::Quat>)
    return "Quaternion";
  else
    return "value";
}

}  // namespace Orvessa::Internal::DataBank
