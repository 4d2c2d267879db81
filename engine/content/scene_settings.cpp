/*
 * Holds one process-wide table of setting handlers, which modules fill by name and callers look up
 * by key.
 */
#include "engine/content/scene_settings.hpp"

#include <map>

namespace Engine {

namespace {
std::map<std::string, SceneSettingHandler, std::less<>>& Handlers() {
  static std::map<std::string, SceneSettingHandler, std::less<>> handlers;
  return handlers;
}
}  // namespace

void RegisterSceneSetting(std::string name, SceneSettingHandler handler) {
  Handlers()[std::move(name)] = std::move(handler);
}

const SceneSettingHandler* FindSceneSetting(std::string_view name) {
  auto it = Handlers().find(name);
  // Points into the map node, so later registrations of other names leave it valid.
  return it == Handlers().end() ? nullptr : &it->second;
}

}  // namespace Engine
