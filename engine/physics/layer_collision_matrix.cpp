/*
 * Stores layer pairs as one 32-bit row per layer and fills them from a scene's JSON. ReadJson
 * starts with every pair colliding, checks the entries one by one, and passes the good ones to
 * Set, which writes both mirrored bits so that either order of lookup gives the same answer.
 */
#include "engine/physics/layer_collision_matrix.hpp"

#include <nlohmann/json.hpp>

#include "engine/content/content_report.hpp"

namespace Engine {

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  if (collide) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    // Set(11, 12, false) clears bit 12 in row 11 and bit 11 in row 12.
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

namespace {

bool ReadLayer(const nlohmann::json& j, int& layer) {
  if (!j.is_number_integer()) return false;
  int64_t v = j.get<int64_t>();
  // The range is checked on the 64-bit value, before narrowing could wrap a large number into a
  // valid layer.
  if (v < 0 || v >= LayerCollisionMatrix::kLayerCount) return false;
  layer = static_cast<int>(v);
  return true;
}

}  // namespace

bool LayerCollisionMatrix::ReadJson(const nlohmann::json& settings, ContentReport& report,
                                    const std::string& file, const std::string& pointer) {
  // Resetting first means that pairs ignored by an earlier read do not survive, even when this one
  // fails.
  Reset();
  if (!settings.is_object()) {
    report.Add(file, pointer, "expected an object such as {\"ignore\": [[11, 12]]}");
    return false;
  }
  bool ok = true;
  for (auto it = settings.begin(); it != settings.end(); ++it) {
    if (it.key() != "ignore") {
      report.Add(file, pointer + "/" + it.key(), "unknown physics setting '" + it.key() + "'");
      ok = false;
    }
  }
  auto ignore = settings.find("ignore");
  // A missing list is no error: the result depends on the unknown keys alone.
  if (ignore == settings.end()) return ok;
  const std::string at = pointer + "/ignore";
  if (!ignore->is_array()) {
    report.Add(file, at, "expected an array of layer pairs [a, b]");
    return false;
  }
  for (size_t i = 0; i < ignore->size(); ++i) {
    const nlohmann::json& pair = (*ignore)[i];
    int a = 0, b = 0;
    if (!pair.is_array() || pair.size() != 2 || !ReadLayer(pair[0], a) || !ReadLayer(pair[1], b)) {
      report.Add(file, at + "/" + std::to_string(i),
                 "expected a pair of layers [a, b], each an integer 0-31, got " + pair.dump());
      ok = false;
      continue;
    }
    Set(a, b, false);
  }
  return ok;
}

}  // namespace Engine
