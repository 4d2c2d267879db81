/*
 * Turns content paths into one plain form and JSON text into documents, reporting failures as text
 * in the returned value. Reading a file checks it on disk first, then hands its bytes to the text
 * parser, which lets nlohmann's SAX parser feed a `DocumentBuilder`. The builder writes straight
 * into the result's document and problem list and remembers why it stopped; the parser then turns
 * that into a reason with a line and column. Path handling is separate and works on the text
 * alone, without touching the disk.
 */
#include "engine/content/content_file.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::json;

constexpr std::uintmax_t kMaxFileBytes =
    64u << 20;  // content files are small; this stops a runaway read

// Reads the first character unchecked, so the caller must rule out an empty path first. Both
// "C:/x" and "C:x" count as absolute.
bool IsAbsolute(std::string_view path) {
  if (path[0] == '/') return true;
  return path.size() > 1 && path[1] == ':';  // a drive letter
}

/// " at line L, column C" of the byte at `offset`.
std::string LineAndColumn(std::string_view text, size_t offset) {
  // Columns count bytes, so a multi-byte UTF-8 character moves the column by more than one.
  int line = 1, column = 1;
  for (size_t i = 0; i < std::min(offset, text.size()); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return " at line " + std::to_string(line) + ", column " + std::to_string(column);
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
  // Searching from "parse error" (with a space) skips the bracketed prefix, which has an
  // underscore there. If the phrase is missing, both searches give npos and the whole text is
  // used.
  size_t colon = what.find(": ", what.find("parse error"));
  std::string why = colon == std::string::npos ? what : what.substr(colon + 2);
  return "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
         ": " + why;
}

// JSON Pointer escaping in one pass, so the '~' of an escape is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string EscapeToken(const std::string& token) {
  std::string out;
  for (char c : token) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return out;
}

