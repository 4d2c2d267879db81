#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {

class World;
class LoadContext;

/// Applies one key of a scene's "settings" to the world before any scene object is created.
/// Reports its own errors through `ctx` (whose pointer is at the key).
using SceneSettingHandler =
    std::function<void(World& world, const nlohmann::json& value, LoadContext& ctx)>;

/// Lets a module own a key under a scene's "settings" ("gravity", "collisionMatrix") without the
/// loader knowing it. Call from the module's Register...Types(); registering a key again
/// replaces its handler.
void RegisterSceneSetting(std::string name, SceneSettingHandler handler);
/// The handler of `name`, or nullptr when no module owns that key.
const SceneSettingHandler* FindSceneSetting(std::string_view name);

}  // namespace Engine
