/*
 * Loads JSON content files into a World as data assets, templates and scene objects. The public
 * entry points put the path in canonical form and run the load under a guard; asset and template
 * loads then look in the world's asset store, next in failed_, and only then read the file. Each
 * first read fills a report of its own, which is remembered so that later requests for the path
 * can replay its errors. A scene is not cached: each call reads the file, compiles plans, creates
 * the trees, wires their fields, then validates. SetRoot must come first, as ReadFile refuses to
 * work without a root.
 */
#include "engine/content/content_loader.hpp"

#include <algorithm>

#include "engine/content/content_context.hpp"
#include "engine/content/content_file.hpp"
#include "engine/content/json_template.hpp"
#include "engine/content/scene_settings.hpp"
#include "engine/content/tree_builder.hpp"

namespace Engine {

namespace {

using detail::Describe;

constexpr size_t kMaxTemplateNesting =
    64;  // far beyond real content; keeps the reading stack small

/// Pops the template being read off the stack whatever way its reading ends.
class CompilingScope {
 public:
  // Keeps a reference to the stack, so the stack must outlive the scope. Scopes have to end in
  // reverse order of their start, because the destructor pops whatever is last without looking at
  // it.
  CompilingScope(std::vector<std::string>& stack, const std::string& path) : stack_(stack) {
    stack_.push_back(path);
  }
  ~CompilingScope() { stack_.pop_back(); }
  CompilingScope(const CompilingScope&) = delete;
  CompilingScope& operator=(const CompilingScope&) = delete;

