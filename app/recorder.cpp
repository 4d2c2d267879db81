/*
 * Turns a run's outside input into a little-endian file and back. Recorder adds one frame per
 * Capture, and WriteRecording encodes them all for the atomic file writer; ReadRecording screens
 * the file, decodes it, and Replayer later hands the frames to Input in order. The format has no
 * field tags, so EncodeRecording and DecodeRecording must agree on order and width of every field,
 * and a change to one needs the same change in the other and a new version number.
 */
#include "app/recorder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "app/state_hash.hpp"
#include "engine/content/content_file.hpp"
#include "engine/platform/atomic_file.hpp"
#include "game/flow/game_manager.hpp"

namespace App {

namespace {

// Eight characters without a closing zero, so it is written and compared by size, not as a C
// string.
constexpr char kMagic[8] = {'T', 'K', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr size_t kChecksumSize = 8;
/// Magic and format version: enough to tell a foreign file before reading the rest.
constexpr size_t kHeaderSize = sizeof kMagic + 4;
constexpr int kKeyCount = static_cast<int>(Engine::Key::Count);
// Key k is bit k of a 32-bit mask. Reordering `Engine::Key` would make existing recordings press
// other keys.
static_assert(kKeyCount <= 32, "keys no longer fit the recorded mask");

class Writer {
 public:
  void U8(uint8_t v) { bytes.push_back(v); }
  void U16(uint16_t v) { Le(v, 2); }
  void U32(uint32_t v) { Le(v, 4); }
  void U64(uint64_t v) { Le(v, 8); }
  // Floats travel as their bit patterns, so a replay gets exactly the recorded value with no
  // rounding.
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
  void F64(double v) { U64(std::bit_cast<uint64_t>(v)); }
  void Raw(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
  std::vector<uint8_t> bytes;

 private:
  // Lowest byte first, whatever the machine's own order: U16 of 0x1234 appends 0x34, then 0x12.
  void Le(uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
};

/// Reads within bounds; any read past the end marks the reader failed and gives zeros.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t U8() { return static_cast<uint8_t>(Le(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Le(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
  uint64_t U64() { return Le(8); }
  float F32() { return std::bit_cast<float>(U32()); }
  double F64() { return std::bit_cast<double>(U64()); }
  std::string Text(size_t size) {
    // Compares with the bytes left instead of adding to `pos_`, so a huge length from a damaged
    // file cannot overflow. `pos_` never passes `size_`, so the subtraction cannot wrap.
    if (size > size_ - pos_) {
      failed = true;
      pos_ = size_;
      return {};
    }
    std::string out(reinterpret_cast<const char*>(data_ + pos_), size);
    pos_ += size;
    return out;
  }
  bool AtEnd() const { return pos_ == size_; }
  bool failed = false;

 private:
  uint64_t Le(int size) {
    if (static_cast<size_t>(size) > size_ - pos_) {
      failed = true;
      // Jumping to the end makes later number reads fail too, so a caller can read several fields
      // and check `failed` once.
      pos_ = size_;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += size;
    return v;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Depends on Hasher: if its result for the same bytes changes, existing recordings fail as
// damaged.
uint64_t Checksum(const uint8_t* data, size_t size) {
  Hasher h;
  h.Bytes(data, size);
  return h.Value();
}

/// Why a recorded scene name cannot be played; empty when it can.
std::string SceneNameProblem(const std::string& scene) {
  // The name is stored with its length, so it can hold a NUL, where a path passed on as a C string
  // would end early.
  if (scene.find('\0') != std::string::npos) return "holds a NUL character";
  if (scene.empty()) return {};  // the default scene
  // Only the verdict is used; the recording keeps the name as it was stored.
  Engine::ContentPath path = Engine::NormaliseContentPath(scene);
  return path.Ok() ? std::string() : "is refused: " + path.error;
}

bool FiniteVec(Engine::Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

std::vector<uint8_t> EncodeRecording(const Recording& r) {
  Writer w;
  w.Raw(kMagic, sizeof kMagic);
  w.U32(Recording::kVersion);
  w.U64(r.seed);
  w.U64(r.contentHash);
  w.U32(static_cast<uint32_t>(r.startLevel));
  w.U32(static_cast<uint32_t>(r.scene.size()));
  w.Raw(r.scene.data(), r.scene.size());
  w.U32(static_cast<uint32_t>(r.frames.size()));
  for (const RecordedFrame& f : r.frames) {
    // A frame without screen or pointers takes 8 + 4 + 1 + 2 = 15 bytes, the minimum the decoder's
    // frame count check relies on. A screen adds 12 bytes and each pointer event 13.
    w.F64(f.seconds);
    w.U32(f.keysHeld);
    w.U8(f.screen ? 1 : 0);
    if (f.screen) {
      w.F32(f.screen->x);
      w.F32(f.screen->y);
      w.F32(f.screen->z);
    }
    w.U16(static_cast<uint16_t>(f.pointers.size()));
    for (const Engine::PointerEvent& p : f.pointers) {
      w.U8(static_cast<uint8_t>(p.phase));
      w.U32(static_cast<uint32_t>(p.pointerId));
      w.F32(p.screenPosition.x);
      w.F32(p.screenPosition.y);
    }
  }
  // The flag tells a missing hash from one that is 0; the eight bytes after it are written either
  // way, so the layout stays the same.
  w.U8(r.finalStateHash ? 1 : 0);
  w.U64(r.finalStateHash.value_or(0));
  // Has to be the last field: it covers all bytes before it, magic and version included.
  w.U64(Checksum(w.bytes.data(), w.bytes.size()));
  // A member is not moved out by a plain return, so without the move the whole buffer would be
  // copied.
  return std::move(w.bytes);
}

// `out` is assigned only once every check has passed, so a failed decode leaves the caller's
// recording as it was.
bool DecodeRecording(const std::vector<uint8_t>& bytes, Recording& out, std::string& error) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a tumblekick recording";
    return false;
  }
  Reader header(bytes.data() + sizeof kMagic, bytes.size() - sizeof kMagic);
  uint32_t version = header.U32();
  if (header.failed) {
    error = "the recording is damaged (cut short)";
    return false;
  }
  // Judged before the checksum, so a file of another version is reported as such and not as
  // damaged.
  if (version != Recording::kVersion) {
    error = "recording format version " + std::to_string(version) +
            " is not supported (this build reads version " + std::to_string(Recording::kVersion) +
            ")";
    return false;
  }
  // The smallest size is 8 + 4 + 8 = 20 bytes; below that the subtractions for `body` and the
  // reader's length would wrap.
  if (bytes.size() < sizeof kMagic + 4 + kChecksumSize) {
    error = "the recording is damaged (cut short)";
    return false;
  }
  size_t body = bytes.size() - kChecksumSize;
  Reader tail(bytes.data() + body, kChecksumSize);
  if (tail.U64() != Checksum(bytes.data(), body)) {
    error = "the recording is damaged (checksum mismatch)";
    return false;
  }
  // Starts after the version and stops before the checksum, so AtEnd later means that the fields
  // filled the body exactly.
  Reader r(bytes.data() + sizeof kMagic + 4, body - sizeof kMagic - 4);
  Recording rec;
  rec.seed = r.U64();
  rec.contentHash = r.U64();
  rec.startLevel = static_cast<int32_t>(r.U32());
  rec.scene = r.Text(r.U32());
  if (!r.failed) {
    if (std::string why = SceneNameProblem(rec.scene); !why.empty()) {
      error = "the recording's scene name " + why;
      return false;
    }
  }
  uint32_t frames = r.U32();
  // Each frame takes at least 15 bytes: a count beyond what the file holds is damage.
  if (r.failed || frames > bytes.size() / 15) {
    error = "the recording is damaged (bad frame count)";
    return false;
  }
  // Allocates only after the count was checked against the file's size, so a false count cannot
  // ask for far more memory than the file justifies.
  rec.frames.resize(frames);
  for (RecordedFrame& f : rec.frames) {
    f.seconds = r.F64();
    f.keysHeld = r.U32();
    if (r.U8()) {
      // Declarators are read left to right; as arguments of the Vec3 constructor call the three
      // reads would have no fixed order.
      float width = r.F32(), height = r.F32(), dpi = r.F32();
      f.screen = Engine::Vec3(width, height, dpi);
    }
    uint16_t count = r.U16();
    // Leaves the loop without an error text; the layout check after it sees `failed` and reports
    // the damage.
    if (r.failed) break;
    f.pointers.resize(count);
    for (Engine::PointerEvent& p : f.pointers) {
      uint8_t phase = r.U8();
      p.pointerId = static_cast<int32_t>(r.U32());
      float x = r.F32(), y = r.F32();
      p.screenPosition = {x, y};
      // Checked before the cast, which relies on Up being the highest phase. Reads past the end
      // give zeros that can pass here and are caught by `failed` later.
      if (phase > static_cast<uint8_t>(Engine::PointerEvent::Phase::Up) ||
          !FiniteVec(p.screenPosition)) {
        error = "the recording is damaged (bad pointer event)";
        return false;
      }
      p.phase = static_cast<Engine::PointerEvent::Phase>(phase);
    }
    // Written as a negated range so that NaN is refused too, since every comparison with it is
    // false. A time of 0.016 passes, 1.5 does not.
    if (!(f.seconds >= 0 && f.seconds <= 1) ||
        (f.screen && !(std::isfinite(f.screen->x) && std::isfinite(f.screen->y) &&
                       std::isfinite(f.screen->z)))) {
      error = "the recording is damaged (bad frame)";
      return false;
    }
  }
  uint8_t hasFinal = r.U8();
  uint64_t final = r.U64();
  // AtEnd refuses bytes left over after the last field, which would mean the counts do not fit the
  // data.
  if (r.failed || !r.AtEnd() || rec.startLevel < 0 || rec.startLevel > GameManager::kMaxLevel) {
    error = "the recording is damaged (bad layout)";
    return false;
  }
  if (hasFinal) rec.finalStateHash = final;
  out = std::move(rec);
  return true;
}

bool WriteRecording(const std::string& path, const Recording& recording, std::string& error) {
  std::vector<uint8_t> bytes = EncodeRecording(recording);
  std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (Engine::WriteFileAtomically(path, view, error)) return true;
  error += " (the recording is not saved)";
  return false;
}

namespace {

/// Reads up to `limit` more bytes; false with the reason when the read fails.
bool ReadUpTo(int fd, size_t limit, std::vector<uint8_t>& out, std::string& error) {
  uint8_t buffer[65536];
  while (limit > 0) {
    ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit));
    // End of file is a success, so the caller must look at the size of `out` to learn whether it
    // got all it asked for.
    if (n == 0) return true;
    if (n < 0) {
      // A signal interrupted the read before any data came; trying again loses nothing.
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      return false;
    }
    out.insert(out.end(), buffer, buffer + n);
    limit -= static_cast<size_t>(n);
  }
  return true;
}

/// Why `path` is not a recording we may read whole, judged before reading past its header.
std::string ReadBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? "no such file" : std::strerror(errno);
  struct stat info {};
  std::string why;
  // The first reason found ends the chain. A file that is too short or has another magic leaves
  // `why` empty with at most 12 bytes read, and DecodeRecording then names the problem.
  if (::fstat(fd, &info) != 0)
    why = std::strerror(errno);
  else if (S_ISDIR(info.st_mode))
    why = "a folder, not a recording";
  else if (!S_ISREG(info.st_mode))
    why = "not a regular file";
  else if (static_cast<uint64_t>(info.st_size) > kMaxRecordingBytes)
    why = "larger than " + std::to_string(kMaxRecordingBytes >> 20) +
          " MiB, too large for a recording";
  else if (ReadUpTo(fd, kHeaderSize, bytes, why) && bytes.size() == kHeaderSize &&
           std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0)
    // One byte past the cap tells a file that grew after the look.
    ReadUpTo(fd, kMaxRecordingBytes + 1 - kHeaderSize, bytes, why);
  if (why.empty() && bytes.size() > kMaxRecordingBytes)
    why = "larger than " + std::to_string(kMaxRecordingBytes >> 20) +
          " MiB, too large for a recording";
  ::close(fd);
  return why;
}

}  // namespace

bool ReadRecording(const std::string& path, Recording& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (std::string why = ReadBytes(path, bytes); !why.empty()) {
    error = path + ": cannot read the recording: " + why;
    return false;
  }
  if (!DecodeRecording(bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void Recorder::Capture(const Engine::Input& input, double seconds) {
  RecordedFrame frame;
  frame.seconds = seconds;
  for (int k = 0; k < kKeyCount; ++k)
    if (input.GetKey(static_cast<Engine::Key>(k))) frame.keysHeld |= 1u << k;
  Engine::Vec3 screen(input.ScreenSize(), input.Dpi());
  // `lastScreen_` starts empty, so the first frame always stores the screen. With 800x600 for
  // three frames and then 1024x768, only frames 0 and 3 carry one.
  if (!lastScreen_ || *lastScreen_ != screen) frame.screen = lastScreen_ = screen;
  frame.pointers = input.PointerEvents();
  recording_.frames.push_back(std::move(frame));
}

// Call only while Done is false: the index is not checked, and each call moves on by one frame.
double Replayer::Apply(Engine::Input& input) {
  const RecordedFrame& frame = recording_.frames[next_++];
  input.ClearPointerEvents();
  // Sets every key, held or not, so a key pressed on the real keyboard is released again unless
  // the recording holds it.
  for (int k = 0; k < kKeyCount; ++k)
    input.SetKey(static_cast<Engine::Key>(k), (frame.keysHeld >> k) & 1u);
  if (frame.screen) screen_ = frame.screen;
  if (screen_) input.SetScreen({screen_->x, screen_->y}, screen_->z);
  for (const Engine::PointerEvent& p : frame.pointers) input.PushPointer(p);
  return frame.seconds;
}

}  // namespace App
