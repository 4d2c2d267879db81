#pragma once
#include <string>
#include <vector>

#include "engine/content/object_plan.hpp"
#include "engine/core/world.hpp"

namespace Engine {

/// Where one build sends its errors, and the components whose validators run after it.
struct BuildSession {
  explicit BuildSession(ContentReport& r, bool runValidators)
      : report(r), validate(runValidators) {}
  ContentReport& report;
  bool validate;
  struct Pending {
    Component* component;
    const TypeInfo* type;
    std::string file;
    std::string pointer;
  };
  std::vector<Pending> pending;
  /// Runs every registered validator of each built component (base types first). Call
  /// before the creation batch ends, while nothing has woken yet.
  void RunValidators();
};

/// Opens a creation batch for its life: nothing built inside wakes before it closes.
class BatchScope {
 public:
  explicit BatchScope(World& world) : world_(world) { world_.BeginBatch(); }
  ~BatchScope() { world_.EndBatch(); }
  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;

 private:
  World& world_;
};

/// First phase of a build: every object and component of `plan`, so that any object path
/// resolves in the second. Nested template instances are built completely here, since their
/// references stay inside them. `created` gets the components in plan order.
GameObject& CreateTree(World& world, const ObjectPlan& plan, Transform* parent,
                       BuildSession& session, std::vector<Component*>& created);
/// Second phase: reads the fields (references, bound events) of the components `CreateTree`
/// made, `cursor` walking `created`. `ctx`'s pointer is at the object.
void WireTree(const ObjectPlan& plan, const std::vector<Component*>& created, size_t& cursor,
              LoadContext& ctx, BuildSession& session);

/// Runs the validators of `type` and its bases on `object` (a component or a data asset).
void RunTypeValidators(const TypeInfo& type, Object& object, ContentReport& report,
                       const std::string& file, const std::string& pointer);

}  // namespace Engine
