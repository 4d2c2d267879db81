#pragma once
#include <string>
#include <vector>

#include "engine/content/load_context.hpp"

namespace Engine {

class ContentLoader;

/// The loader's way of resolving references while it reads one file: assets and templates by
/// content path through the loader, objects by path inside the tree being built.
class ContentContext final : public LoadContext {
 public:
  /// Resolves no objects until told where to look (data assets never refer to objects).
  ContentContext(ContentLoader& loader, ContentReport& report, std::string file);

  /// Object paths are relative to `root`: "" or "." is the root, "A/B" a descendant.
  void ResolveInTemplate(GameObject& root);
  /// Object paths start with the name of one of `roots` ("Player/Pivot").
  void ResolveInScene(const std::vector<GameObject*>& roots);

  GameObject* ResolveObject(std::string_view path) override;
  Asset* ResolveAsset(std::string_view path) override;
  const Template* ResolveTemplate(std::string_view path) override;

 private:
  ContentLoader& loader_;
  GameObject* templateRoot_ = nullptr;
  const std::vector<GameObject*>* sceneRoots_ = nullptr;
};

}  // namespace Engine
