#pragma once
#include "engine/animation/animation_curve.hpp"
#include "engine/content/field_codec.hpp"

/// JSON forms of curve keys: an object {"time": t, "value": v} or, shorter, an array whose
/// first number is the time and the rest the value: [t, v], [t, x, y, z], [t, r, g, b, a],
/// [t, "#RRGGBB"], [t, true]. Rotation values are [x, y, z] Euler degrees or [x, y, z, w].
namespace Engine {

namespace detail {
template <class Key, class Value>
bool ReadKey(Key& out, const Json& j, LoadContext& ctx) {
  Key key;
  if (j.is_array()) {
    if (j.size() < 2) return ctx.Error("expected a key [time, value...], got " + Describe(j));
    {
      auto scope = ctx.Enter(size_t{0});
      if (!FieldCodec<float>::Read(key.time, j[0], ctx)) return false;
    }
    Json value = j.size() == 2 ? j[1] : Json(std::vector<Json>(j.begin() + 1, j.end()));
    if (!FieldCodec<Value>::Read(key.value, value, ctx)) return false;
    out = key;
    return true;
  }
  if (!j.is_object())
    return ctx.Error("expected a key {\"time\": t, \"value\": v} or [t, v], got " + Describe(j));
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto scope = ctx.Enter(it.key());
    if (it.key() == "time")
      ok = FieldCodec<float>::Read(key.time, *it, ctx) && ok;
    else if (it.key() == "value")
      ok = FieldCodec<Value>::Read(key.value, *it, ctx) && ok;
    else
      ok = (ctx.ReportError("unknown field \"" + it.key() + "\" of a key"), false);
  }
  if (!j.contains("time") || !j.contains("value"))
    ok = (ctx.ReportError("a key needs \"time\" and \"value\""), false);
  if (ok) out = key;
  return ok;
}
}  // namespace detail

template <>
struct FieldCodec<FloatKey> {
  static bool Read(FloatKey& out, const Json& j, LoadContext& ctx) {
    return detail::ReadKey<FloatKey, float>(out, j, ctx);
  }
};
template <>
struct FieldCodec<Vec3Key> {
  static bool Read(Vec3Key& out, const Json& j, LoadContext& ctx) {
    return detail::ReadKey<Vec3Key, Vec3>(out, j, ctx);
  }
};
template <>
struct FieldCodec<QuatKey> {
  static bool Read(QuatKey& out, const Json& j, LoadContext& ctx) {
    return detail::ReadKey<QuatKey, Quat>(out, j, ctx);
  }
};
template <>
struct FieldCodec<ColorKey> {
  static bool Read(ColorKey& out, const Json& j, LoadContext& ctx) {
    return detail::ReadKey<ColorKey, Color>(out, j, ctx);
  }
};
template <>
struct FieldCodec<BoolKey> {
  static bool Read(BoolKey& out, const Json& j, LoadContext& ctx) {
    return detail::ReadKey<BoolKey, bool>(out, j, ctx);
  }
};

}  // namespace Engine
