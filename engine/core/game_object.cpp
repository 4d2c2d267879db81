/*
 * Builds an object around its transform and hands later changes of its components or active flag
 * to the world to reconcile.
 */
#include "engine/core/game_object.hpp"

#include "engine/core/world.hpp"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : world_(world) {
  name_ = std::move(name);
  // Stored directly, not through `Attach`, so the transform comes first in the list and the stamp
  // is still 0 afterwards.
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    world_.Log().Error("SetLayer: layer " + std::to_string(layer) + " of " + transform_->Path() +
                       " is outside 0..31");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.Reconcile(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The back pointer must be set before the world sees the component, since `GetGameObject`
  // dereferences it unchecked.
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  ++componentsStamp_;
  world_.Register(c);
  if (activeInHierarchy_) world_.AddLive(c);
  if (!world_.InBatch()) {
    world_.ReconcileComponent(c);
  } else if (!pendingBatch_) {
    // Added to a live object inside a batch: wakes with the batch.
    world_.batchCreated_.emplace_back(*this);
  }
}

}  // namespace Engine
