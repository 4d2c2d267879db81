#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// A file that becomes `target` only when committed: until then its bytes sit in a
/// temporary of its own beside the target (O_EXCL|O_NOFOLLOW, so a link planted under a
/// guessed name is never opened or written through). Commit syncs and renames over the
/// target, which replaces a link there instead of following it. Dropped uncommitted, the
/// temporary is removed.
class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();
  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&&) = delete;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  /// Temporaries are named "<target><infix>-<pid>-<n>-<random>".
  static constexpr const char* kTempInfix = ".tmp";
  bool Open(const std::filesystem::path& target, std::string& error);
  bool Write(std::string_view bytes, std::string& error);
  /// Flushes to disk and closes; the target is not touched yet.
  bool Finish(std::string& error);
  /// Renames the finished temporary over the target.
  bool Commit(std::string& error);
  /// Test hook: leaves the finished temporary behind, as a process killed here would.
  void Abandon();
  const std::filesystem::path& Target() const { return target_; }

 private:
  void Discard();
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool finished_ = false;
};

/// Writes `bytes` to `path` all or nothing (see `PendingFile`). False with the reason in
/// `error` ("cannot write <path>: <why>"); the old file, if any, is then as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error);
/// Several files together: every one is written and synced before the first is renamed, so
/// a failure while writing leaves all of them as they were.
bool WriteFilesAtomically(
    const std::vector<std::pair<std::filesystem::path, std::string_view>>& files,
    std::string& error);

/// Syncs a folder, so a rename in it survives a power cut.
void SyncDirectory(const std::filesystem::path& dir);

}  // namespace Engine
