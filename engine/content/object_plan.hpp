#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/content/field_codec.hpp"

namespace Engine {

/// One serialised field of a component, looked up in the registry when its file loads. The
/// registry is filled at start-up and read-only afterwards, so its entries outlive every plan.
struct FieldPlan {
  const FieldInfo* field = nullptr;
  const TypeInfo* owner = nullptr;  ///< The type that declares the field.
  const Json* value = nullptr;      ///< Points into the document that holds the plan.
  std::string key;
};

/// One component of an object: its type and the fields content sets.
struct ComponentPlan {
  const TypeInfo* type = nullptr;
  size_t index = 0;  ///< Position in the object's "components" array, for error pointers.
  std::vector<FieldPlan> fields;
};

/// One object of a template or scene, checked once when its file loads so that building it
/// again and again looks nothing up by name. What content sets is present; the rest keeps the
/// engine's defaults (or, for a template instance, the template's own values).
struct ObjectPlan {
  size_t index = 0;          ///< Position in the parent's "children" (or the scene's "objects").
  std::string fallbackName;  ///< The name when content gives none.
  std::optional<std::string> name;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
  /// Set for a nested template instance {"template": path, ...}, which has no components or
  /// children of its own.
  const Template* instanceOf = nullptr;
  std::vector<ComponentPlan> components;
  std::vector<ObjectPlan> children;
};

/// Checks one object's JSON and fills `out`, reporting every problem through `ctx` (whose
/// pointer is at the object). What is wrong is left out: an unknown component or field is
/// skipped, a bad value keeps its default, a template instance that cannot load becomes an
/// empty object of the same name. Nested templates are loaded through `ctx.ResolveTemplate`.
/// `j` must outlive the plan.
void CompileObject(const Json& j, LoadContext& ctx, ObjectPlan& out);

}  // namespace Engine
