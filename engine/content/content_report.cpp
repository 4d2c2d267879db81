/*
 * Gathers content problems in the order found and filters repeats. A list keeps the order, and a
 * set of joined keys beside it tells whether a problem is already held. Both have to change
 * together, or AddOnce and Merge would drop or repeat errors.
 */
#include "engine/content/content_report.hpp"

namespace Engine {

std::string ContentError::ToString() const {
  // A problem with the whole file names no place inside it.
  bool whole = pointer.empty() || pointer == "/";
  return file + (whole ? "" : ":" + pointer) + ": " + reason;
}

std::string ContentReport::Key(const ContentError& e) {
  // NUL separates the parts: none of them holds one.
  std::string key;
  key.reserve(e.file.size() + e.pointer.size() + e.reason.size() + 2);
  key.append(e.file).push_back('\0');
  key.append(e.pointer).push_back('\0');
  key.append(e.reason);
  return key;
}

void ContentReport::Add(std::string file, std::string pointer, std::string reason) {
  errors_.push_back({std::move(file), std::move(pointer), std::move(reason)});
  // Add keeps a repeat, but records its key so that a later AddOnce of the same problem is
  // dropped.
  keys_.insert(Key(errors_.back()));
}

void ContentReport::AddOnce(const ContentError& error) {
  if (keys_.insert(Key(error)).second) errors_.push_back(error);
}

void ContentReport::Merge(const ContentReport& other) {
  for (const ContentError& e : other.errors_) AddOnce(e);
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
