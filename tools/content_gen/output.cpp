/*
 * Rounds numbers to short JSON values and stores each document as indented text with a closing
 * newline, in the order added.
 */
#include <cmath>

#include "tools/content_gen/rig.hpp"

namespace Gen {

void Output::Add(const std::string& path, const Json& json) {
  files_.push_back({path, json.dump(2) + "\n"});
}

Json Num(float v) {
  float r = std::round(v * 10000.0f) / 10000.0f;
  if (r == 0) r = 0;  // no "-0.0" in the files
  if (r == std::round(r) && std::fabs(r) < 1e6f) return static_cast<int>(r);
  // Rounding again as a double drops the float's widening error: 0.78f would otherwise print as
  // 0.7799999713897705.
  return static_cast<double>(std::round(static_cast<double>(r) * 10000.0) / 10000.0);
}

Json V3(float x, float y, float z) {
  return Json::array({Num(x), Num(y), Num(z)});
}

}  // namespace Gen
