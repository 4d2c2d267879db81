/*
 * Keeps a map of named ints in memory and mirrors it to one JSON file. The first read or set
 * triggers a single load, which tries to lock the folder, reads the file with a size cap and
 * parses it into the map. Content that fails a check is moved aside, and whatever int pairs can be
 * scanned from its text become the starting values. Each set changes the map and then rewrites the
 * whole file through a temporary. Two fields steer saving: the claim state remembers the outcome
 * of locking, and a non-empty no-save reason stops writes before they touch the disk.
 */
#include "engine/platform/settings_store.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/content/content_file.hpp"
#include "engine/platform/atomic_file.hpp"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Appended to the whole file name, so the lock sits beside the data as settings.json.lock.
constexpr const char* kLockSuffix = ".lock";

fs::path DefaultDirectory() {
  if (char* pref = SDL_GetPrefPath("tumblekick", "tumblekick")) {
    fs::path p(pref);
    // SDL allocates the path string and the caller must free it, so it is copied into `p` first.
    SDL_free(pref);
    return p;
  }
  if (const char* home = std::getenv("HOME")) return fs::path(home) / ".local/share/tumblekick";
  return fs::current_path();
}

// The default argument is evaluated at each call, so call this before anything else can change
// errno, or save errno and pass it in.
std::string ErrnoText(int error = errno) {
  return std::strerror(error);
}

/// Renames `from` to `to` unless `to` exists; never replaces anything.
bool RenameNoReplace(const fs::path& from, const fs::path& to, int& error) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL and ENOSYS mean the flag or the call is unsupported here, so the fallback below gets
  // its turn. Other errors, EEXIST among them, are final answers.
  if (errno != EINVAL && errno != ENOSYS) return error = errno, false;
#endif
#ifdef __EMSCRIPTEN__
  // No renameat2 and no hard links there, but one thread and no other process on this file
  // system: nothing can come between the look and the rename.
  if (::access(to.c_str(), F_OK) == 0) return error = EEXIST, false;
  if (::rename(from.c_str(), to.c_str()) != 0) return error = errno, false;
  return true;
#endif
  // Without renameat2: a hard link fails on an existing name just as well.
  if (::link(from.c_str(), to.c_str()) != 0) return error = errno, false;
  ::unlink(from.c_str());
  return true;
}

/// Whether `text` is well-formed UTF-8 (the only text a JSON file may hold).
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes. 9 marks a byte that cannot
    // start a character, such as a stray 0x80, and the next line rejects it.
    size_t extra = c < 0x80           ? 0
                   : (c >> 5) == 0x6  ? 1
                   : (c >> 4) == 0xE  ? 2
                   : (c >> 3) == 0x1E ? 3
                                      : 9;
    if (extra > 3 || (extra > 0 && i + extra >= text.size())) return false;
    // Masks off the length bits of the lead byte. For C3 A9, extra is 1 and C3 & 0x1F is 3; the
    // loop then makes (3 << 6) | 0x29 = 0xE9.
    uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Smallest code point that needs each length. C0 80 decodes to 0 with one extra byte, below
    // 0x80, so this overlong form is refused. Surrogates and codes past 0x10FFFF are refused too.
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

/// Best effort on a damaged file: every `"key": integer` pair still complete. A number must
/// be followed by a separator: at the end of a cut file "12345" may have lost digits.
std::map<std::string, int, std::less<>> Salvage(const std::string& text) {
  std::map<std::string, int, std::less<>> found;
  size_t i = 0;
  while ((i = text.find('"', i)) != std::string::npos) {
    size_t end = text.find('"', i + 1);
    if (end == std::string::npos) break;
    std::string key = text.substr(i + 1, end - i - 1);
    size_t j = end + 1;
    while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    // A quoted string with no colon after it is a value, not a key. Scanning goes on behind its
    // closing quote.
    if (j >= text.size() || text[j] != ':') {
      i = end + 1;
      continue;
    }
    ++j;
    while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    // Steps over a minus sign, so that `digits` marks the first digit and a lone "-" counts as no
    // number.
    size_t digits = j + (j < text.size() && text[j] == '-');
    size_t k = digits;
    while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
    // At most ten digits, enough for 2147483647 and too few to make stoll overflow and throw. In
    // `"a": 1.5` the digits stop at '.', which is no separator, so the pair is dropped rather than
    // read as 1.
    bool clean = k > digits && k - digits <= 10 && k < text.size() &&
                 std::string_view(",} \n\r\t").find(text[k]) != std::string_view::npos;
    // A key must be one the file can hold again: no escapes to undo, valid UTF-8.
    if (clean && key.find('\\') == std::string::npos && IsUtf8(key)) {
      long long v = std::stoll(text.substr(j, k - j));
      // Ten digits can still exceed an int, as 9999999999 does. When a key occurs twice, the later
      // usable pair wins.
      if (v >= INT32_MIN && v <= INT32_MAX) found[key] = static_cast<int>(v);
    }
    i = end + 1;
  }
  // The scan ignores nesting, so the file's own format number would otherwise come back as a
  // setting.
  found.erase("version");
  return found;
}

}  // namespace

