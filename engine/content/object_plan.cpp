/*
 * Compiles the JSON of one object, and recursively its children, into an ObjectPlan with types and
 * fields already looked up. CompileObject hands an object with a "template" key to
 * CompileInstance; otherwise it reads the pose, the components and the children in turn. Problems
 * go to the LoadContext and reading carries on where it can, so one load can report several. Each
 * Enter scope adds a step to the error pointer until it is destroyed, so it must live as long as
 * the value it names is being read.
 */
#include "engine/content/object_plan.hpp"

#include <algorithm>
#include <array>

#include "engine/content/content_file.hpp"

namespace Engine {

namespace {

using detail::Describe;

constexpr std::array<const char*, 8> kObjectKeys{"name",     "layer", "active",     "position",
                                                 "rotation", "scale", "components", "children"};
// "components" and "children" are absent here, so either of them beside "template" is reported as
// an unknown key.
constexpr std::array<const char*, 7> kInstanceKeys{"template", "name",     "layer", "active",
                                                   "position", "rotation", "scale"};

template <size_t N>
std::string KeyList(const std::array<const char*, N>& keys) {
  std::string out;
  for (const char* k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

template <size_t N>
bool CheckKeys(const Json& j, const std::array<const char*, N>& keys, const char* what,
               LoadContext& ctx) {
  bool ok = true;
  // The loop goes on after an unknown key, so two misspelt keys give two errors, each with the
  // list of allowed ones.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }) !=
        keys.end())
      continue;
    auto scope = ctx.Enter(it.key());
    ok = ctx.Error("unknown key \"" + it.key() + "\" of " + what + " (expected " + KeyList(keys) +
                   ")");
  }
  return ok;
}

constexpr float kMaxCoordinate = 100000;

template <class T>
void ReadOptional(const Json& j, const char* key, LoadContext& ctx, std::optional<T>& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  auto scope = ctx.Enter(key);
  // Reading into a local keeps a half-read value out of the plan: on failure `out` stays unset,
  // just as when the key is missing.
  T value{};
  if (ReadValue(value, *it, ctx)) out = value;
}

void ReadLayer(const Json& j, LoadContext& ctx, std::optional<int>& out) {
  auto it = j.find("layer");
  if (it == j.end()) return;
  auto scope = ctx.Enter("layer");
  int layer = 0;
  if (!ReadValue(layer, *it, ctx)) return;
  if (layer < 0 || layer > 31)
    return ctx.ReportError("layer " + std::to_string(layer) + " is outside 0-31");
  out = layer;
}

void ReadScale(const Json& j, LoadContext& ctx, std::optional<Vec3>& out) {
  auto it = j.find("scale");
  if (it == j.end()) return;
  auto scope = ctx.Enter("scale");
  // A bare number scales all axes alike: 2 becomes (2, 2, 2).
  if (it->is_number()) {
    float s = 1;
    if (ReadValue(s, *it, ctx)) out = Vec3(s);
    return;
  }
  if (!it->is_array())
    return ctx.ReportError("expected a scale: a number or [x, y, z], got " + Describe(*it));
  Vec3 s{1};
  if (ReadValue(s, *it, ctx)) out = s;
}

void ReadPosition(const Json& j, LoadContext& ctx, std::optional<Vec3>& out) {
  ReadOptional(j, "position", ctx, out);
  // Far out, a float has no room left for physics, and nothing there is ever reached.
  if (!out || glm::all(glm::lessThanEqual(glm::abs(*out), Vec3(kMaxCoordinate)))) return;
  auto scope = ctx.Enter("position");
  // ReadOptional has already stored the value, so it is taken back here: [0, 200000, 0] reads
  // well, fails the bound on y and leaves the position unset.
  out.reset();
  ctx.ReportError("a position must lie within " + std::to_string(static_cast<int>(kMaxCoordinate)) +
                  " of its parent on each axis");
}

void ReadPose(const Json& j, LoadContext& ctx, ObjectPlan& out) {
  ReadOptional(j, "name", ctx, out.name);
  ReadLayer(j, ctx, out.layer);
  ReadOptional(j, "active", ctx, out.active);
  ReadPosition(j, ctx, out.position);
  ReadOptional(j, "rotation", ctx, out.rotation);
  ReadScale(j, ctx, out.scale);
}

std::string FieldNames(const TypeInfo& type) {
  std::string out;
  int count = 0;
  // Starts at the type itself and climbs through its bases, so its own fields are listed before
  // inherited ones.
  for (const TypeInfo* t = &type; t; t = t->Base()) {
    for (const FieldInfo& f : t->fields) {
      // The count runs on across the bases: twelve names are listed, and a thirteenth field ends
      // the text with an ellipsis.
      if (++count > 12) return out + ", ...";
      out += (out.empty() ? "" : ", ") + f.name;
    }
  }
  return out.empty() ? "it has none" : out;
}

// ReportError returns nothing, so the comma operator in these returns runs it first and then gives
// back nullptr.
const TypeInfo* ComponentType(const Json& j, LoadContext& ctx) {
  auto it = j.find("type");
  if (it == j.end())
    return ctx.ReportError("a component needs \"type\" (a component type name)"), nullptr;
  auto scope = ctx.Enter("type");
  if (!it->is_string())
    return ctx.ReportError("expected a component type name, got " + Describe(*it)), nullptr;
  const std::string& name = it->get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Instance().Find(name);
  if (!type) return ctx.ReportError("unknown component type \"" + name + "\""), nullptr;
  // Tested before the checks on kind, so that a Transform gets this advice rather than a general
  // message.
  if (type->type == typeid(Transform))
    return ctx.ReportError(
               "every object has a Transform already: set \"position\", \"rotation\" and \"scale\" "
               "on the object"),
           nullptr;
  if (type->kind == TypeInfo::Kind::Asset)
    return ctx.ReportError(
               name +
               " is a data asset type, not a component: put it in its own file under assets/"),
           nullptr;
  if (type->kind != TypeInfo::Kind::Component)
    return ctx.ReportError(name + " is not a component type"), nullptr;
  if (!type->makeComponent)
    return ctx.ReportError(name + " cannot be added: it is abstract"), nullptr;
  return type;
}

void CompileComponent(const Json& j, size_t index, LoadContext& ctx,
                      std::vector<ComponentPlan>& out) {
  auto scope = ctx.Enter(index);
  if (!j.is_object())
    return ctx.ReportError("expected a component {\"type\": name, fields...}, got " + Describe(j));
  const TypeInfo* type = ComponentType(j, ctx);
  if (!type) return;
  ComponentPlan plan;
  plan.type = type;
  // The index counts places in the JSON array, not in `out`: if entry 0 is rejected, entry 1 lands
  // at out[0] but keeps index 1, and later errors still point to the right element.
  plan.index = index;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type") continue;
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = type->FindField(it.key(), &owner);
    if (!field) {
      auto fieldScope = ctx.Enter(it.key());
      ctx.ReportError("unknown field \"" + it.key() + "\" of " + type->name +
                      " (fields: " + FieldNames(*type) + ")");
      continue;
    }
    // The value is not read yet; the plan keeps a pointer to it inside `j`, so the document must
    // stay alive and unchanged.
    plan.fields.push_back({field, owner, &*it, it.key()});
  }
  out.push_back(std::move(plan));
}

void CompileInstance(const Json& j, LoadContext& ctx, ObjectPlan& out) {
  CheckKeys(j, kInstanceKeys, "a template instance", ctx);
  ReadPose(j, ctx, out);
  // Indexing a const Json requires the key to exist, which CompileObject has checked before
  // calling.
  const Json& path = j["template"];
  auto scope = ctx.Enter("template");
  if (!path.is_string())
    return ctx.ReportError("expected the content path of a template, got " + Describe(path));
  out.instanceOf = ctx.ResolveTemplate(path.get_ref<const std::string&>());
  // Replaces the name the parent set, so the empty object left by a failed template is named after
  // its path unless "name" is given.
  if (!out.instanceOf) out.fallbackName = ContentPathStem(path.get_ref<const std::string&>());
}

}  // namespace

