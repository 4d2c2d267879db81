#pragma once
#include <string>

#include "engine/content/load_context.hpp"
#include "engine/core/world.hpp"

namespace TestSupport {

/// Reads fields the way the content loader does, without files: object paths resolve below
/// `root` ("" or "." is the root itself) or, without a root, from the world's roots
/// ("Root/Child"); assets and templates come from the world's asset store by path.
class FakeLoadContext : public Engine::LoadContext {
 public:
  FakeLoadContext(Engine::World& world, Engine::ContentReport& report,
                  std::string file = "test.json", Engine::GameObject* root = nullptr)
      : LoadContext(world, report, std::move(file)), root_(root) {}
  Engine::GameObject* ResolveObject(std::string_view path) override {
    Engine::GameObject* found = nullptr;
    if (!root_) {
      found = GetWorld().FindObject(path);
    } else if (path.empty() || path == ".") {
      found = root_;
    } else if (Engine::Transform* t = root_->GetTransform().Find(path)) {
      found = &t->GetGameObject();
    }
    if (!found) ReportError("no object at path \"" + std::string(path) + "\"");
    return found;
  }
  Engine::Asset* ResolveAsset(std::string_view path) override {
    if (Engine::Asset* a = GetWorld().Assets().Find(path)) return a;
    ReportError("no asset \"" + std::string(path) + "\"");
    return nullptr;
  }
  const Engine::Template* ResolveTemplate(std::string_view path) override {
    return dynamic_cast<const Engine::Template*>(ResolveAsset(path));
  }

 private:
  Engine::GameObject* root_;
};

}  // namespace TestSupport
