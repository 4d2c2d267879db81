/*
 * Fills the type registry and adds the scene's physics step setting. GameObject is described by
 * hand, while the component types use the Register builder, with Component entered before the two
 * types that name it as base.
 */
#include "engine/content/registration.hpp"
#include "engine/content/scene_settings.hpp"
#include "engine/core/world.hpp"
#include "engine/engine_types.hpp"

namespace Engine {

void RegisterCoreTypes() {
  RegisterSceneSetting("fixedDeltaTime", [](World& world, const Json& value, LoadContext& ctx) {
    float step = 0;
    if (!ReadValue(step, value, ctx)) return;
    // Both bounds are accepted, and a refused value leaves the world's current step in place.
    if (step < 0.001f || step > 0.1f)
      return ctx.ReportError("the physics step must lie in 0.001..0.1 s");
    world.Time().SetFixedDeltaTime(step);
  });

  TypeInfo& go =
      TypeRegistry::Instance().Add("GameObject", typeid(GameObject), TypeInfo::Kind::GameObject);
  go.fromObject = [](Object* o) -> void* { return dynamic_cast<GameObject*>(o); };
  MethodInfo setActive;
  setActive.name = "SetActive";
  setActive.arg = ArgKind::Bool;
  // std::get throws on any other alternative, so `arg` above must stay Bool: callers choose the
  // argument's kind from it.
  setActive.call = [](void* o, const MethodArg& a) {
    static_cast<GameObject*>(o)->SetActive(std::get<bool>(a));
  };
  go.methods.push_back(setActive);

  Register<Component>::Component();
  Register<Transform>::Component().Base<Component>();
  // "enabled" is a field like any other, so a component type that cannot be switched off
  // reports it as unknown.
  Register<Behaviour>::Component()
      .Base<Component>()
      .Field<bool>("enabled", [](Behaviour& b, bool on) { b.SetEnabled(on); })
      .Method("SetEnabled", &Behaviour::SetEnabled);
}

}  // namespace Engine
