#pragma once
#include <string>
#include <unordered_set>
#include <vector>

namespace Engine {

/// One content problem: which file, where in it (a JSON pointer) and why.
struct ContentError {
  std::string file;
  std::string pointer;
  std::string reason;
  /// "file:pointer: reason", the form every tool prints.
  std::string ToString() const;
};

/// Every problem found while loading or validating content; loading goes on after an error.
class ContentReport {
 public:
  void Add(std::string file, std::string pointer, std::string reason);
  /// Adds `error` unless the report holds the same one already; constant time, so merging
  /// reports of files with many errors stays linear.
  void AddOnce(const ContentError& error);
  /// Every error of `other` this report does not hold yet, in order.
  void Merge(const ContentReport& other);
  bool Ok() const { return errors_.empty(); }
  const std::vector<ContentError>& Errors() const { return errors_; }
  /// All errors, one per line.
  std::string Text() const;
  bool Mentions(const std::string& fragment) const;

 private:
  static std::string Key(const ContentError& e);
  std::vector<ContentError> errors_;
  std::unordered_set<std::string> keys_;
};

}  // namespace Engine
