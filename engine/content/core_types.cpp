#include "engine/content/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/engine_types.hpp"

namespace Engine {

void RegisterCoreTypes() {
  TypeInfo& go = TypeRegistry::Instance().Add("GameObject", typeid(GameObject), TypeInfo::Kind::GameObject);
  go.fromObject = [](Object* o) -> void* { return dynamic_cast<GameObject*>(o); };
  MethodInfo setActive;
  setActive.name = "SetActive";
  setActive.arg = ArgKind::Bool;
  setActive.call = [](void* o, const MethodArg& a) { static_cast<GameObject*>(o)->SetActive(std::get<bool>(a)); };
  go.methods.push_back(setActive);

  Register<Component>::Component("Component");
  Register<Transform>::Component("Transform").Base<Component>();
  // "enabled" is a field like any other, so a component type that cannot be switched off
  // reports it as unknown.
  Register<Behaviour>::Component("Behaviour").Base<Component>()
      .Field<bool>("enabled", [](Behaviour& b, bool on) { b.SetEnabled(on); })
      .Method("SetEnabled", &Behaviour::SetEnabled);
}

}  // namespace Engine