 private:
  std::vector<std::string>& stack_;
};

void AddOnce(ContentReport& report, const ContentError& e) {
  report.AddOnce(e);
}

void Merge(const ContentReport& from, ContentReport& into) {
  into.Merge(from);
}

}  // namespace

void ContentLoader::SetRoot(const std::filesystem::path& folder) {
  root_ = folder;
  std::filesystem::path normal = folder.lexically_normal();
  // A trailing separator leaves an empty file name: "game/content/" has none, while its parent
  // path "game/content" gives "content".
  if (!normal.has_filename()) normal = normal.parent_path();
  std::string name = normal.filename().string();
  // "." and ".." say nothing useful in an error message, so the real folder name is looked up on
  // disk. If that fails the name is empty and "content" stands in below.
  if (name.empty() || name == "." || name == "..") {
    std::error_code ec;
    name = std::filesystem::weakly_canonical(folder, ec).filename().string();
  }
  rootName_ = name.empty() ? "content" : name;
}

std::string ContentLoader::LeavesRoot(const std::string& path) const {
  // A link (the file's or a folder's on the way) may point anywhere: judge where it lands.
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path real = fs::weakly_canonical(root_ / path, ec);
  if (ec) return {};  // a missing file says so when read
  fs::path root = fs::weakly_canonical(root_, ec);
  // Compares whole path elements, not characters: with the root /data/content, the file
  // /data/content2/a.json differs at the last root element and is refused, though its text begins
  // the same. A file is inside when all elements of the root were matched.
  auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (ec || rootEnd == root.end()) return {};
  return "cannot read the file: a link to " + real.string() + ", outside the content folder";
}

std::string ContentLoader::DisplayName(std::string_view path) const {
  return rootName_ + "/" + std::string(path);
}

// The comma in the returns here and below reports the error first and then yields the failure
// value. `out` is written only on success, and a file that parsed with problems, such as keys
// given twice, still counts as read.
bool ContentLoader::ReadFile(const std::string& path, ContentReport& report, Json& out) const {
  std::string file = DisplayName(path);
  if (root_.empty())
    return report.Add(file, "", "no content folder: ContentLoader::SetRoot was not called"), false;
  if (std::string why = LeavesRoot(path); !why.empty()) return report.Add(file, "", why), false;
  JsonFile json = ReadJsonFile(root_ / path);
  if (!json.Ok()) return report.Add(file, json.pointer, json.reason), false;
  for (auto& [pointer, reason] : json.problems) report.Add(file, pointer, reason);
  out = std::move(json.document);
  return true;
}

// Gives back what `load` returns, or after an exception the empty value of that type: nullptr for
// the pointer loads, false for a scene. The error carries no JSON pointer, as the place of the
// throw is not known here.
template <class F>
auto ContentLoader::Guarded(std::string_view path, ContentReport& report, F&& load)
    -> decltype(load()) {
  // A component's own setter or OnEnable may throw; one bad file must not take the game down.
  try {
    return load();
  } catch (const std::exception& e) {
    report.Add(DisplayName(path), "", std::string("internal error while loading: ") + e.what());
  }
  return {};
}

// ---- data assets --------------------------------------------------------------------------

Asset* ContentLoader::LoadAsset(std::string_view path, ContentReport& report) {
  // The canonical path is the key of the store, failed_ and problems_. "assets/./a.json" and
  // "assets/x/../a.json" both become "assets/a.json" and so share one instance; skipping this step
  // would load the file twice.
  ContentPath p = NormaliseContentPath(path);
  if (!p.Ok()) return report.Add(std::string(path), "", p.error), nullptr;
  return Guarded(p.path, report, [&] { return LoadAssetAt(p.path, report); });
}

// Has no guard of its own: an exception passes up to the guarded load that is resolving the
// reference. A failure adds an error at the referring place each time, besides the replayed errors
// of the file itself.
Asset* ContentLoader::ResolveAsset(std::string_view path, LoadContext& ctx) {
  ContentPath p = NormaliseContentPath(path);
  if (!p.Ok()) return ctx.ReportError(p.error), nullptr;
  Asset* asset = LoadAssetAt(p.path, ctx.Report());
  if (!asset)
    ctx.ReportError("missing asset \"" + std::string(path) + "\" (" + DisplayName(p.path) +
                    " did not load)");
  return asset;
}

// An asset found in the store may still have loaded with errors, so these are replayed into the
// caller's report. Templates live in the same store, which means the result can be a Template and
// callers that need a certain type must cast and check.
Asset* ContentLoader::LoadAssetAt(const std::string& path, ContentReport& report) {
  if (Asset* asset = world_.Assets().Find(path)) {
    Replay(path, report);
    return asset;
  }
  // Nothing takes a path out of failed_ again, so a file that could not be loaded is not read a
  // second time by this loader, even if it has changed on disk.
  if (failed_.count(path)) return Replay(path, report), nullptr;
  // Holds only what this load finds. Were the caller's report passed down instead, Remember would
  // store errors of unrelated files under this path.
  ContentReport own;
  Asset* asset = ReadAsset(path, own);
  if (!asset) failed_.insert(path);
  Remember(path, own);
  Merge(own, report);
  return asset;
}

Asset* ContentLoader::ReadAsset(const std::string& path, ContentReport& report) {
  std::string file = DisplayName(path);
  Json doc;
  if (!ReadFile(path, report, doc)) return nullptr;
  if (!doc.is_object())
    return report.Add(file, "",
                      "a data asset file holds an object {\"type\": name, fields...}, got " +
                          Describe(doc)),
           nullptr;
  auto typeKey = doc.find("type");
  if (typeKey == doc.end())
    return report.Add(file, "", "a data asset needs \"type\" (a data asset type name)"), nullptr;
  if (!typeKey->is_string())
    return report.Add(file, "/type", "expected a data asset type name, got " + Describe(*typeKey)),
           nullptr;
  const std::string& typeName = typeKey->get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type)
    return report.Add(file, "/type", "unknown data asset type \"" + typeName + "\""), nullptr;
  if (type->kind != TypeInfo::Kind::Asset)
    return report.Add(file, "/type", typeName + " is not a data asset type"), nullptr;
  if (!type->makeAsset)
    return report.Add(file, "/type", typeName + " cannot be created: it is abstract"), nullptr;

  // In the store before its fields are read, so assets that refer to each other find it.
  Asset& asset = world_.Assets().Add(type->makeAsset(), path);
  // The file's stem is only the default name; it is set before the loop so that a "name" key can
  // replace it.
  asset.SetName(ContentPathStem(path));
  ContentContext ctx(*this, report, file);
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "type") continue;
    auto scope = ctx.Enter(it.key());
    if (it.key() == "name") {
      std::string name;
      if (ReadValue(name, *it, ctx)) asset.SetName(std::move(name));
      continue;
    }
    const TypeInfo* owner = nullptr;
    // The field may be declared by a base type, in which case `owner` is that base.
    const FieldInfo* field = type->FindField(it.key(), &owner);
    if (!field) {
      ctx.ReportError("unknown field \"" + it.key() + "\" of " + typeName);
      continue;
    }
    // The reader takes an untyped pointer, so it must get the address of the part of the asset
    // that `owner` describes, which Cast finds; a base part need not start where the asset does.
    if (void* self = owner->Cast(&asset)) field->read(self, *it, ctx);
  }
  RunTypeValidators(*type, asset, report, file, "");
  // Runs once per asset, after its fields and validators, and also when some fields had errors. If
  // two assets refer to each other, the one reached second finds the first in the store with its
  // fields still partly unread and is itself enabled before it.
  asset.OnEnable();
  return &asset;
}

