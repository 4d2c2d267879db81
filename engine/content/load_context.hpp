#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_report.hpp"

namespace Engine {

class World;
class GameObject;
class Asset;
class Template;

/// Where a field reader is (file and JSON pointer, for messages) and how it resolves the
/// references it meets. The content loader implements the resolution.
class LoadContext {
 public:
  LoadContext(World& world, ContentReport& report, std::string file)
      : world_(world), report_(report), file_(std::move(file)) {}
  virtual ~LoadContext() = default;

  World& GetWorld() const { return world_; }
  ContentReport& Report() const { return report_; }
  const std::string& File() const { return file_; }
  /// The JSON pointer of the value being read ("/components/2/speed").
  std::string Pointer() const;
  /// Reports a problem at the current pointer; returns false, for `return ctx.Error(...)`.
  [[nodiscard]] bool Error(const std::string& reason) const;
  /// The same where there is no success flag to give back (a failed look-up returns null).
  void ReportError(const std::string& reason) const;

  /// Enters a key or an index of the JSON document for as long as it lives.
  class Scope {
   public:
    Scope(LoadContext& ctx, std::string token) : ctx_(ctx) {
      ctx_.path_.push_back(std::move(token));
    }
    ~Scope() { ctx_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& ctx_;
  };
  [[nodiscard]] Scope Enter(std::string_view key) { return Scope(*this, std::string(key)); }
  [[nodiscard]] Scope Enter(size_t index) { return Scope(*this, std::to_string(index)); }

  /// An object of the tree being loaded, by path ("" or "." is the template root; in a scene
  /// the first name is a root object). Reports and returns nullptr when absent.
  virtual GameObject* ResolveObject(std::string_view path) = 0;
  /// A data asset by content path, loaded on first use. Reports and returns nullptr on failure.
  virtual Asset* ResolveAsset(std::string_view path) = 0;
  virtual const Template* ResolveTemplate(std::string_view path) = 0;

 private:
  World& world_;
  ContentReport& report_;
  std::string file_;
  std::vector<std::string> path_;
};

/// Lets a type check its own values after loading; errors name the file, the component and
/// the field.
class Validation {
 public:
  Validation(ContentReport& report, std::string file, std::string pointer)
      : report_(report), file_(std::move(file)), pointer_(std::move(pointer)) {}
  void Error(std::string_view field, const std::string& reason) const;
  bool Ok() const { return errors_ == 0; }

 private:
  ContentReport& report_;
  std::string file_;
  std::string pointer_;
  mutable int errors_ = 0;
};

}  // namespace Engine
