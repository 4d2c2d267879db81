#pragma once
#include <filesystem>

#include "engine/core/world.hpp"
#include "engine/platform/settings_store.hpp"
#include "support/temp_dir.hpp"

namespace TestSupport {

/// A fresh settings folder per test, removed afterwards, so no test touches the user's data.
class SettingsFolder {
 public:
  const std::filesystem::path& Path() const { return folder_.Path(); }
  /// Points `world`'s settings store at this folder; before the store's first use.
  Engine::SettingsStore& Attach(Engine::World& world) const {
    Engine::SettingsStore& store = world.Get<Engine::SettingsStore>();
    store.SetDirectory(folder_.Path());
    return store;
  }

 private:
  TempDir folder_;
};

}  // namespace TestSupport
