#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/platform/input.hpp"

namespace App {

/// What one frame of a run got from outside the game: its real frame time, the keys held,
/// the screen (when it changed) and the pointer events in the order they happened.
struct RecordedFrame {
  double seconds = 1.0 / 60.0;
  uint32_t keysHeld = 0;               ///< Bit n: `Engine::Key` n is held.
  std::optional<Engine::Vec3> screen;  ///< Width, height (pixels) and dpi, when changed.
  std::vector<Engine::PointerEvent> pointers;
};

/// A whole run: everything the game needs to play it again, on the same binary and content.
struct Recording {
  static constexpr uint32_t kVersion = 1;
  uint64_t seed = 0;
  uint64_t contentHash = 0;
  int32_t startLevel = 0;  ///< The stored level number the run began with.
  std::string scene;       ///< Content path of the scene played.
  std::vector<RecordedFrame> frames;
  std::optional<uint64_t> finalStateHash;  ///< The state hash after the last frame.
};

/// The file: "TKREPLAY", a format version, the header fields, the frames, the final state
/// hash and a 64-bit checksum of everything before it, all little-endian.
std::vector<uint8_t> EncodeRecording(const Recording& recording);
/// False with a one-line reason (a foreign file, another version, damage) in `error`.
bool DecodeRecording(const std::vector<uint8_t>& bytes, Recording& out, std::string& error);
/// All or nothing, never through a link (see `Engine::WriteFileAtomically`).
bool WriteRecording(const std::string& path, const Recording& recording, std::string& error);
/// Recordings larger than this are refused unread (an hour of play takes a few MiB).
inline constexpr size_t kMaxRecordingBytes = size_t{64} << 20;
/// Reads and decodes; errors name the file. Only a regular file is read, and only past its
/// header when that is a recording's.
bool ReadRecording(const std::string& path, Recording& out, std::string& error);

/// Captures each frame's outside input from a world's `Input` into a `Recording`.
class Recorder {
 public:
  explicit Recorder(Recording header) : recording_(std::move(header)) {}
  /// Call right before the frame runs, after every pointer event of it was pushed.
  void Capture(const Engine::Input& input, double seconds);
  Recording& Result() { return recording_; }

 private:
  Recording recording_;
  std::optional<Engine::Vec3> lastScreen_;
};

/// Feeds a recording's frames back into a world's `Input`, replacing whatever the platform
/// put there.
class Replayer {
 public:
  explicit Replayer(Recording recording) : recording_(std::move(recording)) {}
  /// Frames left to play.
  bool Done() const { return next_ >= recording_.frames.size(); }
  size_t FramesPlayed() const { return next_; }
  /// Puts the next frame's input into `input`; returns its frame time.
  double Apply(Engine::Input& input);
  const Recording& Source() const { return recording_; }

 private:
  Recording recording_;
  size_t next_ = 0;
  /// The screen of the recording, put back every frame: a window reports its own each frame.
  std::optional<Engine::Vec3> screen_;
};

}  // namespace App
