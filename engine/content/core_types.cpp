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
  Register<Behaviour>::Component("Behaviour").Base<Component>()
      .Method("SetEnabled", &Behaviour::SetEnabled);
}

}  // namespace Engine
