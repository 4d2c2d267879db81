#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/platform/folder_lock.hpp"

namespace Engine {

/// The device's persistent key-value store of ints, a JSON file in the user's data folder.
/// Every write reaches disk at once and atomically (a temporary file of its own, flush, sync,
/// rename), so a crash never leaves a half-written file; temporaries a crash left behind are
/// removed at the next start. A corrupt, unreadable or oversized file (or a link in its
/// place) gives the defaults (and whatever complete values can still be read from it), one
/// warning naming the file, and is kept aside as "<file>.corrupt-<time>[-n]", never silently
/// overwritten; when it cannot be moved aside, this run saves nothing. One store holds the
/// data folder at a time (an advisory lock, taken at first use): a second game on the same
/// folder says so and plays on without saving. Failures to write are warned about and the
/// game goes on with the values in memory.
class SettingsStore final : public WorldService {
 public:
  explicit SettingsStore(World& world);

  /// Folder of settings.json; before first use. Empty means the platform's user data folder.
  void SetDirectory(std::filesystem::path directory);
  const std::filesystem::path& FilePath();

  /// Values of `key` outside [lo, hi] are damage: a file holding one is kept aside as a
  /// corrupt one (its other values recovered), so the key starts from its default. Before
  /// first use.
  void DeclareRange(std::string key, int lo, int hi);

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
  /// Files larger than this are refused: settings are a few ints.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
  /// The format this build writes; a file of a later one is read with a warning.
  static constexpr int kVersion = 1;

 private:
  void EnsureLoaded();
  void Load();
  /// Takes the folder's lock once; false when another store holds it.
  bool ClaimFolder();
  /// This run saves nothing from now on; says why once.
  bool RefuseToSave(const std::string& why);
  void RemoveStaleTemporaries();
  void ReadDocument(const std::string& text);
  /// Why a value read for `key` is damage; empty when it is in its declared range.
  std::string OutOfRange(const std::string& key, int value) const;
  /// Moves the file aside under a name nobody uses, keeping the complete values of `text`.
  void QuarantineCorrupt(const std::string& reason, const std::string* text);
  bool Write();

  World& world_;
  std::filesystem::path directory_;
  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
  std::map<std::string, std::pair<int, int>, std::less<>> ranges_;
  bool loaded_ = false;
  bool lastWriteOk_ = true;
  bool warnedWrite_ = false;
  bool crashBeforeRename_ = false;
  enum class Claim { NotYet, Held, Busy, Unlocked } claim_ = Claim::NotYet;
  FolderLock lock_;
  /// Why this run does not save (another game holds the folder, a bad file could not be
  /// moved aside); empty while saving works.
  std::string noSave_;
};

}  // namespace Engine
