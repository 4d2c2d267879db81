#pragma once
#include <filesystem>
#include <string>

namespace Engine {

/// An advisory lock on a folder held through a lock file in it, for as long as the object
/// lives: two games on one data folder would otherwise overwrite each other's saves. The
/// lock belongs to the open file, so it goes with the process however it ends (a `kill -9`
/// included), and a second holder in the same process is refused like another process.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  enum class Result { Acquired, Busy, Refused, Failed };
  /// Takes the lock on `lockFile` without waiting. `Busy` when someone else holds it;
  /// `Refused` (with `error`) when a link, a folder or a device sits in its place; `Failed`
  /// (with `error`) when the file cannot be made (a read-only folder).
  Result TryAcquire(const std::filesystem::path& lockFile, std::string& error);
  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace Engine
