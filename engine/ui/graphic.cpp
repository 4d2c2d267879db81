/*
 * Multiplies colour and tint channel by channel; group opacity scales alpha only.
 */
#include "engine/ui/graphic.hpp"

namespace Engine {

Color Graphic::FinalColor(float alpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
}

}  // namespace Engine
