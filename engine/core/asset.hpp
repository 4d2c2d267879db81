#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace Engine {

class GameObject;
class Transform;
class World;

/// A data asset: single-purpose data loaded with the content (states, channels, collections).
/// Assets live as long as their world, longer than any component, so components may keep plain
/// pointers to them. One instance per content path: assets compare by identity.
class Asset : public Object {
 public:
  /// Content path (e.g. "assets/input_axis.json"); empty for assets made in code.
  const std::string& Path() const { return path_; }
  /// Called once when the asset is loaded, before any scene component wakes.
  virtual void OnEnable() {}

 private:
  friend class AssetStore;
  std::string path_;
};

/// An object template: builds a fresh copy of its object tree. Use `Instantiate` to place it.
class Template : public Asset {
 public:
  /// Creates the tree under `parent` (or as a root) and returns its root. Called inside a
  /// creation batch: nothing wakes until the batch ends.
  virtual GameObject& Build(World& world, Transform* parent) const = 0;
};

/// A template built by a function: for code and tests.
class FunctionTemplate final : public Template {
 public:
  using Builder = std::function<GameObject&(World&, Transform*)>;
  explicit FunctionTemplate(Builder builder) : builder_(std::move(builder)) {}
  GameObject& Build(World& world, Transform* parent) const override {
    return builder_(world, parent);
  }

 private:
  Builder builder_;
};

/// Owns a world's assets, by path when they came from content.
class AssetStore {
 public:
  /// Takes ownership; `path` may be empty. The asset's `OnEnable` is not called here.
  Asset& Add(std::unique_ptr<Asset> asset, std::string path = {});
  template <class T, class... A>
  T& Create(std::string name, A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    owned->SetName(std::move(name));
    T& ref = *owned;
    Add(std::move(owned));
    return ref;
  }
  /// Like `Create`, then enables it as loading would.
  template <class T, class... A>
  T& CreateEnabled(std::string name, A&&... args) {
    T& asset = Create<T>(std::move(name), std::forward<A>(args)...);
    asset.OnEnable();
    return asset;
  }
  Asset* Find(std::string_view path) const;
  const std::vector<std::unique_ptr<Asset>>& All() const { return assets_; }

 private:
  std::vector<std::unique_ptr<Asset>> assets_;
  std::map<std::string, Asset*, std::less<>> byPath_;
};

/// Places a copy of `tmpl` at a world position and rotation under `parent` (or as a root);
/// its active objects wake (`Awake`, `OnEnable`) before this returns.
GameObject& Instantiate(const Template& tmpl, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
/// A copy at the template's own pose, under `parent`; with `worldPositionStays` false the
/// template's pose is taken as local to the parent.
GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr,
                        bool worldPositionStays = false);

}  // namespace Engine
