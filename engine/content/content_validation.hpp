#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_report.hpp"

namespace Engine {

class Asset;
class Object;
class TypeInfo;

/// Loads every JSON file under `folder`'s scenes/, templates/ and assets/ into a scratch world
/// and builds each template (also those that live elsewhere and are referred to) once, adding
/// every problem, validators' findings included, to `report`. Sounds that assets name are
/// loaded from `folder`, as the game loads them. Nothing wakes, so no component code runs
/// against content that is still being checked. A folder without a scene is a problem.
/// Returns the number of files found.
int ValidateContentFolder(const std::filesystem::path& folder, ContentReport& report);
/// The same for one scene and every template it reaches, in a scratch world of its own (the
/// current world stays current): what the game loads at start, checked before it plays.
void ValidateSceneContent(const std::filesystem::path& folder, const std::string& scene,
                          ContentReport& report);

/// The kind of value a context id holds, as far as content checks go.
enum class ContextKind { Int, Float, String, Bool, None };
const char* ContextKindName(ContextKind kind);

/// What one component needs of the game's shared context and state list: the context ids
/// it reads or writes (with their kinds) and the state ids it enters or looks up. A type
/// tells it through its registration, and the loader checks it against what the scene's
/// suppliers declare after the scene or template is built, before anything wakes:
///
///   Register<LevelFrame>::Existing()
///       .WritesContext("StepsInLevel", ContextKind::Int)          // fixed ids: no lambda
///       .Needs([](const LevelFrame& f, ContextNeeds& n) {         // ids held in fields
///         n.NamesState(f.winState, "winState");
///       });
///
/// A need found in a data asset the component uses (a transition's condition) names that
/// asset, so its message points at the asset's file.
class ContextNeeds {
 public:
  enum class What { Read, Write, State };
  struct Need {
    What what;
    std::string id;  ///< Context id (reads and writes).
    int state = 0;   ///< State id (states).
    ContextKind kind = ContextKind::Int;
    std::string field;          ///< The field that holds or implies the id, if any.
    const Asset* in = nullptr;  ///< The data asset it was found in; null: the component.
  };
  /// The component reads `id` as `kind` (a typed read throws on an absent id or another kind).
  void Reads(std::string id, ContextKind kind, std::string field = {}, const Asset* in = nullptr);
  /// The component writes `id` as `kind` (a write to an absent id or of another kind is lost).
  void Writes(std::string id, ContextKind kind, std::string field = {}, const Asset* in = nullptr);
  /// The component enters or looks up the state `id`, the value of `field`.
  void NamesState(int id, std::string field, const Asset* in = nullptr);
  const std::vector<Need>& All() const { return needs_; }

 private:
  std::vector<Need> needs_;
};

/// What a scene's supplier of context and states (the game manager) provides: the context
/// ids its property collections declare and the ids of its states.
class ContextSupply {
 public:
  /// Declares `id` of `kind`; the first declaration of an id wins, as in the context.
  void Declares(const std::string& id, ContextKind kind);
  void HasState(int id);
  /// Names the supplier in messages ("the states manager content/assets/states.json").
  void Describe(std::string text);
  /// True once any supplier reported itself (an empty one too).
  bool Present() const { return present_; }
  void MarkPresent() { present_ = true; }
  void Merge(const ContextSupply& other);

  const ContextKind* Find(const std::string& id) const;
  bool HasStateId(int id) const { return states_.count(id) != 0; }
  /// "the states manager X (reserved states 0-3, custom states 100-101)".
  std::string StatesText() const;
  const std::string& Description() const { return description_; }

 private:
  bool present_ = false;
  std::string description_;
  std::map<std::string, ContextKind> ids_;
  std::set<int> states_;
};

/// Collects the needs and supplies of built components, then reports each need the supply
/// does not meet at the component's file and pointer (or the asset's file).
class ContextCheck {
 public:
  /// `type`'s hooks and its bases' on `object`; `file` and `pointer` place the component.
  void Collect(const TypeInfo& type, Object& object, const std::string& file,
               const std::string& pointer);
  const ContextSupply& Supply() const { return supply_; }
  /// Reports unmet needs against `supply` (nothing when no supplier is present: components
  /// then find no game manager and say so at run time). `assetFile` names an asset's file.
  void Report(const ContextSupply& supply, ContentReport& report,
              const std::function<std::string(const Asset&)>& assetFile) const;

 private:
  struct Placed {
    ContextNeeds::Need need;
    std::string file;
    std::string pointer;
    std::string type;  ///< The component's type name, for messages.
  };
  std::vector<Placed> needs_;
  ContextSupply supply_;
};

}  // namespace Engine
