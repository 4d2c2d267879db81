/*
 * Turns an object plan into live objects in two passes, then validates them. CreateTree makes the
 * objects and appends each planned component to `created`; WireTree walks the same plan again,
 * takes the components back through `cursor` and reads their fields. When validation is on, wiring
 * also queues each component with its file and pointer, and RunValidators drains that queue. Both
 * passes must take an object's components before its children, or the cursor would pair a plan
 * with the wrong component.
 */
#include "engine/content/tree_builder.hpp"

#include "engine/content/json_template.hpp"
#include "engine/content/load_context.hpp"

namespace Engine {

void RunTypeValidators(const TypeInfo& type, Object& object, ContentReport& report,
                       const std::string& file, const std::string& pointer) {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t; t = t->Base()) chain.push_back(t);
  // The chain was gathered from derived to base, so walking it backwards checks the base types
  // first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const TypeInfo& t = **it;
    if (t.validators.empty()) continue;
    // Cast anew for each level, because a validator expects a pointer to the type that declares
    // it.
    void* self = t.Cast(&object);
    if (!self) continue;
    for (const auto& check : t.validators) {
      Validation validation(report, file, pointer);
      check(self, validation);
    }
  }
}

void BuildSession::RunValidators() {
  for (const Pending& p : pending)
    RunTypeValidators(*p.type, *p.component, report, p.file, p.pointer);
  pending.clear();
}

GameObject& CreateTree(World& world, const ObjectPlan& plan, Transform* parent,
                       BuildSession& session, std::vector<Component*>& created) {
  GameObject* go = nullptr;
  if (plan.instanceOf) {
    if (auto* json = dynamic_cast<const JsonTemplate*>(plan.instanceOf))
      go = &json->BuildInto(world, parent, session);
    else
      go = &plan.instanceOf->Build(world, parent);
    if (plan.name) go->SetName(*plan.name);
  } else {
    go = &world.CreateObject(plan.name.value_or(plan.fallbackName), parent);
  }
  Transform& t = go->GetTransform();
  // Only values present in the plan are applied, so an instance keeps its template's own for the
  // rest.
  if (plan.position) t.SetLocalPosition(*plan.position);
  if (plan.rotation) t.SetLocalRotation(*plan.rotation);
  if (plan.scale) t.SetLocalScale(*plan.scale);
  if (plan.layer) go->SetLayer(*plan.layer);
  if (plan.active) go->SetActive(*plan.active);
  for (const ComponentPlan& c : plan.components)
    created.push_back(&go->AddComponentInstance(c.type->makeComponent()));
  for (const ObjectPlan& child : plan.children) CreateTree(world, child, &t, session, created);
  return *go;
}

void WireTree(const ObjectPlan& plan, const std::vector<Component*>& created, size_t& cursor,
              LoadContext& ctx, BuildSession& session) {
  if (!plan.components.empty()) {
    auto scope = ctx.Enter("components");
    for (const ComponentPlan& c : plan.components) {
      // Advanced before any field is read, so a bad field cannot shift later pairings. With two
      // components on the parent and one on its child, the parent takes entries 0 and 1 and the
      // child entry 2.
      Component* component = created[cursor++];
      auto componentScope = ctx.Enter(c.index);
      for (const FieldPlan& f : c.fields) {
        auto fieldScope = ctx.Enter(f.key);
        void* owner = f.owner->Cast(component);
        if (!owner) {
          ctx.ReportError("field \"" + f.key + "\" belongs to " + f.owner->name + ", which " +
                          c.type->name + " does not derive from in C++");
          continue;
        }
        f.field->read(owner, *f.value, ctx);
      }
      if (session.validate)
        session.pending.push_back({component, c.type, ctx.File(), ctx.Pointer()});
    }
  }
  if (!plan.children.empty()) {
    auto scope = ctx.Enter("children");
    for (const ObjectPlan& child : plan.children) {
      auto childScope = ctx.Enter(child.index);
      WireTree(child, created, cursor, ctx, session);
    }
  }
}

}  // namespace Engine
