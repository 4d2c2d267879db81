// The settings file under arbitrary bytes: whatever it holds, the store loads without
// crashing, a value set afterwards is saved, and what was read survives that save.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/platform/settings_store.hpp"

namespace {

namespace fs = std::filesystem;

/// Never destroyed: the exit handler that removes it runs after static destructors.
const fs::path& Folder() {
  static const fs::path* dir = [] {
    auto* d = new fs::path(fs::temp_directory_path() /
                           ("tk-fuzz-settings-" + std::to_string(::getpid())));
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return d;
  }();
  return *dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  fs::create_directories(Folder());
  std::ofstream(Folder() / Engine::SettingsStore::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Engine::World world;
  std::map<std::string, int> seen;
  {
    Engine::SettingsStore store(world);
    store.SetDirectory(Folder());
    for (const char* key : {"CurrentLevel", "Sound", "Music", "version", ""})
      if (store.HasKey(key)) seen[key] = store.GetInt(key, 0);
    store.SetInt("FuzzKey", 7);
    if (!store.LastWriteSucceeded()) __builtin_trap();
  }
  Engine::SettingsStore again(world);
  again.SetDirectory(Folder());
  if (again.GetInt("FuzzKey", 0) != 7) __builtin_trap();
  for (const auto& [key, value] : seen)
    if (again.GetInt(key, value + 1) != value) __builtin_trap();
  return 0;
}
