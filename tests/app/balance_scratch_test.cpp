#include "app/balance_scratch.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

pid_t DeadPid() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(BalanceScratchTest, OnlyFoldersOfGoneProcessesAreRemoved) {
  fs::path tmp = fs::temp_directory_path();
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
    fs::remove_all(tmp / c.name);
    if (c.link) {
      fs::create_directory_symlink(victim, tmp / c.name);
    } else {
      fs::create_directories(tmp / c.name);
      std::ofstream(tmp / c.name / "settings.json") << "{}";
    }
  }
  App::RemoveStaleBalanceFolders();
  for (const Case& c : cases) {
    EXPECT_EQ(fs::exists(fs::symlink_status(tmp / c.name)), c.stays) << c.name;
    fs::remove_all(tmp / c.name);
  }
  EXPECT_TRUE(fs::exists(victim / "keep"));
  fs::remove_all(victim);
  EXPECT_EQ(App::BalanceScratchFolder(3), tmp / ("tk-balance-" + self + "-3"));
}

}  // namespace
