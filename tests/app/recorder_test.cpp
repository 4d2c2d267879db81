/*
 * Checks that a recording survives encoding and decoding, and that damaged, foreign, oversized or
 * out-of-range input is refused with a one-line reason. Many cases start from one in-memory sample
 * and spoil either a field before encoding, which leaves the checksum valid, or a byte afterwards,
 * which does not. The closing tests pin the content hash that ties a recording to the game files
 * it was made with.
 */
#include "app/recorder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/state_hash.hpp"
#include "game/flow/game_manager.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"

namespace {

using PlayTest::PlayRun;
using TestSupport::TempDir;

// The three frames cover the optional parts: the first carries a screen, the second held keys and
// two pointer events but no screen, the third nothing beyond its defaults.
App::Recording Sample() {
  App::Recording r;
  r.seed = 42;
  r.contentHash = 0x1234567890abcdefull;
  r.startLevel = 7;
  r.scene = "scenes/demo.json";
  App::RecordedFrame a;
  a.seconds = 1.0 / 60;
  a.screen = Engine::Vec3(540, 960, 160);
  a.pointers = {{Engine::PointerEvent::Phase::Down, 0, {270, 264}}};
  App::RecordedFrame b;
  b.seconds = 0.1;
  b.keysHeld = 1u << static_cast<int>(Engine::Key::S);
  b.pointers = {{Engine::PointerEvent::Phase::Move, 0, {300.5f, 280.25f}},
                {Engine::PointerEvent::Phase::Up, -1, {1, 2}}};
  r.frames = {a, b, App::RecordedFrame{}};
  r.finalStateHash = 0xfeedull;
  return r;
}

TEST(RecorderTest, ARecordingComesBackAsItWasWritten) {
  App::Recording in = Sample();
  App::Recording out;
  std::string error;
  ASSERT_TRUE(App::DecodeRecording(App::EncodeRecording(in), out, error)) << error;
  EXPECT_EQ(out.seed, in.seed);
  EXPECT_EQ(out.contentHash, in.contentHash);
  EXPECT_EQ(out.startLevel, 7);
  EXPECT_EQ(out.scene, in.scene);
  EXPECT_EQ(out.finalStateHash, in.finalStateHash);
  ASSERT_EQ(out.frames.size(), 3u);
  ASSERT_TRUE(out.frames[0].screen);
  EXPECT_EQ(*out.frames[0].screen, Engine::Vec3(540, 960, 160)) << "width, height, dpi in order";
  EXPECT_FALSE(out.frames[1].screen);
  // 0.1 has no exact binary form and would change on a trip through float, so this equality needs
  // the double back bit for bit.
  EXPECT_EQ(out.frames[1].seconds, 0.1);
  EXPECT_EQ(out.frames[1].keysHeld, in.frames[1].keysHeld);
  ASSERT_EQ(out.frames[1].pointers.size(), 2u);
  EXPECT_EQ(out.frames[1].pointers[0].screenPosition, Engine::Vec2(300.5f, 280.25f));
  EXPECT_EQ(out.frames[1].pointers[1].phase, Engine::PointerEvent::Phase::Up);
  EXPECT_EQ(out.frames[1].pointers[1].pointerId, -1);
  EXPECT_TRUE(out.frames[2].pointers.empty());
}

TEST(RecorderTest, ForeignDamagedOrOtherVersionFilesAreRefusedWithAReason) {
  std::vector<uint8_t> good = App::EncodeRecording(Sample());
  // Works on a copy, so `good` stays intact for the other cases; XOR with a non-zero mask is sure
  // to change the byte.
  auto flipped = [&](size_t at) {
    std::vector<uint8_t> b = good;
    b[at] ^= 0x40;
    return b;
  };
  std::vector<uint8_t> otherVersion = good;
  // The magic fills offsets 0 to 7, so the version starts at 8. The checksum is not recomputed, so
  // the decoder must judge the version first for this case to get its own message.
  otherVersion[8] = 2;
  std::vector<uint8_t> json{'{', '"', 'l', 'e', 'v', 'e', 'l', 's', '"', ':', '[', ']', '}'};
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a tumblekick recording"},
      {"a JSON file", json, "not a tumblekick recording"},
      {"the magic only", std::vector<uint8_t>(good.begin(), good.begin() + 8), "damaged"},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "damaged"},
      {"a byte changed in a frame", flipped(good.size() / 2), "damaged (checksum mismatch)"},
      {"a byte changed in the seed", flipped(13), "damaged (checksum mismatch)"},
      {"the checksum changed", flipped(good.size() - 1), "damaged (checksum mismatch)"},
      {"a later format", otherVersion, "version 2 is not supported"},
  };
  for (const Case& c : cases) {
    App::Recording out;
    std::string error;
    EXPECT_FALSE(App::DecodeRecording(c.bytes, out, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

TEST(RecorderTest, AReplayOfOtherContentIsRefusedBeforeAnyFrame) {
  TempDir dir("other-content");
  App::Recording r = Sample();
  r.scene.clear();
  std::string error;
  ASSERT_TRUE(App::WriteRecording(dir.File("other.tkr"), r, error)) << error;
  App::Options o;
  o.headless = true;
  o.replayFile = dir.File("other.tkr");
  o.dataDir = dir.File("data");
  PlayRun run(o);
  // The sample's content hash is made up and matches no real content, so `Start` itself must fail;
  // the error has to show the recorded hash.
  EXPECT_FALSE(run.Start(error));
  EXPECT_NE(error.find("recorded with other content"), std::string::npos) << error;
  EXPECT_NE(error.find(App::HexHash(r.contentHash)), std::string::npos) << error;
}

TEST(RecorderTest, TheHeadlessGameExitsNonZeroOnADamagedOrMissingRecording) {
  TempDir dir("damaged-exit");
  std::vector<uint8_t> bytes = App::EncodeRecording(Sample());
  bytes[bytes.size() / 2] ^= 1;
  // The temporary stream closes at the end of this statement, so the spoiled file is complete on
  // disk before the loop reads it.
  std::ofstream(dir.File("bad.tkr"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  for (const std::string& file : {dir.File("bad.tkr"), dir.File("missing.tkr")}) {
    App::Options o;
    o.headless = true;
    o.replayFile = file;
    o.dataDir = dir.File("data");
    testing::internal::CaptureStderr();
    int code = App::RunHeadlessPlay(o);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1) << file;
    EXPECT_NE(err.find(file), std::string::npos) << err;
  }
}

TEST(RecorderTest, OnlyARegularFileOfARecordingsSizeIsReadAndOnlyPastARecordingsHeader) {
  TempDir dir("sources");
  ::mkfifo(dir.File("fifo").c_str(), 0644);
  std::filesystem::create_directories(dir.Path() / "folder");
  // Sparse: a huge size costs no disk, and reading it whole would cost the memory.
  for (const char* big : {"huge.tkr", "huge-json"}) {
    // Index 5 is 't' in "huge.tkr" and 'j' in "huge-json", so one file begins like a recording and
    // the other like JSON. Both must still be refused for their size, which is one byte over the
    // limit.
    std::ofstream(dir.File(big)) << (big[5] == 't' ? "TKREPLAY" : "{\"levels\": []}");
    std::filesystem::resize_file(dir.File(big), App::kMaxRecordingBytes + 1);
  }
  // Opening a FIFO without a writer blocks and /dev/zero never ends, so the reader must check the
  // file type before a blocking open or a full read, or this test would hang.
  struct Case {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir.File("fifo"), "cannot read the recording: not a regular file"},
      {"/dev/zero", "cannot read the recording: not a regular file"},
      {dir.File("folder"), "cannot read the recording: a folder, not a recording"},
      {dir.File("none.tkr"), "cannot read the recording: no such file"},
      {dir.File("huge.tkr"), "larger than 64 MiB"},
      {dir.File("huge-json"), "larger than 64 MiB"},
  };
  for (const Case& c : cases) {
    App::Recording out;
    std::string error;
    EXPECT_FALSE(App::ReadRecording(c.path, out, error)) << c.path;
    // Cutting off the first path.size() + 2 characters and putting the path and ": " back gives
    // the same text only if the error began with them.
    EXPECT_EQ(error, c.path + ": " + error.substr(c.path.size() + 2)) << "names the file";
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(RecorderTest, ASceneNameThatIsNoContentPathOrAStartLevelBeyondTheGamesIsRefused) {
  // The explicit length 18 counts 16 characters of path, the NUL and the 'x'; without it the
  // string would end at the NUL and look like a valid name.
  struct Case {
    std::string scene;
    const char* reason;
  } cases[] = {
      {std::string("scenes/game.json\0x", 18), "scene name holds a NUL character"},
      {"../../etc/passwd", "leaves the content folder"},
      {"/etc/passwd", "absolute path"},
  };
  for (const Case& c : cases) {
    App::Recording r = Sample();
    r.scene = c.scene;
    App::Recording out;
    std::string error;
    EXPECT_FALSE(App::DecodeRecording(App::EncodeRecording(r), out, error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // The nearest values on either side of the accepted range.
  for (int32_t level : {-1, GameManager::kMaxLevel + 1}) {
    App::Recording r = Sample(), out;
    r.startLevel = level;
    std::string error;
    EXPECT_FALSE(App::DecodeRecording(App::EncodeRecording(r), out, error)) << level;
  }
  App::Recording r = Sample(), out;
  // This path contains ".." but resolves to scenes/game.json inside the content folder, so the
  // check must follow where a path ends up, not merely search for dots.
  r.scene = "scenes/../scenes/game.json";
  std::string error;
  EXPECT_TRUE(App::DecodeRecording(App::EncodeRecording(r), out, error)) << error;
}

TEST(RecorderTest, ContentHashFollowsEveryFileButNotDotFiles) {
  TempDir dir("content-hash");
  std::filesystem::create_directories(dir.Path() / "scenes");
  std::ofstream(dir.Path() / "scenes/a.json") << "{}";
  uint64_t first = App::ContentHash(dir.Path());
  EXPECT_NE(first, 0u);
  std::ofstream(dir.Path() / "scenes/.a.json.swp") << "junk";
  EXPECT_EQ(App::ContentHash(dir.Path()), first);
  std::ofstream(dir.Path() / "scenes/a.json") << "{ }";
  EXPECT_NE(App::ContentHash(dir.Path()), first);
  // Zero stands for a folder that does not exist, which is why the first hash above must differ
  // from it.
  EXPECT_EQ(App::ContentHash(dir.Path() / "absent"), 0u);
}

TEST(RecorderTest, ContentHashStreamsFilesToTheSameValueAsAWholeRead) {
  // Recordings made before hold hashes of whole reads: streaming must give the same value.
  TempDir dir("content-hash-stream");
  std::string big(200000, 'x');
  // Each seventh byte takes the low byte of its index, for example 3 at index 259, so the data is
  // not uniform and misplaced pieces can show up in the hash.
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>(i);
  std::ofstream(dir.Path() / "big.bin", std::ios::binary) << big;
  std::ofstream(dir.Path() / "small.json") << "{}";
  App::Hasher whole;
  // Spells out the order the hash depends on: files by name, and for each its relative name, its
  // size, then its bytes. Changing any of these would make existing recordings fail the content
  // check.
  for (auto [name, bytes] :
       {std::pair<std::string, std::string>{"big.bin", big}, {"small.json", "{}"}}) {
    whole.Text(name);
    whole.U64(bytes.size());
    whole.Bytes(bytes.data(), bytes.size());
  }
  EXPECT_EQ(App::ContentHash(dir.Path()), whole.Value());
}

}  // namespace