void ContentLoader::ReportWrongType(std::string_view path, const Asset& asset,
                                    ContentReport& report) const {
  // typeid of the reference gives the dynamic type, so the message names what the file really
  // holds and not the base class Asset.
  const TypeInfo* type = TypeRegistry::Instance().Find(typeid(asset));
  report.Add(
      DisplayName(path), "",
      "is a " + (type ? type->name : std::string("different type")) + ", not the type asked for");
}

// ---- templates ----------------------------------------------------------------------------

const Template* ContentLoader::LoadTemplate(std::string_view path, ContentReport& report) {
  ContentPath p = NormaliseContentPath(path);
  if (!p.Ok()) return report.Add(std::string(path), "", p.error), nullptr;
  return Guarded(p.path, report, [&] { return LoadTemplateAt(p.path, report); });
}

const Template* ContentLoader::ResolveTemplate(std::string_view path, LoadContext& ctx) {
  ContentPath p = NormaliseContentPath(path);
  if (!p.Ok()) return ctx.ReportError(p.error), nullptr;
  // Must come before the load: a template enters the store only once it is fully compiled, so
  // LoadTemplateAt would not find one that is still being read and would start it again without
  // end.
  if (std::find(compiling_.begin(), compiling_.end(), p.path) != compiling_.end()) {
    auto first = std::find(compiling_.begin(), compiling_.end(), p.path);
    std::string cycle;
    // Starts at the first occurrence, leaving out templates that merely lead to the cycle: with a,
    // b, c being read and c naming b, the text is "b -> c -> b".
    for (auto it = first; it != compiling_.end(); ++it) cycle += *it + " -> ";
    ctx.ReportError("templates nest each other in a cycle: " + cycle + p.path);
    return nullptr;
  }
  // Checked before the next template is pushed, so 64 can be open at once and the 65th is refused.
  if (compiling_.size() >= kMaxTemplateNesting) {
    ctx.ReportError("templates nested more than " + std::to_string(kMaxTemplateNesting) + " deep");
    return nullptr;
  }
  const Template* tmpl = LoadTemplateAt(p.path, ctx.Report());
  if (!tmpl)
    ctx.ReportError("missing template \"" + std::string(path) + "\" (" + DisplayName(p.path) +
                    " did not load)");
  return tmpl;
}

const Template* ContentLoader::LoadTemplateAt(const std::string& path, ContentReport& report) {
  if (Asset* asset = world_.Assets().Find(path)) {
    Replay(path, report);
    auto* tmpl = dynamic_cast<const Template*>(asset);
    // The path is not put in failed_, because the file is a good data asset and must stay loadable
    // as one. AddOnce keeps repeated requests from repeating the message.
    if (!tmpl) AddOnce(report, {DisplayName(path), "", "is a data asset, not an object template"});
    return tmpl;
  }
  if (failed_.count(path)) return Replay(path, report), nullptr;
  ContentReport own;
  const Template* tmpl = ReadTemplate(path, own);
  if (!tmpl) failed_.insert(path);
  Remember(path, own);
  Merge(own, report);
  return tmpl;
}

