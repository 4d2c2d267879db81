#pragma once
#include <memory>
#include <string>

#include "engine/content/object_plan.hpp"
#include "engine/content/tree_builder.hpp"

namespace Engine {

/// An object template read from a JSON file: parsed and checked once, built as often as needed
/// without parsing again. Kept in the world's asset store under its content path.
class JsonTemplate final : public Template {
 public:
  /// `file` is the name errors use ("content/templates/enemy.json"); `plan` points into `document`.
  JsonTemplate(std::string file, std::unique_ptr<const Json> document, ObjectPlan plan);

  /// Builds the tree under `parent`. Errors go to the world log as errors, in the form
  /// "file:pointer: reason"; a field that fails keeps its default. The first build of a
  /// template also runs its components' validators.
  GameObject& Build(World& world, Transform* parent) const override;
  /// Builds the tree with its errors going to `session` (validation, tests, nested instances).
  /// Call inside a creation batch.
  GameObject& BuildInto(World& world, Transform* parent, BuildSession& session) const;

  const std::string& File() const { return file_; }
  const ObjectPlan& Plan() const { return plan_; }

 private:
  std::string file_;
  std::unique_ptr<const Json> document_;
  ObjectPlan plan_;
  mutable bool validated_ = false;
};

/// The plan of a content template's root, looking through roots that are instances of other
/// templates; nullptr for templates made in code. Lets validators look without building.
const ObjectPlan* ContentRootPlan(const Template& tmpl);
/// The component of `type` (or a type derived from it) on that root plan; nullptr when none.
const ComponentPlan* FindComponentPlan(const ObjectPlan& plan, const TypeInfo& type);

}  // namespace Engine
