#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

/// A throw-away content folder named "content" (so errors read "content/templates/a.json"),
/// removed with the fixture.
class ContentFolder {
 public:
  ContentFolder() {
    const char* out = std::getenv("TK_TEST_OUTPUT");
    std::filesystem::path base =
        out && *out ? std::filesystem::path(out) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    std::string pattern = (base / "content-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << "cannot make a folder under " << base;
    holder_ = pattern;
    root_ = holder_ / "content";
    std::filesystem::create_directories(root_);
  }
  ~ContentFolder() {
    std::error_code ec;
    std::filesystem::remove_all(holder_, ec);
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
  std::filesystem::path holder_;
  std::filesystem::path root_;
};

}  // namespace TestSupport
