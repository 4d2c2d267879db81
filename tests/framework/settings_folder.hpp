#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/world.hpp"
#include "engine/platform/settings_store.hpp"

namespace TestSupport {

/// A fresh settings folder per test, removed afterwards, so no test touches the user's data.
class SettingsFolder {
 public:
  SettingsFolder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised names hold '/'.
    std::string name =
        "tk-fw-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name) c = c == '/' ? '_' : c;
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~SettingsFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  /// Points `world`'s settings store at this folder; before the store's first use.
  Engine::SettingsStore& Attach(Engine::World& world) const {
    Engine::SettingsStore& store = world.Get<Engine::SettingsStore>();
    store.SetDirectory(path_);
    return store;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace TestSupport
