#include "engine/content/content_report.hpp"

namespace Engine {

std::string ContentError::ToString() const {
  // A problem with the whole file names no place inside it.
  bool whole = pointer.empty() || pointer == "/";
  return file + (whole ? "" : ":" + pointer) + ": " + reason;
}

void ContentReport::Add(std::string file, std::string pointer, std::string reason) {
  errors_.push_back({std::move(file), std::move(pointer), std::move(reason)});
}

std::string ContentReport::Text() const {
  std::string out;
  for (const ContentError& e : errors_) out += e.ToString() + "\n";
  return out;
}

bool ContentReport::Mentions(const std::string& fragment) const {
  for (const ContentError& e : errors_)
    if (e.ToString().find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace Engine
