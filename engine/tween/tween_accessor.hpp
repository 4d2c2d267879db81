#pragma once
#include <cstdint>
#include <utility>

#include "engine/core/math.hpp"

namespace Engine {

/// How a tween blends its start and end values.
enum class TweenValueKind : uint8_t {
  Linear,    ///< component-wise (floats, vectors)
  Rotation,  ///< spherical, the shorter way (quaternions)
};

/// Reads and writes the value a tween drives, packed in a Vec4 (a float in x, a vector in xyz,
/// a quaternion as x, y, z, w). Made once per tween; the runner calls it each update.
class TweenAccessor {
 public:
  virtual ~TweenAccessor() = default;
  /// Called once, when the tween begins: its start value.
  virtual Vec4 Get() = 0;
  /// Called at every update of the running tween.
  virtual void Set(const Vec4& value) = 0;
};

inline Vec4 PackQuat(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat UnpackQuat(const Vec4& v) {
  return Quat(v.w, v.x, v.y, v.z);
}

namespace detail {

template <class Getter, class Setter>
class FloatAccessor final : public TweenAccessor {
 public:
  FloatAccessor(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
  Vec4 Get() override { return Vec4(static_cast<float>(get_()), 0, 0, 0); }
  void Set(const Vec4& value) override { set_(value.x); }

 private:
  Getter get_;
  Setter set_;
};

template <class Getter, class Setter>
class Vec3Accessor final : public TweenAccessor {
 public:
  Vec3Accessor(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
  Vec4 Get() override { return Vec4(Vec3(get_()), 0); }
  void Set(const Vec4& value) override { set_(Vec3(value)); }

 private:
  Getter get_;
  Setter set_;
};

template <class Getter, class Setter>
class QuatAccessor final : public TweenAccessor {
 public:
  QuatAccessor(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
  Vec4 Get() override { return PackQuat(Quat(get_())); }
  void Set(const Vec4& value) override { set_(UnpackQuat(value)); }

 private:
  Getter get_;
  Setter set_;
};

}  // namespace detail

}  // namespace Engine
