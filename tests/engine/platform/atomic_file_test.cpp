/*
 * Checks the atomic file writers against a scratch folder. Each test plants something at the
 * target or beside it, calls the writer, then reads back the target, the error text and the list
 * of names left in the folder. The `outside` subfolder holds files that links lead to, so a write
 * that followed a link would show there.
 */
#include "engine/platform/atomic_file.hpp"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

class AtomicFileTest : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir / "outside"); }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// Everything in the folder but the `outside` one, by name.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename() != "outside") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Must stay declared before `dir`, whose initializer calls it: members are initialized in order
  // of declaration.
  TestSupport::TempDir scratch;
  fs::path dir = scratch.Path();
};

TEST_F(AtomicFileTest, WhateverSitsAtTheTargetIsReplacedNeverWrittenThrough) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& target, const fs::path& victim)> plant;
  } cases[] = {
      {"nothing", [](const fs::path&, const fs::path&) {}},
      {"an old file",
       [](const fs::path& t, const fs::path&) { std::ofstream(t) << "old, longer"; }},
      {"a link to a file outside",
       [](const fs::path& t, const fs::path& v) {
         std::ofstream(v) << "theirs";
         fs::create_symlink(v, t);
       }},
      {"a dangling link", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t); }},
  };
  // The cases share one folder, so each pass clears the target and the victim first.
  for (const Case& c : cases) {
    fs::path target = dir / "out.json", victim = dir / "outside" / "victim";
    // Removes a link itself, not the file it leads to, so the victim needs its own removal.
    fs::remove(target);
    fs::remove(victim);
    // The comma operator plants first and looks second. For the dangling link this gives false,
    // and the check after the write then shows that the victim was not created through the link.
    bool victimExisted = (c.plant(target, victim), fs::exists(victim));
    std::string error;
    ASSERT_TRUE(Engine::WriteFileAtomically(target, "new", error)) << c.what << ": " << error;
    EXPECT_FALSE(fs::is_symlink(target)) << c.what;
    // "new" is shorter than "old, longer", so an overwrite in place without truncation would leave
    // a tail and fail here.
    EXPECT_EQ(Read(target), "new") << c.what;
    EXPECT_EQ(fs::exists(victim), victimExisted) << c.what;
    if (victimExisted) {
      EXPECT_EQ(Read(victim), "theirs") << c.what;
    }
    EXPECT_THAT(Names(), testing::ElementsAre("out.json")) << c.what << ": no temporary left";
  }
}

TEST_F(AtomicFileTest, AFailureNamesTheFileAndLeavesEverythingAsItWas) {
  std::ofstream(dir / "balance.json") << "old table";
  fs::create_directories(dir / "balance.png");  // the chart cannot go in
  std::string error;
  std::string_view table = "new table", chart = "new chart";
  // The first file could be written and only the second cannot, so a writer that finished them one
  // by one would already have replaced the old table.
  EXPECT_FALSE(Engine::WriteFilesAtomically(
      {{dir / "balance.json", table}, {dir / "balance.png", chart}}, error));
  EXPECT_THAT(error, HasSubstr((dir / "balance.png").string()));
  EXPECT_THAT(error, HasSubstr("folder"));
  EXPECT_EQ(Read(dir / "balance.json"), "old table") << "all or nothing";
  EXPECT_THAT(Names(), testing::ElementsAre("balance.json", "balance.png"));

  error.clear();
  // The parent folder `none` does not exist, and the writer is expected to fail rather than create
  // it.
  EXPECT_FALSE(Engine::WriteFileAtomically(dir / "none" / "r.json", "x", error));
  EXPECT_THAT(error, HasSubstr("cannot write " + (dir / "none" / "r.json").string() + ": "));
  // The message has to fit on one log line, reason included.
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(AtomicFileTest, ALinkPlantedUnderAGuessedTemporaryNameIsNeverOpened) {
  // Old builds wrote "<file>.tmp": a link there must stay a link to an untouched file.
  std::ofstream(dir / "outside" / "victim") << "theirs";
  // The link's name is exactly what appending ".tmp" to the target gives, so a writer using that
  // fixed name would open the victim.
  fs::create_symlink(dir / "outside" / "victim", dir / "rec.tkr.tmp");
  std::string error;
  ASSERT_TRUE(Engine::WriteFileAtomically(dir / "rec.tkr", "recording", error)) << error;
  EXPECT_EQ(Read(dir / "outside" / "victim"), "theirs");
  EXPECT_EQ(Read(dir / "rec.tkr"), "recording");
  EXPECT_TRUE(fs::is_symlink(dir / "rec.tkr.tmp"));
}

}  // namespace
