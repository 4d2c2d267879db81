#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// A content path made canonical, or why it is refused.
struct ContentPath {
  std::string path;   ///< "templates/enemy.json": '/'-separated, relative to the content root.
  std::string error;  ///< Empty when the path is usable.
  bool Ok() const { return error.empty(); }
};

/// Canonical form of a path inside content/: "." and empty segments dropped, ".." applied.
/// Refuses empty and absolute paths, backslashes, and any ".." that leaves the root.
ContentPath NormaliseContentPath(std::string_view path);

/// The file name without folders and extension ("assets/input_axis.json" → "input_axis").
std::string ContentPathStem(std::string_view path);

/// Deepest nesting of arrays and objects a content file may have; deeper files are refused
/// so that nothing that walks a document recursively can overflow the stack.
inline constexpr int kMaxJsonDepth = 128;

/// The outcome of reading one content file.
struct JsonFile {
  enum class Status { Ok, Unreadable, Invalid } status = Status::Unreadable;
  nlohmann::json document;
  std::string reason;   ///< Why it failed: "no such file", "invalid JSON at line 3, column 5: ...".
  std::string pointer;  ///< Where in the document it failed, when that is known.
  /// Problems of a file that still parsed, as (JSON pointer, reason): keys given twice.
  std::vector<std::pair<std::string, std::string>> problems;
  bool Ok() const { return status == Status::Ok; }
};

/// Reads and parses a JSON file; never throws. Bad JSON gives its line and column.
JsonFile ReadJsonFile(const std::filesystem::path& file);
/// Parses JSON text as `ReadJsonFile` does (for tests and in-memory content).
JsonFile ParseJsonText(std::string_view text);

}  // namespace Engine
