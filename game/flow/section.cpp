/*
 * Tells what a section template holds before it is placed, and counts a live section's enemies
 * when it wakes. InspectTemplate asks the per-world cache first, then the parsed content plan
 * through InspectContentTemplate, and builds the template only when there is no plan. The plan
 * reader matches the keys canBeFirst, minLevel and maxLevel as strings, so renaming one of those
 * fields means changing it there as well.
 */
#include "game/flow/section.hpp"

#include <unordered_map>

#include "engine/content/json_template.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/flow/section_end_level.hpp"

namespace {

/// Answers of `Section::InspectTemplate`, per template, for one world.
class SectionTemplateCache final : public Engine::WorldService {
 public:
  explicit SectionTemplateCache(Engine::World&) {}
  /// By instance id, never reused, so a template made and dropped by code cannot alias another.
  std::unordered_map<uint64_t, Section::TemplateInfo> known;
};

// Leaves canPass at its default of true, since a built tree is not searched for a trigger or a
// pass call. A null section gives the defaults, with isSection false.
Section::TemplateInfo FromComponent(const Section* section) {
  Section::TemplateInfo info;
  if (!section) return info;
  info.isSection = true;
  info.isEndSection = dynamic_cast<const SectionEndLevel*>(section) != nullptr;
  info.canBeFirst = section->CanBeFirst();
  info.minLevel = section->MinLevel();
  info.maxLevel = section->MaxLevel();
  return info;
}

// A missing or non-boolean field gives false whichever value is asked for. So a collider whose
// plan has no "enabled" key counts as enabled in HasRootTrigger, while one without "isTrigger"
// does not count as a trigger.
bool FieldIs(const Engine::ComponentPlan& c, const char* key, bool value) {
  for (const Engine::FieldPlan& f : c.fields)
    if (f.key == key && f.value && f.value->is_boolean()) return f.value->get<bool>() == value;
  return false;
}

/// A trigger collider on the root: the end section's own contacts pass the level.
bool HasRootTrigger(const Engine::ObjectPlan& root) {
  const Engine::TypeInfo* collider = Engine::TypeRegistry::Instance().Find("Collider");
  if (!collider) return false;
  for (const Engine::ComponentPlan& c : root.components)
    if (c.type && c.type->IsA(*collider) && FieldIs(c, "isTrigger", true) &&
        !FieldIs(c, "enabled", false))
      return true;
  return false;
}

// Takes a call such as {"method": "OnEndAction", "target": "."}; a target naming another object,
// or a call lacking either key, is refused.
bool IsPassCallOnRoot(const Engine::Json& call) {
  if (!call.is_object()) return false;
  auto method = call.find("method");
  auto target = call.find("target");
  if (method == call.end() || target == call.end() || !target->is_string()) return false;
  const std::string path = target->get<std::string>();
  return (path.empty() || path == ".") &&
         (*method == "OnEndAction" || *method == "TriggerLevelPass");
}

/// A bound event anywhere in the tree calling the root's pass (a boss's OnKilled). Nested
/// template instances are not looked into: their paths start at their own roots.
bool CallsPassOnRoot(const Engine::ObjectPlan& plan) {
  // Events are not told apart by field type: every array field is scanned, and IsPassCallOnRoot
  // turns away elements that are not calls.
  for (const Engine::ComponentPlan& c : plan.components)
    for (const Engine::FieldPlan& f : c.fields)
      if (f.value && f.value->is_array())
        for (const Engine::Json& call : *f.value)
          if (IsPassCallOnRoot(call)) return true;
  for (const Engine::ObjectPlan& child : plan.children)
    if (CallsPassOnRoot(child)) return true;
  return false;
}

}  // namespace

Engine::Transform* Section::EndPivot() const {
  return endPivot.Get();
}

bool Section::InspectContentTemplate(const Engine::Template& tmpl, TemplateInfo& out) {
  const Engine::ObjectPlan* plan = Engine::ContentRootPlan(tmpl);
  // False means only that there is no plan to read, and `out` is then untouched. A plan whose root
  // has no section returns true with isSection false.
  if (!plan) return false;
  const Engine::TypeInfo* section = Engine::TypeRegistry::Instance().Find<Section>();
  const Engine::TypeInfo* end = Engine::TypeRegistry::Instance().Find<SectionEndLevel>();
  out = TemplateInfo{};
  if (!section) return true;
  const Engine::ComponentPlan* c = Engine::FindComponentPlan(*plan, *section);
  if (!c) return true;
  out.isSection = true;
  out.isEndSection = end && c->type->IsA(*end);
  for (const Engine::FieldPlan& f : c->fields) {
    // A field the plan leaves out keeps the TemplateInfo default, so those defaults must stay
    // equal to the member defaults of Section (false, 0 and -1).
    if (!f.value) continue;
    if (f.key == "canBeFirst" && f.value->is_boolean()) out.canBeFirst = f.value->get<bool>();
    if (f.key == "minLevel" && f.value->is_number_integer()) out.minLevel = f.value->get<int>();
    if (f.key == "maxLevel" && f.value->is_number_integer()) out.maxLevel = f.value->get<int>();
  }
  if (out.isEndSection) out.canPass = HasRootTrigger(*plan) || CallsPassOnRoot(*plan);
  return true;
}

Section::TemplateInfo Section::InspectTemplate(const Engine::Template& tmpl) {
  Engine::World& world = Engine::World::Current();
  auto& known = world.Get<SectionTemplateCache>().known;
  if (auto it = known.find(tmpl.InstanceId()); it != known.end()) return it->second;
  TemplateInfo info;
  if (!InspectContentTemplate(tmpl, info)) {
    // Built under an inactive holder, nothing of it ever wakes; it goes at the end of the frame.
    world.BeginBatch();
    Engine::GameObject& holder = world.CreateObject("SectionTemplateInspection");
    holder.SetActive(false);
    try {
      Engine::GameObject& root = tmpl.Build(world, &holder.GetTransform());
      info = FromComponent(root.GetComponent<Section>());
    } catch (...) {
      // A throwing Build must close the batch and drop the holder too, or both would outlive the
      // call.
      world.EndBatch();
      world.Destroy(holder);
      throw;
    }
    world.EndBatch();
    world.Destroy(holder);
  }
  // Reached only on success, so a template whose Build threw is tried again at the next call.
  known.emplace(tmpl.InstanceId(), info);
  return info;
}

void Section::Awake() {
  CountEnemies();
}

// Runs once, from Awake, so the number does not fall as enemies die.
void Section::CountEnemies() {
  enemiesCount =
      static_cast<int>(GetGameObject().GetComponentsInChildren<DestructibleEnemy>(false).size());
}

void Section::RegisterType() {
  Engine::Register<Section>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&Section::endPivot)
      .TK_FIELD(&Section::canBeFirst)
      .TK_FIELD(&Section::minLevel)
      .TK_FIELD(&Section::maxLevel)
      .Validate([](const Section& s, const Engine::Validation& v) {
        if (!s.endPivot.Get())
          v.Error("endPivot", "is not set: the next section or level has nowhere to attach");
        if (s.minLevel < 0)
          v.Error("minLevel", "is " + std::to_string(s.minLevel) + ": level numbers start at 0");
        // A negative maxLevel means no upper bound and passes; minLevel 5 with maxLevel 3 is an
        // error.
        if (s.maxLevel >= 0 && s.maxLevel < s.minLevel)
          v.Error("maxLevel", "is " + std::to_string(s.maxLevel) + ", below minLevel " +
                                  std::to_string(s.minLevel) + ": no level may draw the section");
      });
}
