/*
 * Keeps a tree of poses and works out world values only when they are read. A setter writes local
 * values and calls Invalidate, which marks the subtree dirty, stamps it from one shared counter
 * and tells watchers. A reader calls Recompute, which brings the parents up to date first and then
 * caches the result. SetParent also keeps the world's root list in step and has the world
 * reconcile activity once the links are final.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace Engine {

namespace {
// Starts at 1 so that stamp 0 can mean a transform that has not been invalidated yet.
uint64_t nextChangeStamp = 1;
}

uint64_t Transform::LatestChangeStamp() {
  return nextChangeStamp - 1;
}

void TransformWatcher::Watch(Transform& t) {
  Unwatch();
  watched_ = &t;
  next_ = t.watchers_;
  t.watchers_ = this;
}

void TransformWatcher::Unwatch() {
  if (!watched_) return;
  for (TransformWatcher** at = &watched_->watchers_; *at; at = &(*at)->next_)
    if (*at == this) {
      *at = next_;
      break;
    }
  watched_ = nullptr;
  next_ = nullptr;
}

Transform::~Transform() {
  // Watchers may outlive their transform when an object is torn down as a whole.
  for (TransformWatcher* w = watchers_; w;) {
    // Read before the link is cleared. With watched_ null, a later Unwatch returns at once instead
    // of walking a list in a freed transform.
    TransformWatcher* next = w->next_;
    w->watched_ = nullptr;
    w->next_ = nullptr;
    w = next;
  }
}

// A new transform is dirty with stamp 0, so its first call gets past the early return and receives
// a stamp.
void Transform::Invalidate() {
  // A dirty transform has dirty descendants already (reading a child cleans its ancestors),
  // and their stamps are newer than anything synced since.
  if (dirty_ && changeStamp_ != 0) return;
  dirty_ = true;
  changeStamp_ = nextChangeStamp++;
  for (TransformWatcher* w = watchers_; w; w = w->next_) w->TransformMoved();
  for (Transform* child : children_) child->Invalidate();
}

void Transform::Recompute() const {
  if (!dirty_) return;
  Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1), localScale_);
  if (parent_) {
    // This call refreshes the parent chain, so the parent's cached rotation and scale can be read
    // directly below. With an unrotated parent at x 10 scaled by 2, local x 1 becomes world x 12.
    const Mat4& parentMatrix = parent_->LocalToWorld();
    localToWorld_ = parentMatrix * local;
    worldPosition_ = Vec3(parentMatrix * Vec4(localPosition_, 1));
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    localToWorld_ = local;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Invalidate();
}

void Transform::SetLocalRotation(Quat r) {
  localRotation_ = glm::normalize(r);
  Invalidate();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Invalidate();
}

void Transform::SetLocalPositionAndRotation(Vec3 p, Quat r) {
  localPosition_ = p;
  localRotation_ = glm::normalize(r);
  Invalidate();
}

Vec3 Transform::Position() const {
  Recompute();
  return worldPosition_;
}

Quat Transform::Rotation() const {
  Recompute();
  return worldRotation_;
}

Vec3 Transform::LossyScale() const {
  Recompute();
  return worldScale_;
}

const Mat4& Transform::LocalToWorld() const {
  Recompute();
  return localToWorld_;
}

Mat4 Transform::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1));
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat r) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * r);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(r);
  }
  Invalidate();
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
  SetRotation(LookRotation(worldPoint - Position(), up));
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse itself as parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

std::string Transform::Path() const {
  std::string path = GetGameObject().Name();
  for (const Transform* t = parent_; t; t = t->parent_)
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    GetWorld().Log().Error("SetParent refused: " + Path() + " cannot go under its own descendant " +
                           parent->Path());
    return;
  }
  // The world pose is read while the old parent is still linked; after the relinking it would come
  // out relative to the new one.
  Vec3 position = Position();
  Quat rotation = Rotation();
  Vec3 scale = LossyScale();
  GameObject& self = GetGameObject();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    GetWorld().RemoveRoot(self);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    GetWorld().AddRoot(self);
  }
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(position);
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * rotation);
      Vec3 parentScale = parent_->LossyScale();
      // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis cannot be
      // divided by, so the world value is taken as it is.
      localScale_ = Vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                         parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                         parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
    } else {
      localPosition_ = position;
      localRotation_ = rotation;
      localScale_ = scale;
    }
  }
  dirty_ = false;  // force the walk to reach every descendant
  Invalidate();
  GetWorld().HierarchyChanged();
  // Last, since this may run component callbacks, which must find the links and the pose final.
  GetWorld().Reconcile(self);
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal, so the index is the place in the finished list: in A B C, moving A
  // to 2 gives B C A, and 5 does the same.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  GetWorld().HierarchyChanged();
}

// Takes one name off the path per turn. Empty parts and dots are skipped, so an empty path returns
// this transform. The first child with a matching name is taken, with no return to a later one of
// the same name.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->GetGameObject().Name() == name) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

}  // namespace Engine
