#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.hpp"

namespace TestSupport {

/// A throw-away content folder named "content" (so errors read "content/templates/a.json"),
/// removed with the fixture.
class ContentFolder {
 public:
  ContentFolder() : root_(holder_.Path() / "content") {
    std::filesystem::create_directories(root_);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  /// Writes `text` to `path` (relative to the content folder), making folders as needed.
  void Write(const std::string& path, const std::string& text) const {
    std::filesystem::path file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  TempDir holder_{"content"};
  std::filesystem::path root_;
};

}  // namespace TestSupport
