#include "engine/platform/settings_store.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {

namespace fs = std::filesystem;

namespace {

fs::path DefaultDirectory() {
  if (char* pref = SDL_GetPrefPath("tumblekick", "tumblekick")) {
    fs::path p(pref);
    SDL_free(pref);
    return p;
  }
  if (const char* home = std::getenv("HOME")) return fs::path(home) / ".local/share/tumblekick";
  return fs::current_path();
}

std::string ErrnoText() {
  return std::strerror(errno);
}

bool WriteWholeFile(const fs::path& path, const std::string& text, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return error = ErrnoText(), false;
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText();
      ::close(fd);
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  // The data must be on disk before the rename makes it the settings file.
  if (::fsync(fd) != 0) {
    error = ErrnoText();
    ::close(fd);
    return false;
  }
  return ::close(fd) == 0 || (error = ErrnoText(), false);
}

void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

/// Best effort on a damaged file: every `"key": integer` pair still legible.
std::map<std::string, int, std::less<>> Salvage(const std::string& text) {
  std::map<std::string, int, std::less<>> found;
  size_t i = 0;
  while ((i = text.find('"', i)) != std::string::npos) {
    size_t end = text.find('"', i + 1);
    if (end == std::string::npos) break;
    std::string key = text.substr(i + 1, end - i - 1);
    size_t j = end + 1;
    while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    if (j >= text.size() || text[j] != ':') {
      i = end + 1;
      continue;
    }
    ++j;
    while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    size_t digits = j + (j < text.size() && text[j] == '-');
    size_t k = digits;
    while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
    bool clean =
        k > digits && k - digits <= 10 &&
        (k == text.size() || std::string_view(",} \n\r\t").find(text[k]) != std::string_view::npos);
    if (clean && key.find('\\') == std::string::npos) {
      long long v = std::stoll(text.substr(j, k - j));
      if (v >= INT32_MIN && v <= INT32_MAX) found[key] = static_cast<int>(v);
    }
    i = end + 1;
  }
  found.erase("version");
  return found;
}

}  // namespace

SettingsStore::SettingsStore(World& world) : world_(world) {}

void SettingsStore::SetDirectory(fs::path directory) {
  directory_ = std::move(directory);
  file_.clear();
  loaded_ = false;
  values_.clear();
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
  loaded_ = true;
  Load();
}

void SettingsStore::Load() {
  const fs::path& path = FilePath();
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    world_.Log().Warning("settings file " + path.string() + " cannot be read (" + ErrnoText() +
                         "); using defaults");
    return;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return QuarantineCorrupt("not valid JSON", text);
  if (!doc.is_object() || !doc.contains("ints") || !doc["ints"].is_object())
    return QuarantineCorrupt("no \"ints\" object", text);
  for (auto it = doc["ints"].begin(); it != doc["ints"].end(); ++it) {
    if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN ||
        it->get<int64_t>() > INT32_MAX) {
      return QuarantineCorrupt("\"" + it.key() + "\" is not an int", text);
    }
    values_[it.key()] = it->get<int>();
  }
}

void SettingsStore::QuarantineCorrupt(const std::string& reason, const std::string& text) {
  values_ = Salvage(text);
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  fs::path aside = file_;
  aside += ".corrupt-" + std::to_string(stamp);
  std::error_code ec;
  fs::rename(file_, aside, ec);
  std::string where =
      ec ? "it could not be moved aside (" + ec.message() + ")" : "kept as " + aside.string();
  std::string recovered = values_.empty()
                              ? "using defaults"
                              : "recovered " + std::to_string(values_.size()) + " value(s)";
  world_.Log().Warning("settings file " + file_.string() + " is corrupt (" + reason +
                       "): " + recovered + "; " + where);
  // A file we could not move aside is rewritten only by the next explicit SetInt, with the
  // recovered values, so nothing is lost silently.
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
  nlohmann::json doc{{"version", 1}, {"ints", nlohmann::json::object()}};
  for (const auto& [k, v] : values_) doc["ints"][k] = v;
  std::string text = doc.dump(2) + "\n";
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  temp += ".tmp";
  std::string error;
  bool ok = WriteWholeFile(temp, text, error);
  if (ok && crashBeforeRename_) {
    crashBeforeRename_ = false;
    return false;
  }
  if (ok) {
    fs::rename(temp, path, ec);
    if (ec) {
      ok = false;
      error = ec.message();
    } else {
      SyncDirectory(path.parent_path());
    }
  }
  if (!ok) {
    fs::remove(temp, ec);
    if (!warnedWrite_)
      world_.Log().Warning("settings could not be saved to " + path.string() + ": " + error);
    warnedWrite_ = true;
    return false;
  }
  warnedWrite_ = false;
  return true;
}

}  // namespace Engine