SettingsStore::SettingsStore(World& world) : world_(world) {}

// Returns the store to its unloaded state: values in memory are dropped, the old folder's lock is
// released, and the next access loads from the new place. Declared ranges stay.
void SettingsStore::SetDirectory(fs::path directory) {
  directory_ = std::move(directory);
  file_.clear();
  loaded_ = false;
  values_.clear();
  lock_.Release();
  claim_ = Claim::NotYet;
  noSave_.clear();
}

const fs::path& SettingsStore::FilePath() {
  if (file_.empty()) {
    if (directory_.empty()) directory_ = DefaultDirectory();
    file_ = directory_ / kFileName;
  }
  return file_;
}

void SettingsStore::EnsureLoaded() {
  if (loaded_) return;
  // Set before loading and whatever the outcome, so a bad file is handled and warned about once,
  // not at each access.
  loaded_ = true;
  Load();
}

// The outcome is remembered, so later calls only repeat the answer. While the folder does not
// exist the claim stays NotYet and the answer is true; Write calls again after creating the
// folder.
bool SettingsStore::ClaimFolder() {
  if (claim_ != Claim::NotYet) return claim_ != Claim::Busy;
  std::error_code ec;
  if (!fs::is_directory(FilePath().parent_path(), ec)) return true;  // claimed when made
  fs::path lockFile = file_;
  lockFile += kLockSuffix;
  std::string error;
  switch (lock_.TryAcquire(lockFile, error)) {
    case FolderLock::Result::Acquired:
      claim_ = Claim::Held;
      RemoveStaleTemporaries();
      return true;
    case FolderLock::Result::Busy:
      return RefuseToSave("another tumblekick is using " + file_.parent_path().string());
    case FolderLock::Result::Refused:
      // Without the lock nothing tells this game from another one writing the same file.
      return RefuseToSave("the lock file " + lockFile.string() + " cannot be taken (" + error +
                          ")");
    case FolderLock::Result::Failed:
      // A read-only folder cannot hold the lock file either; its writes fail and say so.
      claim_ = Claim::Unlocked;
      return true;
  }
  return true;
}

// Sets both guards: Busy makes later claims fail, and the reason makes Write return early. The
// constant false lets ClaimFolder return this call's result directly.
bool SettingsStore::RefuseToSave(const std::string& why) {
  claim_ = Claim::Busy;
  noSave_ = why;
  world_.Log().Warning("settings: " + why + "; this one plays on without saving its settings");
  return false;
}

void SettingsStore::RemoveStaleTemporaries() {
  // Only under the lock: no other store is writing one right now.
  std::string prefix = std::string(kFileName) + PendingFile::kTempInfix;
  std::error_code ec;
  for (auto it = fs::directory_iterator(file_.parent_path(), ec);
       !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) ::unlink(it->path().c_str());
  }
}

// Reads even when the claim was refused, so a second game still starts from the saved values. The
// result of the claim matters only to Write.
void SettingsStore::Load() {
  const fs::path& path = FilePath();
  ClaimFolder();
  // O_NOFOLLOW: a link in the file's place is not our file, whatever it points to.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    int why = errno;
    // No file yet is the normal first start: the map stays empty and callers get their defaults.
    if (why == ENOENT || why == ENOTDIR) return;
    return QuarantineCorrupt(
        why == ELOOP ? "it is a symbolic link" : "it cannot be read: " + ErrnoText(why), nullptr);
  }
  struct stat info {};
  std::string reason;
  if (::fstat(fd, &info) != 0)
    reason = "it cannot be read: " + ErrnoText();
  else if (!S_ISREG(info.st_mode))
    reason = "not a regular file";
  else if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes)
    reason = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
  std::string text;
  while (reason.empty()) {
    char buffer[8192];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = "it cannot be read: " + ErrnoText();
    } else if (text.size() + static_cast<size_t>(n) > kMaxFileBytes) {
      reason = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";  // it grew
    } else {
      text.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (!reason.empty()) return QuarantineCorrupt(reason, nullptr);
  ReadDocument(text);
}

