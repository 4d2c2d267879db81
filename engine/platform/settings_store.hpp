#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"

namespace Engine {

/// The device's persistent key-value store of ints, a JSON file in the user's data folder.
/// Every write reaches disk at once and atomically (temporary file, flush, sync, rename), so a
/// crash never leaves a half-written file. A corrupt or unreadable file gives the defaults (and
/// whatever values can still be read from it), one warning naming the file, and is kept aside
/// as "<file>.corrupt-<time>", never silently overwritten. Failures to write are warned about
/// and the game goes on with the values in memory.
class SettingsStore final : public WorldService {
 public:
  explicit SettingsStore(World& world);

  /// Folder of settings.json; before first use. Empty means the platform's user data folder.
  void SetDirectory(std::filesystem::path directory);
  const std::filesystem::path& FilePath();

  /// The int under `key`, or `defaultValue` when the store has none.
  int GetInt(std::string_view key, int defaultValue);
  bool HasKey(std::string_view key);
  /// Stores `value` and writes the file before returning.
  void SetInt(std::string_view key, int value);
  /// Whether the latest write reached disk.
  bool LastWriteSucceeded() const { return lastWriteOk_; }

  /// Test hook: the next write stops after the temporary file, as if the process died there.
  void CrashBeforeNextRename() { crashBeforeRename_ = true; }
  static constexpr const char* kFileName = "settings.json";

 private:
  void EnsureLoaded();
  void Load();
  void QuarantineCorrupt(const std::string& reason, const std::string& text);
  bool Write();

  World& world_;
  std::filesystem::path directory_;
  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
  bool loaded_ = false;
  bool lastWriteOk_ = true;
  bool warnedWrite_ = false;
  bool crashBeforeRename_ = false;
};

}  // namespace Engine
