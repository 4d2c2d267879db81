#pragma once
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace Engine {

class Transform;

/// Told each time the transform it watches gets a new change stamp: a service that mirrors
/// transforms (physics) then visits only those that moved, not every one it keeps.
class TransformWatcher {
 public:
  virtual void TransformMoved() = 0;
  /// Starts watching `t`, after letting go of any earlier transform.
  void Watch(Transform& t);
  void Unwatch();

 protected:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;
  ~TransformWatcher() { Unwatch(); }

 private:
  friend class Transform;
  Transform* watched_ = nullptr;
  TransformWatcher* next_ = nullptr;
};

/// Position, rotation and scale of a game object relative to its parent, with the world pose
/// derived and cached. Every game object has exactly one, first in its component list.
class Transform final : public Component {
 public:
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);
  void SetLocalPositionAndRotation(Vec3 p, Quat r);
  Vec3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

  Vec3 Position() const;
  Quat Rotation() const;
  /// World scale, ignoring skew from rotated non-uniform parents.
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void SetPositionAndRotation(Vec3 p, Quat r);
  Vec3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
  void SetEulerAnglesWorld(Vec3 degrees) { SetRotation(Euler(degrees)); }

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }
  /// Turns +z towards `worldPoint`.
  void LookAt(Vec3 worldPoint, Vec3 up = kUp);
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

  Transform* Parent() const { return parent_; }
  /// Re-parents; with `worldPositionStays` the world pose is kept. Refuses a cycle.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  /// Descendant by path of names separated by '/', or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();
  /// Path of names from the root, for messages.
  std::string Path() const;

  /// Grows whenever this transform's world pose may have changed (its own or an ancestor's
  /// change); physics compares it with what it last synced.
  uint64_t ChangeStamp() const { return changeStamp_; }
  /// The newest stamp given to any transform: when it has not grown, nothing has moved.
  static uint64_t LatestChangeStamp();

  ~Transform() override;

 private:
  friend class GameObject;
  friend class World;
  friend class TransformWatcher;
  void Invalidate();
  void Recompute() const;

  Vec3 localPosition_{0};
  Quat localRotation_{kIdentity};
  Vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t changeStamp_ = 0;
  TransformWatcher* watchers_ = nullptr;

  mutable bool dirty_ = true;
  mutable Vec3 worldPosition_{0};
  mutable Quat worldRotation_{kIdentity};
  mutable Vec3 worldScale_{1};
  mutable Mat4 localToWorld_{1};
};

}  // namespace Engine
