/*
 * Validates content by loading it for real into a scratch World, and checks what components need
 * of the game's context against what is declared there. Type hooks fill a ContextNeeds and a
 * ContextSupply for each component; ContextCheck gathers them with the place they came from and
 * then reports needs that the supply does not meet. All components must be collected before Report
 * is called, as the one that declares an id may come after the one that reads it.
 */
#include "engine/content/content_validation.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_loader.hpp"
#include "engine/content/json_template.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/asset.hpp"

namespace Engine {

namespace {

/// Content paths of the JSON files under `folder/sub`, sorted so reports read the same each run.
std::vector<std::string> JsonFilesUnder(const std::filesystem::path& folder, const char* sub) {
  // A missing folder gives an empty list, not an error; callers decide whether that matters. The
  // error_code overloads, increment(ec) in place of ++ among them, keep file system errors from
  // throwing.
  std::vector<std::string> out;
  std::error_code ec;
  std::filesystem::path dir = folder / sub;
  if (!std::filesystem::is_directory(dir, ec)) return out;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // The match is case-sensitive. Paths are made relative to the content folder and not to `sub`,
    // giving "scenes/a.json" as the loader expects, and generic_string keeps '/' on Windows, where
    // backslashes would be refused by NormaliseContentPath.
    if (it->is_regular_file(ec) && it->path().extension() == ".json")
      out.push_back(it->path().lexically_relative(folder).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// Builds each template the loader holds once, validators included. Building may load more
/// templates (fields that refer to them): build until none is new.
void BuildEveryTemplate(ContentLoader& loader, ContentReport& report) {
  // Ends with the first pass that inserts nothing. If pass one builds A and B, and building B
  // loads C, then pass two builds C and pass three finds no new template and stops.
  std::set<const JsonTemplate*> built;
  for (bool more = true; more;) {
    more = false;
    for (const JsonTemplate* t : loader.Templates()) {
      if (!built.insert(t).second) continue;
      loader.BuildTemplate(*t, report);
      more = true;
    }
  }
}

}  // namespace

// Returns how many files were tried, including those that failed; whether the content is good
// shows only in the report.
int ValidateContentFolder(const std::filesystem::path& folder, ContentReport& report) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    report.Add(folder.string(), "", "no such content folder");
    return 0;
  }
  World scratch;
  // Never closed: what is loaded here is only looked at, never woken.
  scratch.BeginBatch();
  ContentLoader& loader = scratch.Get<ContentLoader>();
  loader.SetRoot(folder);
  int files = 0;
  std::vector<std::string> scenes = JsonFilesUnder(folder, "scenes");
  if (scenes.empty())
    report.Add(loader.DisplayName("scenes"), "",
               "no scene: a content folder needs at least one scene file under scenes/");
  for (const std::string& path : JsonFilesUnder(folder, "assets")) {
    ++files;
    loader.LoadAsset(path, report);
  }
  for (const std::string& path : JsonFilesUnder(folder, "templates")) {
    ++files;
    loader.LoadTemplate(path, report);
  }
  for (const std::string& path : scenes) {
    ++files;
    loader.LoadScene(path, report);
  }
  // Comes after the scenes on purpose: the context needs of templates are checked against what the
  // loaded scenes supply, and without them that check would be skipped.
  BuildEveryTemplate(loader, report);
  return files;
}

void ValidateSceneContent(const std::filesystem::path& folder, const std::string& scene,
                          ContentReport& report) {
  // Noted before the scratch world exists and made current again only after the inner block has
  // destroyed it. If no world was current on entry, nothing is restored.
  World* previous = World::CurrentOrNull();
  {
    World scratch;
    scratch.Log().SetEcho(false);
    scratch.BeginBatch();
    ContentLoader& loader = scratch.Get<ContentLoader>();
    loader.SetRoot(folder);
    loader.LoadScene(scene, report);
    BuildEveryTemplate(loader, report);
  }
  if (previous) previous->MakeCurrent();
}

const char* ContextKindName(ContextKind kind) {
  switch (kind) {
    case ContextKind::Int:
      return "int";
    case ContextKind::Float:
      return "float";
    case ContextKind::String:
      return "string";
    case ContextKind::Bool:
      return "bool";
    case ContextKind::None:
      return "no kind";
  }
  return "?";
}

// The 0 fills the state id, which is not used for reads and writes. A non-null `in` means the
// field belongs to that asset and not to the component, which changes the file and pointer that
// Report gives.
void ContextNeeds::Reads(std::string id, ContextKind kind, std::string field, const Asset* in) {
  needs_.push_back({What::Read, std::move(id), 0, kind, std::move(field), in});
}

void ContextNeeds::Writes(std::string id, ContextKind kind, std::string field, const Asset* in) {
  needs_.push_back({What::Write, std::move(id), 0, kind, std::move(field), in});
}

void ContextNeeds::NamesState(int id, std::string field, const Asset* in) {
  needs_.push_back({What::State, {}, id, ContextKind::Int, std::move(field), in});
}

// The first declaration of an id wins; emplace ignores a later one, even of another kind. present_
// is kept apart from the ids because a supply that exists but declares nothing must still make
// unmet needs show up.
void ContextSupply::Declares(const std::string& id, ContextKind kind) {
  present_ = true;
  ids_.emplace(id, kind);
}

void ContextSupply::HasState(int id) {
  present_ = true;
  states_.insert(id);
}

void ContextSupply::Describe(std::string text) {
  present_ = true;
  if (description_.empty()) description_ = std::move(text);
}

// Entries already here take precedence over those of `other`, for the description as well as for
// ids.
void ContextSupply::Merge(const ContextSupply& other) {
  if (!other.present_) return;
  present_ = true;
  if (description_.empty()) description_ = other.description_;
  for (const auto& [id, kind] : other.ids_) ids_.emplace(id, kind);
  states_.insert(other.states_.begin(), other.states_.end());
}

const ContextKind* ContextSupply::Find(const std::string& id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : &it->second;
}

std::string ContextSupply::StatesText() const {
  // Ranges of consecutive ids: "0-3, 100-101".
  std::string out;
  // Relies on the ids coming in ascending order. For 0, 1, 2, 3, 100, 101 the inner loop moves
  // `last` to 3 and stops at 100, as that is not 4, giving "0-3"; the next round gives "100-101".
  // A lone 7 stays "7".
  for (auto it = states_.begin(); it != states_.end();) {
    int first = *it, last = first;
    for (++it; it != states_.end() && *it == last + 1; ++it) last = *it;
    if (!out.empty()) out += ", ";
    out += std::to_string(first) + (last != first ? "-" + std::to_string(last) : "");
  }
  return out.empty() ? "no states" : "states " + out;
}

void ContextCheck::Collect(const TypeInfo& type, Object& object, const std::string& file,
                           const std::string& pointer) {
  // Walks up through the base types so that hooks registered for a base also count for derived
  // components. Each hook gets the pointer cast to its own type, while messages name the
  // component's actual type.
  for (const TypeInfo* t = &type; t; t = t->Base()) {
    if (t->needs.empty() && t->supplies.empty()) continue;
    void* self = t->Cast(&object);
    if (!self) continue;
    ContextNeeds needs;
    for (const auto& hook : t->needs) hook(self, needs);
    for (const ContextNeeds::Need& n : needs.All()) needs_.push_back({n, file, pointer, type.name});
    for (const auto& hook : t->supplies) hook(self, supply_);
  }
}

void ContextCheck::Report(const ContextSupply& supply, ContentReport& report,
                          const std::function<std::string(const Asset&)>& assetFile) const {
  // Without any supply there is nothing to compare with, so content that has no game manager gets
  // no errors here.
  if (!supply.Present()) return;
  std::set<std::string> reported;  // a component that reads and writes an id: one message
  const std::string by = supply.Description().empty() ? "the game manager" : supply.Description();
  for (const Placed& p : needs_) {
    const ContextNeeds::Need& n = p.need;
    std::string file = n.in ? assetFile(*n.in) : p.file;
    // With the field "speed", a need of a component at "/objects/2" points to "/objects/2/speed",
    // while one from an asset points to "/speed" in the asset's file.
    std::string pointer = n.in ? std::string() : p.pointer;
    if (!n.field.empty()) pointer += "/" + n.field;
    if (n.what == ContextNeeds::What::State) {
      if (!supply.HasStateId(n.state))
        report.AddOnce({file, pointer,
                        p.type + " names state id " + std::to_string(n.state) +
                            ", which is no state of " + by + " (it has " + supply.StatesText() +
                            ")"});
      continue;
    }
    const char* verb = n.what == ContextNeeds::What::Read ? "reads" : "writes";
    const ContextKind* declared = supply.Find(n.id);
    // Kinds must be equal; an id declared as int does not satisfy a need for float.
    if (declared && *declared == n.kind) continue;
    // The '\0' separators keep different parts from joining into the same key, as "a" with "bc"
    // and "ab" with "c" would.
    if (!reported.insert(file + '\0' + pointer + '\0' + n.id).second) continue;
    if (!declared)
      report.AddOnce({file, pointer,
                      p.type + " " + verb + " the context id \"" + n.id + "\" (" +
                          ContextKindName(n.kind) + "), which no property collection of " + by +
                          " declares"});
    else
      report.AddOnce({file, pointer,
                      p.type + " " + verb + " the context id \"" + n.id + "\" as " +
                          ContextKindName(n.kind) + ", but " + by + " declares it as " +
                          ContextKindName(*declared)});
  }
}

}  // namespace Engine
