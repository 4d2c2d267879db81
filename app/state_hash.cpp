/*
 * Boils a running game, or a content folder, down to one 64-bit number, so that two of them can be
 * compared by it. Both hashes feed a Hasher that folds in one byte at a time, so the order of the
 * calls is part of the result: adding, dropping or moving one changes what comes out. Parts of
 * varying length go in behind their length or count, so that neighbours cannot run together.
 */
#include "app/state_hash.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/physics/rigidbody.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "game/flow/game_manager.hpp"

namespace App {

namespace {

/// The context ids the game declares; the context cannot list its own ids.
constexpr const char* kContextIds[] = {"CurrentLevel", "StepsInLevel", "StepIndex", "Completion",
                                       "Stars"};

// The kind goes in before the value: an int 1 and a true feed the same four bytes and would
// otherwise hash alike. A kind without a case adds its number alone.
void HashContextValue(Hasher& h, const Orvessa::Internal::BaseTemplate::ContextValue& value) {
  using Kind = Orvessa::Internal::BaseTemplate::ContextValue::Kind;
  h.U32(static_cast<uint32_t>(value.GetKind()));
  switch (value.GetKind()) {
    case Kind::Int:
      h.U32(static_cast<uint32_t>(*value.TryGet<int>()));
      break;
    case Kind::Float:
      h.F32(*value.TryGet<float>());
      break;
    case Kind::Bool:
      h.U32(*value.TryGet<bool>() ? 1 : 0);
      break;
    case Kind::String:
      h.Text(*value.TryGet<std::string>());
      break;
    default:
      break;
  }
}

void HashVec3(Hasher& h, Engine::Vec3 v) {
  h.F32(v.x);
  h.F32(v.y);
  h.F32(v.z);
}

}  // namespace

// XOR before the multiplication is what makes this FNV-1a and not FNV-1. The product wraps modulo
// 2^64, and a size of 0 leaves the value as it was.
void Hasher::Bytes(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    value_ ^= bytes[i];
    value_ *= 1099511628211ull;
  }
}

// Shifts, not a copy of the memory, fix the byte order on every machine: 0x0102 goes in as 02, 01
// and six zeros.
void Hasher::U64(uint64_t v) {
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
  Bytes(bytes, 8);
}

void Hasher::U32(uint32_t v) {
  unsigned char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
  Bytes(bytes, 4);
}

void Hasher::F32(float v) {
  if (std::isnan(v)) v = std::numeric_limits<float>::quiet_NaN();
  // -0 compares equal to 0, so this drops its sign bit, which the bit cast would otherwise hash.
  if (v == 0) v = 0;
  U32(std::bit_cast<uint32_t>(v));
}

void Hasher::F64(double v) {
  if (std::isnan(v)) v = std::numeric_limits<double>::quiet_NaN();
  if (v == 0) v = 0;
  U64(std::bit_cast<uint64_t>(v));
}

// The length in front keeps "ab" then "c" apart from "a" then "bc".
void Hasher::Text(std::string_view text) {
  U64(text.size());
  Bytes(text.data(), text.size());
}

uint64_t StateHash(Engine::World& world) {
  world.MakeCurrent();
  Hasher h;
  std::vector<Engine::Rigidbody*> bodies = world.FindAll<Engine::Rigidbody>();
  h.U64(bodies.size());
  for (const Engine::Rigidbody* body : bodies) {
    HashVec3(h, body->Position());
    Engine::Quat q = body->Rotation();
    h.F32(q.w);
    h.F32(q.x);
    h.F32(q.y);
    h.F32(q.z);
    HashVec3(h, body->Velocity());
    HashVec3(h, body->AngularVelocity());
  }
  if (GameManager* manager = GameManager::MyInstance(); manager && manager->Context()) {
    for (const char* id : kContextIds) {
      h.Text(id);
      HashContextValue(h, manager->Context()->GetValue(id));
    }
  }
  // A copy's next outputs stand for the state, which the generator keeps to itself.
  Engine::Random random = world.Random();
  for (int i = 0; i < 4; ++i) h.U32(random.NextUInt());
  const Engine::Time& time = world.Time();
  h.U64(static_cast<uint64_t>(time.frameCount()));
  h.U64(static_cast<uint64_t>(world.FixedStepCount()));
  h.F64(time.timeAsDouble());
  h.F32(time.timeScale());
  h.F32(time.fixedDeltaTime());
  return h.Value();
}

std::string HexHash(uint64_t hash) {
  // Sixteen digits and the closing null. Short values are padded with zeros: 255 gives
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

uint64_t ContentHash(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!name.empty() && name[0] == '.') {
      // Skipping the entry alone would still walk into a hidden folder and pick up its files.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file(ec))
      files.push_back(fs::relative(it->path(), folder, ec).generic_string());
  }
  // The walk's order is up to the file system; without sorting, equal folders could hash
  // differently.
  std::sort(files.begin(), files.end());
  Hasher h;
  std::vector<char> buffer(1 << 16);
  for (const std::string& file : files) {
    h.Text(file);
    // The size goes in first, as it always did: read it before the bytes, then stream them.
    std::ifstream in(folder / file, std::ios::binary);
    uintmax_t size = fs::file_size(folder / file, ec);
    h.U64(ec ? 0 : size);
    // Reads at most 64 KiB at a time and no further than the size already hashed: 100000 bytes
    // come as 65536, then 34464. A file that ends early fails the stream, which ends the loop
    // after the bytes that did arrive are hashed.
    for (uintmax_t left = ec ? 0 : size; left > 0 && in;) {
      in.read(buffer.data(),
              static_cast<std::streamsize>(std::min<uintmax_t>(left, buffer.size())));
      h.Bytes(buffer.data(), static_cast<size_t>(in.gcount()));
      left -= static_cast<uintmax_t>(in.gcount());
    }
  }
  return h.Value();
}

}  // namespace App