const Template* ContentLoader::ReadTemplate(const std::string& path, ContentReport& report) {
  std::string file = DisplayName(path);
  Json doc;
  if (!ReadFile(path, report, doc)) return nullptr;
  if (!doc.is_object())
    return report.Add(file, "",
                      "a template file holds one object {\"name\", \"components\", ...}, got " +
                          Describe(doc)),
           nullptr;
  // Put on the heap before compiling, because the plan refers to field values by pointer. Handing
  // the unique_ptr to the JsonTemplate then leaves the document at the same address.
  auto document = std::make_unique<const Json>(std::move(doc));
  ObjectPlan plan;
  plan.fallbackName = ContentPathStem(path);
  {
    // The path counts as being read only during CompileObject. It must come off the stack if that
    // throws too, or a later reference to this template would be taken for a cycle.
    CompilingScope compiling(compiling_, path);
    ContentContext ctx(*this, report, file);
    CompileObject(*document, ctx, plan);
  }
  // Has to precede the next line, which moves the plan away.
  PreloadAssets(plan);
  auto owned = std::make_unique<JsonTemplate>(file, std::move(document), std::move(plan));
  owned->SetName(ContentPathStem(path));
  return static_cast<const Template*>(&world_.Assets().Add(std::move(owned), path));
}

void ContentLoader::PreloadAssets(const ObjectPlan& plan) {
  // Problems are remembered with each asset and reported when a build refers to it, as they
  // would be had the build loaded it.
  ContentReport unused;
  // Values that are not strings and paths that are refused are passed over silently here, since
  // this step only warms the store.
  auto load = [&](const Json& value) {
    if (!value.is_string()) return;
    if (ContentPath p = NormaliseContentPath(value.get_ref<const std::string&>()); p.Ok())
      LoadAssetAt(p.path, unused);
  };
  for (const ComponentPlan& component : plan.components)
    for (const FieldPlan& field : component.fields) {
      if (!field.field || !field.field->namesAssets || !field.value) continue;
      // Such a field holds either one path or an array of paths; both forms are followed.
      if (!field.value->is_array())
        load(*field.value);
      else
        for (const Json& item : *field.value) load(item);
    }
  for (const ObjectPlan& child : plan.children) PreloadAssets(child);
}

GameObject* ContentLoader::BuildTemplate(const Template& tmpl, ContentReport& report,
                                         Transform* parent) {
  return Guarded(tmpl.Path(), report, [&]() -> GameObject* {
    // Opened before anything is created, so that objects wake only when the scope closes, after
    // the validators and the needs check have run.
    BatchScope batch(world_);
    auto* json = dynamic_cast<const JsonTemplate*>(&tmpl);
    // Other kinds of template have no plan to follow: they build themselves without a session, so
    // no validator findings or context needs are reported for them.
    if (!json) return &tmpl.Build(world_, parent);
    BuildSession session(report, true);
    GameObject& root = json->BuildInto(world_, parent, session);
    ContextCheck needs = CollectNeeds(session);
    session.RunValidators();
    // Checked against supply_, which the scenes loaded earlier have filled. While no scene has
    // supplied anything, this reports nothing.
    ReportNeeds(needs, report);
    return &root;
  });
}

// Returns a new list of pointers into the world's store, so a caller may load more templates while
// walking it; those show up only in the next call.
std::vector<const JsonTemplate*> ContentLoader::Templates() const {
  std::vector<const JsonTemplate*> out;
  for (const auto& asset : world_.Assets().All())
    if (auto* t = dynamic_cast<const JsonTemplate*>(asset.get())) out.push_back(t);
  return out;
}

// ---- scenes -------------------------------------------------------------------------------

bool ContentLoader::LoadScene(std::string_view path, ContentReport& report) {
  ContentPath p = NormaliseContentPath(path);
  if (!p.Ok()) return report.Add(std::string(path), "", p.error), false;
  // A separate report lets the result depend on this scene alone, even if the caller's report
  // already holds errors. The value of ReadScene is ignored because it is true for a scene read
  // with errors, and an exception caught by Guarded lands in this report as well.
  ContentReport own;
  Guarded(p.path, own, [&] { return ReadScene(p.path, own); });
  Merge(own, report);
  return own.Ok();
}

void ContentLoader::ApplySettings(const Json& settings, LoadContext& ctx) {
  auto scope = ctx.Enter("settings");
  if (!settings.is_object())
    return ctx.ReportError("expected an object of scene settings, got " + Describe(settings));
  // nlohmann::json iterates object keys in sorted order, so settings are applied alphabetically
  // and not as written in the file. An unknown key is reported and the rest still apply.
  for (auto it = settings.begin(); it != settings.end(); ++it) {
    auto keyScope = ctx.Enter(it.key());
    const SceneSettingHandler* handler = FindSceneSetting(it.key());
    if (!handler) {
      ctx.ReportError("unknown scene setting \"" + it.key() + "\"");
      continue;
    }
    (*handler)(world_, *it, ctx);
  }
}

