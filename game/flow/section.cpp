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

}  // namespace

Engine::Transform* Section::EndPivot() const {
  return endPivot.Get();
}

bool Section::InspectContentTemplate(const Engine::Template& tmpl, TemplateInfo& out) {
  const auto* json = dynamic_cast<const Engine::JsonTemplate*>(&tmpl);
  if (!json) return false;
  const Engine::ObjectPlan* plan = &json->Plan();
  // A root that is itself an instance of another template takes that one's components.
  while (plan->instanceOf) {
    json = dynamic_cast<const Engine::JsonTemplate*>(plan->instanceOf);
    if (!json) return false;
    plan = &json->Plan();
  }
  const Engine::TypeInfo* section = Engine::TypeRegistry::Instance().Find<Section>();
  const Engine::TypeInfo* end = Engine::TypeRegistry::Instance().Find<SectionEndLevel>();
  out = TemplateInfo{};
  if (!section) return true;
  for (const Engine::ComponentPlan& c : plan->components) {
    if (!c.type || !c.type->IsA(*section)) continue;
    out.isSection = true;
    out.isEndSection = end && c.type->IsA(*end);
    for (const Engine::FieldPlan& f : c.fields) {
      if (!f.value) continue;
      if (f.key == "canBeFirst" && f.value->is_boolean()) out.canBeFirst = f.value->get<bool>();
      if (f.key == "minLevel" && f.value->is_number_integer()) out.minLevel = f.value->get<int>();
      if (f.key == "maxLevel" && f.value->is_number_integer()) out.maxLevel = f.value->get<int>();
    }
    break;
  }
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
      world.EndBatch();
      world.Destroy(holder);
      throw;
    }
    world.EndBatch();
    world.Destroy(holder);
  }
  known.emplace(tmpl.InstanceId(), info);
  return info;
}

void Section::Awake() {
  CountEnemies();
}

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
        if (s.maxLevel >= 0 && s.maxLevel < s.minLevel)
          v.Error("maxLevel", "is " + std::to_string(s.maxLevel) + ", below minLevel " +
                                  std::to_string(s.minLevel) + ": no level may draw the section");
      });
}
