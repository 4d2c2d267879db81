/*
 * Checks which folders the sweep of stale balance folders removes: only those named after a
 * process that has ended, and never through a link. The test builds one folder or link per case in
 * its own temporary folder, runs the sweep once, then compares what is left with the table.
 */
#include "app/balance_scratch.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

// The wait reaps the child; as a zombie it would still hold its pid and could pass for running.
// `_exit` skips the exit handlers and buffers copied from the parent.
pid_t DeadPid() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

/// Points the process's temporary folder (TMPDIR) at `folder` while it lives, so the sweep
/// sees only what the test made there.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const fs::path& folder) {
    // Copied, because the next `setenv` may overwrite what `getenv` returned; no saved value means
    // the variable was unset, not empty.
    if (const char* was = std::getenv("TMPDIR")) saved_ = was;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolderAt() {
    if (saved_)
      ::setenv("TMPDIR", saved_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  TemporaryFolderAt(const TemporaryFolderAt&) = delete;
  TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

 private:
  std::optional<std::string> saved_;
};

TEST(BalanceScratchTest, OnlyFoldersOfGoneProcessesAreRemoved) {
  TestSupport::TempDir scratch;
  // Declared after `scratch`, so TMPDIR is restored before that folder's object is destroyed.
  TemporaryFolderAt inScratch(scratch.Path());
  const fs::path& tmp = scratch.Path();
  std::string dead = std::to_string(DeadPid()), self = std::to_string(::getpid());
  fs::path victim = tmp / ("tk-balance-victim-" + self);
  fs::create_directories(victim);
  std::ofstream(victim / "keep") << "x";
  struct Case {
    std::string name;
    bool link;
    bool stays;
  } cases[] = {
      {"tk-balance-" + dead + "-1", false, false},
      {"tk-balance-" + dead + "-12", false, false},
      {"tk-balance-" + self + "-1", false, true},  // this process runs
      {"tk-balance-1-1", false, true},             // init runs
      {"tk-balance-" + dead + "-x", false, true},  // not a name of ours
      {"tk-balance-" + dead, false, true},
      {"tk-balance-" + dead + "-7", true, true},  // a link is never followed
  };
  for (const Case& c : cases) {
    if (c.link) {
      fs::create_directory_symlink(victim, tmp / c.name);
    } else {
      fs::create_directories(tmp / c.name);
      std::ofstream(tmp / c.name / "settings.json") << "{}";
    }
  }
  App::RemoveStaleBalanceFolders();
  for (const Case& c : cases) {
    // `symlink_status` looks at the link itself, where plain `exists` would follow it to the
    // victim.
    EXPECT_EQ(fs::exists(fs::symlink_status(tmp / c.name)), c.stays) << c.name;
  }
  EXPECT_TRUE(fs::exists(victim / "keep"));
  EXPECT_EQ(App::BalanceScratchFolder(3), tmp / ("tk-balance-" + self + "-3"));
}

}  // namespace