void CompileObject(const Json& j, LoadContext& ctx, ObjectPlan& out) {
  if (!j.is_object())
    return ctx.ReportError("expected an object {\"name\", \"components\", ...}, got " +
                           Describe(j));
  if (j.contains("template")) return CompileInstance(j, ctx, out);
  CheckKeys(j, kObjectKeys, "an object", ctx);
  ReadPose(j, ctx, out);
  if (auto it = j.find("components"); it != j.end()) {
    auto scope = ctx.Enter("components");
    // There is no early return here, because the children below must still be compiled after a bad
    // "components" value.
    if (!it->is_array()) {
      ctx.ReportError("expected an array of components, got " + Describe(*it));
    } else {
      for (size_t i = 0; i < it->size(); ++i) CompileComponent((*it)[i], i, ctx, out.components);
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    auto scope = ctx.Enter("children");
    if (!it->is_array())
      return ctx.ReportError("expected an array of child objects, got " + Describe(*it));
    for (size_t i = 0; i < it->size(); ++i) {
      auto childScope = ctx.Enter(i);
      ObjectPlan child;
      child.index = i;
      child.fallbackName = "GameObject";
      CompileObject((*it)[i], ctx, child);
      // The child is added even when its entry was rejected: [5, {"name": "A"}] gives an empty
      // "GameObject" at index 0 and "A" at index 1.
      out.children.push_back(std::move(child));
    }
  }
}

}  // namespace Engine
