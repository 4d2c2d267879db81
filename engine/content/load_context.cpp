/*
 * Builds the error locations for content loading: the keys and indices entered so far are joined
 * into a JSON pointer, which goes to the shared report with the file name and reason.
 */
#include "engine/content/load_context.hpp"

namespace Engine {

namespace {
std::string EscapePointerToken(const std::string& token) {
  std::string out;
  for (char c : token) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}
}  // namespace

// An empty path gives "", the whole document; the tokens "children", "0", "a/b" give
// "/children/0/a~1b".
std::string LoadContext::Pointer() const {
  std::string pointer;
  for (const std::string& token : path_) pointer += "/" + EscapePointerToken(token);
  return pointer;
}

bool LoadContext::Error(const std::string& reason) const {
  ReportError(reason);
  return false;
}

void LoadContext::ReportError(const std::string& reason) const {
  report_.Add(file_, Pointer(), reason);
}

void Validation::Error(std::string_view field, const std::string& reason) const {
  ++errors_;
  report_.Add(file_, pointer_ + (field.empty() ? "" : "/" + std::string(field)), reason);
}

}  // namespace Engine