void SettingsStore::ReadDocument(const std::string& text) {
  JsonFile parsed = ParseJsonText(text);
  if (!parsed.Ok()) return QuarantineCorrupt(parsed.reason, &text);
  const nlohmann::json& doc = parsed.document;
  auto ints = doc.is_object() ? doc.find("ints") : doc.end();
  if (!doc.is_object() || ints == doc.end() || !ints->is_object())
    return QuarantineCorrupt("no \"ints\" object", &text);
  for (auto it = ints->begin(); it != ints->end(); ++it) {
    // One bad entry rejects the whole document, but its neighbours survive through the salvage
    // scan. With `{"a": 1, "b": 2.5}` under "ints", b fails here and a = 1 is recovered.
    if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN ||
        it->get<int64_t>() > INT32_MAX) {
      values_.clear();
      return QuarantineCorrupt("\"" + it.key() + "\" is not an int", &text);
    }
    values_[it.key()] = it->get<int>();
  }
  for (const auto& [key, value] : values_) {
    if (std::string why = OutOfRange(key, value); !why.empty()) {
      values_.clear();
      return QuarantineCorrupt(why, &text);
    }
  }
  const std::string name = file_.string();
  if (auto version = doc.find("version"); version != doc.end()) {
    if (!version->is_number_integer() || version->get<int64_t>() != kVersion)
      world_.Log().Warning("settings file " + name + " has version " + version->dump() +
                           ", this game writes " + std::to_string(kVersion) +
                           ": its ints are used, and the next save writes version " +
                           std::to_string(kVersion));
  }
  for (const auto& [pointer, why] : parsed.problems)
    world_.Log().Warning("settings file " + name + " at " + pointer + ": " + why +
                         " (the last one is used)");
}

// Both ends are inclusive, and a key without a declared range accepts any int.
std::string SettingsStore::OutOfRange(const std::string& key, int value) const {
  auto range = ranges_.find(key);
  if (range == ranges_.end() || (value >= range->second.first && value <= range->second.second))
    return {};
  return "\"" + key + "\" is " + std::to_string(value) + ", outside " +
         std::to_string(range->second.first) + " to " + std::to_string(range->second.second);
}

// Ranges are consulted while the file is being loaded, so one declared later does not affect
// values already read. Declaring a key again replaces its range.
void SettingsStore::DeclareRange(std::string key, int lo, int hi) {
  ranges_[std::move(key)] = {lo, hi};
}

// A null `text` means nothing readable was obtained, so no values are recovered. Recovered values
// live in memory only, until the next SetInt writes a new file.
void SettingsStore::QuarantineCorrupt(const std::string& reason, const std::string* text) {
  values_ = text ? Salvage(*text) : decltype(values_){};
  std::erase_if(values_,
                [this](const auto& kv) { return !OutOfRange(kv.first, kv.second).empty(); });
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  fs::path base = file_;
  base += ".corrupt-" + std::to_string(stamp);
  fs::path aside = base;
  int error = 0;
  bool moved = false;
  // Only a taken name is worth another try: first the plain time stamp, then the same with -2, -3
  // and so on. Any other error ends the loop and leaves the file where it is.
  for (int n = 2; n < 1000 && !moved; ++n) {
    moved = RenameNoReplace(file_, aside, error);
    if (moved || error != EEXIST) break;
    aside = base;
    aside += "-" + std::to_string(n);
  }
  std::string where;
  if (moved) {
    SyncDirectory(file_.parent_path());
    where = "kept as " + aside.string();
  } else {
    // Saving would overwrite the only copy of whatever it holds.
    noSave_ = "settings file " + file_.string() + " could not be moved aside";
    where = "it could not be moved aside (" + ErrnoText(error) +
            "), so this run saves no settings and leaves it as it is";
  }
  std::string recovered = values_.empty()
                              ? "using defaults"
                              : "recovered " + std::to_string(values_.size()) + " value(s)";
  world_.Log().Warning("settings file " + file_.string() + " is corrupt (" + reason +
                       "): " + recovered + "; " + where);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

// Loading first matters because Write puts out the whole map: without it, setting one key would
// drop the others from the file. The new value stays in memory even if the write fails.
void SettingsStore::SetInt(std::string_view key, int value) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else
    it->second = value;
  lastWriteOk_ = Write();
}

bool SettingsStore::Write() {
  const fs::path& path = FilePath();
  if (!noSave_.empty()) return false;  // said once, when it became so
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // Must follow the folder's creation, since the lock file lives inside it. On a first start this
  // is the call that takes the lock.
  if (!ClaimFolder()) return false;
  nlohmann::json doc{{"version", kVersion}, {"ints", nlohmann::json::object()}};
  for (const auto& [k, v] : values_) doc["ints"][k] = v;
  // Keys come from code and from salvaged files: never throw on one that is not UTF-8.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error;
  PendingFile file;
  // Stops at the first step that fails, leaving `error` for the warning below.
  bool ok = file.Open(path, error) && file.Write(text, error) && file.Finish(error);
  if (ok && crashBeforeRename_) {
    crashBeforeRename_ = false;
    file.Abandon();
    return false;
  }
  // rename replaces a link in the file's place by our file; it never writes through it.
  if (ok) ok = file.Commit(error);
  if (!ok) {
    // One warning for a run of failures; a successful write clears the flag, so a later failure is
    // reported again.
    if (!warnedWrite_) world_.Log().Warning("settings could not be saved: " + error);
    warnedWrite_ = true;
    return false;
  }
  warnedWrite_ = false;
  return true;
}

}  // namespace Engine
