#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace TestSupport {

/// A fresh, private folder under the system's temporary folder, removed with the object. Its
/// name holds `tag` (by default the running test's) so a folder a crash left behind tells whose
/// it was; mkdtemp makes it unique, so tests running side by side never share one.
class TempDir {
 public:
  explicit TempDir(const std::string& tag = RunningTestName()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("tk-" + Safe(tag) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
      throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (std::filesystem::remove_all(path_, ec) != static_cast<std::uintmax_t>(-1) && !ec) return;
    // A test took its own rights away (a read-only folder): give them back, then remove.
    Reopen(path_);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  /// The path of `name` inside the folder (nothing is made).
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  static std::string RunningTestName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "-" + info->name() : "test";
  }
  static void Reopen(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.symlink_status(ec).type() == std::filesystem::file_type::directory)
        Reopen(entry.path());
  }
  /// Parameterised test names hold '/'; a tag must stay one short path component.
  static std::string Safe(std::string tag) {
    for (char& c : tag)
      if (c == '/' || c == '\\') c = '_';
    return tag.substr(0, 120);
  }

  std::filesystem::path path_;
};

}  // namespace TestSupport
