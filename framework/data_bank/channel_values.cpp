/*
 * Turns channel values into text: scalars are formatted directly, while vectors and quaternions
 * share one helper that joins their components.
 */
#include "framework/data_bank/channel_values.hpp"

#include "framework/utilities/number_text.hpp"

namespace Orvessa::Internal::DataBank {

namespace {
// A separator precedes every value but the first, so three values get two; a count of 0 gives
// "()".
std::string Components(const float* values, int count) {
  std::string text = "(";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    text += Utilities::FormatFloat(values[i]);
  }
  return text + ")";
}
}  // namespace

std::string ChannelText(bool value) {
  return Utilities::FormatBool(value);
}
std::string ChannelText(int value) {
  return std::to_string(value);
}
std::string ChannelText(float value) {
  return Utilities::FormatFloat(value);
}
std::string ChannelText(const std::string& value) {
  return value;
}
std::string ChannelText(Engine::Vec2 value) {
  return Components(&value[0], 2);
}
std::string ChannelText(Engine::Vec3 value) {
  return Components(&value[0], 3);
}
std::string ChannelText(Engine::Quat value) {
  // Copied by name, so the text reads x, y, z, w whatever order the quaternion stores them in.
  const float xyzw[4] = {value.x, value.y, value.z, value.w};
  return Components(xyzw, 4);
}

}  // namespace Orvessa::Internal::DataBank
