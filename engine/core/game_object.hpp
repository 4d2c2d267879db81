#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace Engine {

/// A node of the scene: name, layer (0-31), active flag, one transform and an ordered list of
/// components. Created by `World::CreateObject` or by instantiating a template; owned by the
/// world and destroyed with its parent.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  World& GetWorld() const { return world_; }
  Transform& GetTransform() const { return *transform_; }
  int Layer() const { return layer_; }
  /// Physics reads the new layer at its next step.
  void SetLayer(int layer);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsMarkedForDestroy() const { return destroyRequested_; }

  /// Appends a component; on an active object it wakes (and is enabled) inside this call.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(!std::is_same_v<T, Transform>, "every object has its one Transform already");
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T& GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) return *existing;
    return AddComponent<T>();
  }
  /// Attaches a component made elsewhere (the type registry builds them by name).
  Component& AddComponentInstance(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  /// First component that is a T (subclasses included), in component order.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object and its descendants in hierarchy order (depth first, children in order);
  /// inactive objects are skipped unless `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children())
      if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// This object, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
      const GameObject& go = t->GetGameObject();
      if (!includeInactive && !go.activeInHierarchy_) continue;
      if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// Changes whenever a component is added or removed: lists made from the components stay
  /// good while it reads the same.
  uint64_t ComponentsStamp() const { return componentsStamp_; }

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name);
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_->Children())
      child->GetGameObject().CollectInChildren(out, includeInactive);
  }

  World& world_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  uint64_t componentsStamp_ = 0;
  bool destroying_ = false;
  bool pendingBatch_ = false;
  size_t worldIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine
