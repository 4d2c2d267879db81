/*
 * Resolves the references met while one content file is read. Object paths are searched in the
 * tree chosen last, either a template's root or a scene's roots, and a failed search is reported
 * and gives nullptr. Asset and template paths are passed on to the loader together with this
 * context.
 */
#include "engine/content/content_context.hpp"

#include "engine/content/content_loader.hpp"
#include "engine/core/game_object.hpp"

namespace Engine {

ContentContext::ContentContext(ContentLoader& loader, ContentReport& report, std::string file)
    : LoadContext(loader.GetWorld(), report, std::move(file)), loader_(loader) {}

// Clears the other pointer, because ResolveObject tests the template root first and would
// otherwise ignore a scene set later.
void ContentContext::ResolveInTemplate(GameObject& root) {
  templateRoot_ = &root;
  sceneRoots_ = nullptr;
}

void ContentContext::ResolveInScene(const std::vector<GameObject*>& roots) {
  templateRoot_ = nullptr;
  // Only the address is kept, so the caller's vector must outlive the lookups.
  sceneRoots_ = &roots;
}

GameObject* ContentContext::ResolveObject(std::string_view path) {
  auto quoted = [path] { return "\"" + std::string(path) + "\""; };
  if (templateRoot_) {
    if (path.empty() || path == ".") return templateRoot_;
    if (Transform* t = templateRoot_->GetTransform().Find(path)) return &t->GetGameObject();
    ReportError("no object " + quoted() + " below the template's root '" + templateRoot_->Name() +
                "'");
    return nullptr;
  }
  if (sceneRoots_) {
    size_t slash = path.find('/');
    // "Player/Pivot" gives "Player"; without a slash the whole path is the name, and "/Pivot"
    // gives an empty one.
    std::string_view rootName = path.substr(0, slash);
    if (rootName.empty()) {
      ReportError("object path " + quoted() +
                  " must start with the name of a root object of the scene");
      return nullptr;
    }
    for (GameObject* root : *sceneRoots_) {
      // Root names may repeat: a bare name takes the first match, while a longer path goes on to
      // the next root of that name if the descendant is not found.
      if (root->Name() != rootName) continue;
      if (slash == std::string_view::npos) return root;
      if (Transform* t = root->GetTransform().Find(path.substr(slash + 1)))
        return &t->GetGameObject();
    }
    ReportError("no object " + quoted() + " in the scene");
    return nullptr;
  }
  ReportError("object " + quoted() +
              " cannot be referred to here: a data asset refers only to assets and templates");
  return nullptr;
}

Asset* ContentContext::ResolveAsset(std::string_view path) {
  return loader_.ResolveAsset(path, *this);
}

const Template* ContentContext::ResolveTemplate(std::string_view path) {
  return loader_.ResolveTemplate(path, *this);
}

}  // namespace Engine
