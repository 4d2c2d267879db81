/*
 * Stores assets and places copies of templates. The store owns every asset in one list and also
 * indexes those with a path. Both Instantiate overloads build inside a creation batch, so the pose
 * is settled before anything wakes.
 */
#include "engine/core/asset.hpp"

#include "engine/core/world.hpp"

namespace Engine {

Asset& AssetStore::Add(std::unique_ptr<Asset> asset, std::string path) {
  Asset& ref = *asset;
  ref.path_ = path;
  // Reusing a path redirects lookups to the newer asset, while the older one stays owned by the
  // list.
  if (!path.empty()) byPath_[std::move(path)] = &ref;
  assets_.push_back(std::move(asset));
  return ref;
}

Asset* AssetStore::Find(std::string_view path) const {
  auto it = byPath_.find(path);
  return it == byPath_.end() ? nullptr : it->second;
}

GameObject& Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent) {
  World& world = parent ? parent->GetWorld() : World::Current();
  world.BeginBatch();
  GameObject* root = nullptr;
  try {
    root = &tmpl.Build(world, parent);
    root->GetTransform().SetPositionAndRotation(position, rotation);
  } catch (...) {
    // Closed on failure too, or the world's batch would stay open.
    world.EndBatch();
    throw;
  }
  world.EndBatch();
  return *root;
}

GameObject& Instantiate(const Template& tmpl, Transform* parent, bool worldPositionStays) {
  World& world = parent ? parent->GetWorld() : World::Current();
  world.BeginBatch();
  GameObject* root = nullptr;
  try {
    root = &tmpl.Build(world, parent);
    if (worldPositionStays && parent) {
      Transform& t = root->GetTransform();
      // Reuses the local pose as a world pose: a template at x = 2 under a parent at x = 5 ends at
      // world x = 2, not 7.
      Vec3 p = t.LocalPosition();
      Quat r = t.LocalRotation();
      t.SetPositionAndRotation(p, r);
    }
  } catch (...) {
    world.EndBatch();
    throw;
  }
  world.EndBatch();
  return *root;
}

}  // namespace Engine
