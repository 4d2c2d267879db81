/*
 * Turns content paths and JSON files into result values that hold either something usable or a
 * reason. The path functions work on text alone and never touch the disk. ReadJsonFile checks the
 * file, reads it whole and hands the text to ParseJsonText, which parses it with a callback that
 * notes repeated keys and then measures the nesting. A JsonFile begins as Unreadable, becomes
 * Invalid once there is text to parse, and Ok after the depth check.
 */
#include "engine/content/content_file.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {

namespace {

constexpr std::uintmax_t kMaxFileBytes =
    64u << 20;  // content files are small; this stops a runaway read

// Reads path[0] unchecked, so the caller must rule out an empty path first, as
// NormaliseContentPath does.
bool IsAbsolute(std::string_view path) {
  if (path[0] == '/') return true;
  return path.size() > 1 && path[1] == ':';  // a drive letter
}

std::string ParseErrorReason(std::string_view text, const nlohmann::json::parse_error& e) {
  size_t end = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
  int line = 1, column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  // nlohmann's text: "[json.exception.parse_error.101] parse error at line 1, column 2: why".
  std::string what = e.what();
  // Searching from "parse error" skips the bracketed prefix, and the first ": " after it ends the
  // library's own position. If either is missing, the whole text is used.
  size_t colon = what.find(": ", what.find("parse error"));
  std::string why = colon == std::string::npos ? what : what.substr(colon + 2);
  return "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
         ": " + why;
}

/// Iterative, so a hostile document cannot overflow the stack here either.
bool WithinDepth(const nlohmann::json& document) {
  std::vector<std::pair<const nlohmann::json*, int>> stack{{&document, 1}};
  while (!stack.empty()) {
    auto [j, depth] = stack.back();
    stack.pop_back();
    if (!j->is_structured()) continue;
    // The root has depth 1 and scalars are skipped above, so 128 nested arrays pass and a 129th is
    // refused.
    if (depth > kMaxJsonDepth) return false;
    for (const auto& item : *j) stack.emplace_back(&item, depth + 1);
  }
  return true;
}

std::string EscapeToken(const std::string& token) {
  std::string out;
  // Replacing character by character keeps an inserted ~ from being escaped again: "a/b~c" becomes
  // "a~1b~0c".
  for (char c : token) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return out;
}

/// Sees every key as the parser reads it, to report keys given twice in one object: the
/// parser keeps the last silently, which would hide a designer's value.
class DuplicateKeyFinder {
 public:
  explicit DuplicateKeyFinder(std::vector<std::pair<std::string, std::string>>& problems)
      : problems_(problems) {}

  bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // A container is itself an element of the array around it, so it is counted before its own
        // frame goes on the stack.
        NextElement();
        frames_.push_back({event == Event::object_start, {}, {}, 0});
        break;
      case Event::object_end:
      case Event::array_end:
        if (!frames_.empty()) frames_.pop_back();
        break;
      case Event::key: {
        Frame& frame = frames_.back();
        frame.key = parsed.get_ref<const std::string&>();
        if (std::find(frame.keys.begin(), frame.keys.end(), frame.key) != frame.keys.end())
          problems_.emplace_back(Pointer(),
                                 "key \"" + frame.key + "\" given twice in one object; keep one");
        else
          frame.keys.push_back(frame.key);
        break;
      }
      case Event::value:
        NextElement();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool object;
    std::vector<std::string> keys;  // objects have few keys: a scan beats a tree
    std::string key;
    size_t count;
  };
  void NextElement() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().count;
  }
  // For {"a":[1,{"b":1,"b":2}]} the array has counted two elements when the second b arrives,
  // which gives "/a/1/b". An array on the path has counted at least the element being read, so
  // count - 1 does not wrap.
  std::string Pointer() const {
    std::string out;
    for (const Frame& f : frames_)
      out += "/" + (f.object ? EscapeToken(f.key) : std::to_string(f.count - 1));
    return out;
  }
  std::vector<Frame> frames_;
  // A reference, since the parser works on its own copy of this callback and the findings have to
  // reach the caller.
  std::vector<std::pair<std::string, std::string>>& problems_;
};

}  // namespace

ContentPath NormaliseContentPath(std::string_view path) {
  ContentPath out;
  const std::string_view original = path;
  auto quoted = [original] { return "\"" + std::string(original) + "\""; };
  if (path.empty()) return out.error = "empty content path", out;
  if (IsAbsolute(path))
    return out.error = "absolute path " + quoted() +
                       ": give a path inside content/, such as \"templates/enemy.json\"",
           out;
  if (path.find('\\') != std::string_view::npos)
    return out.error = "path " + quoted() + " uses '\\': content paths use '/'", out;
  std::vector<std::string_view> parts;
  // "a/./b//../c.json" keeps a, drops ".", keeps b, drops the empty segment, lets ".." remove b
  // and ends as "a/c.json".
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return out.error = "path " + quoted() + " leaves the content folder", out;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) return out.error = "path " + quoted() + " names no file", out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.path += '/';
    out.path += parts[i];
  }
  return out;
}

std::string ContentPathStem(std::string_view path) {
  size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind('.');
  // A leading dot is part of the name, so ".json" stays whole; "a.b.json" loses just its last
  // extension.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

JsonFile ParseJsonText(std::string_view text) {
  JsonFile out;
  out.status = JsonFile::Status::Invalid;
  try {
    out.document =
        nlohmann::json::parse(text.begin(), text.end(), DuplicateKeyFinder(out.problems));
  } catch (const nlohmann::json::parse_error& e) {
    out.reason = ParseErrorReason(text, e);
    return out;
  } catch (const std::exception& e) {
    out.reason = std::string("invalid JSON: ") + e.what();
    return out;
  }
  if (!WithinDepth(out.document)) {
    out.document = nullptr;
    out.reason = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return out;
  }
  out.status = JsonFile::Status::Ok;
  return out;
}

JsonFile ReadJsonFile(const std::filesystem::path& file) {
  JsonFile out;
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status))
    return out.reason = "cannot read the file: no such file", out;
  if (!std::filesystem::is_regular_file(status))
    return out.reason = "cannot read the file: not a regular file", out;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) return out.reason = "cannot read the file: " + ec.message(), out;
  if (size > kMaxFileBytes) return out.reason = "cannot read the file: larger than 64 MiB", out;
  // Binary mode keeps line endings as they are, so the parser's byte offsets match the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) return out.reason = "cannot read the file: it cannot be opened", out;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return out.reason = "cannot read the file: read error", out;
  return ParseJsonText(text.str());
}

}  // namespace Engine
