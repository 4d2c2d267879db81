#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_file.hpp"
#include "engine/content/content_report.hpp"
#include "engine/content/content_validation.hpp"
#include "engine/core/world.hpp"

namespace Engine {

struct ObjectPlan;

class JsonTemplate;
class LoadContext;
struct BuildSession;

/// Loads scenes, object templates and data assets from JSON files under one content folder
/// into its world: `world.Get<ContentLoader>()`. Paths are relative to the folder
/// ("templates/enemy.json"); absolute paths and paths that leave it are refused.
///
/// Order of a load: every data asset a file refers to is loaded on first reference, one
/// instance per path, its fields read and its `OnEnable` called, all before any component
/// wakes; the object tree is created first and its fields (references, bound events) read
/// after, so any object path resolves; then validators run; then the active objects wake in
/// hierarchy order. What components need of the game's context and states (ContextNeeds) is
/// checked against what the scenes loaded so far supply. Every problem goes to the report as
/// "file:pointer: reason" and loading goes on with default values: content never crashes
/// the game.
class ContentLoader final : public WorldService {
 public:
  explicit ContentLoader(World& world) : world_(world) {}

  World& GetWorld() const { return world_; }
  /// The content folder; set it before loading anything.
  void SetRoot(const std::filesystem::path& folder);
  const std::filesystem::path& Root() const { return root_; }
  /// The name errors use for a content path: the folder's own name and the path
  /// ("content/templates/enemy.json").
  std::string DisplayName(std::string_view path) const;

  /// Applies the scene's settings, creates its objects and wakes them. True without errors.
  bool LoadScene(std::string_view path, ContentReport& report);
  /// The template at `path`, read and checked on first use and kept in the world's asset
  /// store; nullptr when the file cannot be read or is not a JSON object. Problems with its
  /// values show when it is built (`BuildTemplate` reports them; `Instantiate` logs them).
  const Template* LoadTemplate(std::string_view path, ContentReport& report);
  /// The data asset at `path`, loaded and enabled on first use; one instance per path.
  Asset* LoadAsset(std::string_view path, ContentReport& report);
  template <class T>
  T* LoadAsset(std::string_view path, ContentReport& report) {
    Asset* asset = LoadAsset(path, report);
    auto* typed = dynamic_cast<T*>(asset);
    if (asset && !typed) ReportWrongType(path, *asset, report);
    return typed;
  }
  /// Builds `tmpl` under `parent` with its errors and its validators' findings going to
  /// `report`, then wakes it (unless an outer creation batch is open). nullptr only on an
  /// internal error.
  GameObject* BuildTemplate(const Template& tmpl, ContentReport& report,
                            Transform* parent = nullptr);

  /// Every JSON template loaded so far, in load order.
  std::vector<const JsonTemplate*> Templates() const;

  /// For reference resolution while a file loads: errors about the reference itself go to
  /// `ctx`'s pointer, errors inside the referred file to that file.
  Asset* ResolveAsset(std::string_view path, LoadContext& ctx);
  const Template* ResolveTemplate(std::string_view path, LoadContext& ctx);

 private:
  template <class F>
  auto Guarded(std::string_view path, ContentReport& report, F&& load) -> decltype(load());
  /// Reads and parses a content file, reporting why when it cannot.
  bool ReadFile(const std::string& path, ContentReport& report, nlohmann::json& out) const;
  Asset* LoadAssetAt(const std::string& path, ContentReport& report);
  const Template* LoadTemplateAt(const std::string& path, ContentReport& report);
  Asset* ReadAsset(const std::string& path, ContentReport& report);
  const Template* ReadTemplate(const std::string& path, ContentReport& report);
  /// Loads the data assets a template's fields name, so that building it reads no file.
  void PreloadAssets(const ObjectPlan& plan);
  bool ReadScene(const std::string& path, ContentReport& report);
  void ApplySettings(const nlohmann::json& settings, LoadContext& ctx);
  /// Keeps the errors a file's first load gave, so that later loads of it report them too.
  void Remember(const std::string& path, const ContentReport& own);
  void Replay(const std::string& path, ContentReport& report) const;
  void ReportWrongType(std::string_view path, const Asset& asset, ContentReport& report) const;
  /// Gathers the needs and supplies of what `session` built; call before its validators run.
  ContextCheck CollectNeeds(const BuildSession& session) const;
  void ReportNeeds(const ContextCheck& check, ContentReport& report) const;
  void ReportNeeds(const ContextCheck& check, ContentReport& report,
                   const ContextSupply& supply) const;

  /// Why `path` may not be read: a link taking it outside the root; empty when it may.
  std::string LeavesRoot(const std::string& path) const;

  World& world_;
  std::filesystem::path root_;
  std::string rootName_ = "content";
  std::vector<std::string> compiling_;  ///< Templates being read, to find cycles of nesting.
  std::set<std::string, std::less<>> failed_;
  std::map<std::string, std::vector<ContentError>, std::less<>> problems_;
  ContextSupply supply_;  ///< What the scenes loaded so far provide.
};

}  // namespace Engine