bool ContentLoader::ReadScene(const std::string& path, ContentReport& report) {
  std::string file = DisplayName(path);
  Json doc;
  if (!ReadFile(path, report, doc)) return false;
  if (!doc.is_object())
    return report.Add(
               file, "",
               "a scene file holds an object {\"settings\", \"objects\"}, got " + Describe(doc)),
           false;
  ContentContext ctx(*this, report, file);
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "settings" || it.key() == "objects") continue;
    auto scope = ctx.Enter(it.key());
    ctx.ReportError("unknown key \"" + it.key() + "\" of a scene (expected settings, objects)");
  }
  // Stays open until the function returns, so settings, creation, wiring and validation are all
  // done before any object of the scene wakes. It is declared after `doc` and `ctx`, hence closes
  // while both still exist.
  BatchScope batch(world_);
  if (auto it = doc.find("settings"); it != doc.end()) ApplySettings(*it, ctx);

  std::vector<ObjectPlan> plans;
  if (auto it = doc.find("objects"); it != doc.end()) {
    auto scope = ctx.Enter("objects");
    if (!it->is_array()) {
      ctx.ReportError("expected an array of root objects, got " + Describe(*it));
    } else {
      plans.resize(it->size());
      for (size_t i = 0; i < it->size(); ++i) {
        auto objectScope = ctx.Enter(i);
        // Kept so that the wiring pass below can report errors under the same array position as
        // this pass.
        plans[i].index = i;
        plans[i].fallbackName = "GameObject";
        CompileObject((*it)[i], ctx, plans[i]);
      }
    }
  }
  BuildSession session(report, true);
  std::vector<Component*> created;
  std::vector<GameObject*> roots;
  for (const ObjectPlan& plan : plans)
    roots.push_back(&CreateTree(world_, plan, nullptr, session, created));
  // Stands between the two passes because wiring needs the complete list of roots: a field in the
  // first root may name an object in the last.
  ctx.ResolveInScene(roots);
  // One position shared by all roots: `created` lists the components of all trees in creation
  // order, so the wiring loop must visit the plans in the same order as the loop that created
  // them.
  size_t cursor = 0;
  {
    auto scope = ctx.Enter("objects");
    for (const ObjectPlan& plan : plans) {
      auto objectScope = ctx.Enter(plan.index);
      WireTree(plan, created, cursor, ctx, session);
    }
  }
  ContextCheck needs = CollectNeeds(session);
  // Adds this scene's declarations to those of earlier scenes, for templates built later on.
  supply_.Merge(needs.Supply());
  session.RunValidators();
  // A scene is checked against what it declares itself: another scene's game manager (a
  // folder validated whole loads them all) is not there when it plays.
  ReportNeeds(needs, report, needs.Supply());
  return true;
}

ContextCheck ContentLoader::CollectNeeds(const BuildSession& session) const {
  ContextCheck check;
  for (const BuildSession::Pending& p : session.pending)
    check.Collect(*p.type, *p.component, p.file, p.pointer);
  return check;
}

void ContentLoader::ReportNeeds(const ContextCheck& check, ContentReport& report) const {
  ReportNeeds(check, report, supply_);
}

void ContentLoader::ReportNeeds(const ContextCheck& check, ContentReport& report,
                                const ContextSupply& supply) const {
  // A need that comes from a data asset is reported under that asset's own file, and the callback
  // turns the asset into the name used in errors.
  check.Report(supply, report, [this](const Asset& asset) { return DisplayName(asset.Path()); });
}

// ---- problems of earlier loads ------------------------------------------------------------

void ContentLoader::Remember(const std::string& path, const ContentReport& own) {
  // Only loads with errors get an entry, so finding none in Replay means there is nothing to
  // repeat.
  if (!own.Ok()) problems_[path] = own.Errors();
}

void ContentLoader::Replay(const std::string& path, ContentReport& report) const {
  auto it = problems_.find(path);
  if (it == problems_.end()) return;
  // A scene that names the same faulty asset ten times lists that asset's errors once.
  for (const ContentError& e : it->second) AddOnce(report, e);
}

}  // namespace Engine
