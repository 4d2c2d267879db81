/*
 * Turns a compiled plan into live objects and gives lookups on a plan that need no building. Build
 * wraps BuildInto in a fresh report and session, runs the validators while the creation batch is
 * still open, then logs what the report gathered. BuildInto works in two passes, creating the tree
 * before wiring it.
 */
#include "engine/content/json_template.hpp"

#include "engine/content/content_context.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/type_registry.hpp"

namespace Engine {

JsonTemplate::JsonTemplate(std::string file, std::unique_ptr<const Json> document, ObjectPlan plan)
    : file_(std::move(file)), document_(std::move(document)), plan_(std::move(plan)) {}

GameObject& JsonTemplate::BuildInto(World& world, Transform* parent, BuildSession& session) const {
  std::vector<Component*> created;
  created.reserve(16);
  GameObject& root = CreateTree(world, plan_, parent, session, created);
  ContentContext ctx(world.Get<ContentLoader>(), session.report, file_);
  ctx.ResolveInTemplate(root);
  size_t cursor = 0;
  // Wiring waits until the whole tree exists, so a reference can name an object that comes later
  // in the plan.
  WireTree(plan_, created, cursor, ctx, session);
  return root;
}

GameObject& JsonTemplate::Build(World& world, Transform* parent) const {
  ContentReport report;
  BuildSession session(report, !validated_);
  validated_ = true;
  GameObject* root = nullptr;
  {
    BatchScope batch(world);
    root = &BuildInto(world, parent, session);
    session.RunValidators();
  }
  for (const ContentError& e : report.Errors()) world.Log().Error(e.ToString());
  return *root;
}

const ObjectPlan* ContentRootPlan(const Template& tmpl) {
  const auto* json = dynamic_cast<const JsonTemplate*>(&tmpl);
  if (!json) return nullptr;
  const ObjectPlan* plan = &json->Plan();
  // If the root is an instance of B and B's root an instance of C, this ends at C's plan.
  while (plan->instanceOf) {
    json = dynamic_cast<const JsonTemplate*>(plan->instanceOf);
    if (!json) return nullptr;
    plan = &json->Plan();
  }
  return plan;
}

const ComponentPlan* FindComponentPlan(const ObjectPlan& plan, const TypeInfo& type) {
  for (const ComponentPlan& c : plan.components)
    if (c.type && c.type->IsA(type)) return &c;
  return nullptr;
}

}  // namespace Engine