/// Builds the document from the parser's events and reports keys given twice in one object
/// (the parser keeps the last silently, which would hide a designer's value). Our own
/// builder: the library's callback parser rescans the parent after every object, which is
/// quadratic in a long array. Depth is capped while parsing, so nothing that walks the
/// document recursively later can overflow the stack.
class DocumentBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  // Both arguments are kept by reference and filled during the parse, so they must outlive the
  // builder.
  DocumentBuilder(Json& root, std::vector<std::pair<std::string, std::string>>& problems)
      : root_(root), problems_(problems) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(number_integer_t v) { return Put(v); }
  bool number_unsigned(number_unsigned_t v) { return Put(v); }
  bool number_float(number_float_t v, const string_t&) { return Put(v); }
  bool string(string_t& v) { return Put(std::move(v)); }
  bool binary(binary_t& v) { return Put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  // Creates the member before its value arrives and points `slot_` at it for the next `Place`. For
  // {"a":1,"a":2} the second key finds the entry, reports "/a" and ends with the value 2.
  bool key(string_t& k) {
    Frame& frame = frames_.back();
    auto [it, fresh] = frame.node->get_ref<Json::object_t&>().try_emplace(k);
    if (!fresh) {
      problems_.emplace_back(Pointer() + "/" + EscapeToken(k),
                             "key \"" + k + "\" given twice in one object; keep one");
      it->second = nullptr;  // the last one is kept, as the library does
    }
    frame.key = std::move(k);
    slot_ = &it->second;
    return true;
  }
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) {
    if (const auto* parse = dynamic_cast<const Json::parse_error*>(&e)) {
      error_.emplace(*parse);
    } else {
      // A number too large for a double (1e999): name the place, as a designer looks for it.
      other_ = e.what();
      otherAt_ = at;
      otherToken_ = token;
      otherPointer_ = ValuePointer();
    }
    // False ends the parse; the details were copied above because the exception belongs to the
    // parser.
    return false;
  }

  bool TooDeep() const { return tooDeep_; }
  const std::optional<Json::parse_error>& Error() const { return error_; }
  const std::string& OtherError() const { return other_; }
  size_t OtherAt() const { return otherAt_; }
  const std::string& OtherToken() const { return otherToken_; }
  const std::string& OtherPointer() const { return otherPointer_; }

 private:
  struct Frame {
    // Points into the document. It stays valid because a container gains no items while a child of
    // it is open, so an array can only reallocate when its earlier items are closed.
    Json* node;
    std::string key;  // the object's latest key
  };
  // Stores a value as the root, as the next array item or in the latest key's slot, and returns
  // its address so that `Open` can make it the current container.
  template <class V>
  Json* Place(V&& value) {
    if (frames_.empty()) {
      root_ = Json(std::forward<V>(value));
      return &root_;
    }
    Json& top = *frames_.back().node;
    if (top.is_array()) {
      auto& items = top.get_ref<Json::array_t&>();
      items.emplace_back(std::forward<V>(value));
      return &items.back();
    }
    *slot_ = Json(std::forward<V>(value));
    return slot_;
  }
  template <class V>
  bool Put(V&& value) {
    Place(std::forward<V>(value));
    return true;
  }
  bool Open(Json::value_t type) {
    // Checked before anything is placed: exactly `kMaxJsonDepth` containers may be open, and one
    // more stops the parse.
    if (frames_.size() >= static_cast<size_t>(kMaxJsonDepth)) return tooDeep_ = true, false;
    frames_.push_back({Place(type), {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }
  /// The pointer of the innermost open container, built only for a message.
  std::string Pointer() const {
    std::string out;
    // Starts at 1 because a container is named by its parent and the root has no name. An open
    // child is already in its array, hence size - 1: inside the object of {"a":[1,{ this gives
    // "/a/1".
    for (size_t i = 1; i < frames_.size(); ++i) {
      const Json& parent = *frames_[i - 1].node;
      out += "/" + (parent.is_array() ? std::to_string(parent.size() - 1)
                                      : EscapeToken(frames_[i - 1].key));
    }
    return out;
  }

  /// The pointer of the value being read.
  std::string ValuePointer() const {
    if (frames_.empty()) return "";
    const Json& top = *frames_.back().node;
    // Here the value was not stored yet, so the array's size is its index: {"a":[1,1e999]} gives
    // "/a/1".
    return Pointer() + "/" +
           (top.is_array() ? std::to_string(top.size()) : EscapeToken(frames_.back().key));
  }

  Json& root_;
  std::vector<std::pair<std::string, std::string>>& problems_;
  std::vector<Frame> frames_;
  Json* slot_ = nullptr;  // where the value of the latest key goes
  bool tooDeep_ = false;
  std::optional<Json::parse_error> error_;
  std::string other_;
  size_t otherAt_ = 0;
  std::string otherToken_;
  std::string otherPointer_;
};

std::string OutOfRangeReason(std::string_view text, const DocumentBuilder& builder) {
  // The recorded position lies just past the number, so its length is taken off to reach its
  // start: in [1e999] 6 - 5 = 1, which is column 2.
  size_t end = builder.OtherAt(), size = builder.OtherToken().size();
  return "number " + builder.OtherToken() + " is out of range" +
         LineAndColumn(text, end >= size ? end - size : 0);
}

}  // namespace

ContentPath NormaliseContentPath(std::string_view path) {
  ContentPath out;
  // The loop below eats `path`, so messages quote this copy.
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
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    // Steps back one folder, but never above the content folder: "a/../b.json" becomes "b.json",
    // while "a/../../b.json" is refused.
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
  // Only the last extension goes ("x/boss.v2.json" gives "boss.v2"), and a leading dot is kept as
  // part of the name.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

JsonFile ParseJsonText(std::string_view text) {
  JsonFile out;
  out.status = JsonFile::Status::Invalid;
  DocumentBuilder builder(out.document, out.problems);
  bool parsed = false;
  try {
    parsed = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    out.reason = std::string("invalid JSON: ") + e.what();
  }
  if (!parsed) {
    // A failed parse leaves a half-built document and perhaps duplicate-key problems; both are
    // dropped so that only the reason remains.
    out.document = nullptr;
    out.problems.clear();
    if (builder.TooDeep())
      out.reason = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    else if (builder.Error())
      out.reason = ParseErrorReason(text, *builder.Error());
    else if (out.reason.empty() && !builder.OtherToken().empty()) {
      out.reason = OutOfRangeReason(text, builder);
      out.pointer = builder.OtherPointer();
    } else if (out.reason.empty()) {
      out.reason = "invalid JSON: " + builder.OtherError();
    }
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
  // Asked only after the regular-file check, since a folder or pipe has no meaningful size.
  auto size = std::filesystem::file_size(file, ec);
  if (ec) return out.reason = "cannot read the file: " + ec.message(), out;
  if (size > kMaxFileBytes) return out.reason = "cannot read the file: larger than 64 MiB", out;
  // Binary mode keeps the bytes as they are on disk, so reported positions match the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) return out.reason = "cannot read the file: it cannot be opened", out;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return out.reason = "cannot read the file: read error", out;
  // An empty file gets this far and comes back as invalid JSON, not as a read error.
  return ParseJsonText(text.str());
}

}  // namespace Engine
