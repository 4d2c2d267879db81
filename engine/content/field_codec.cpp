#include "engine/content/field_codec.hpp"

#include <cxxabi.h>

#include <set>

namespace Engine::detail {

std::string Describe(const Json& j) {
  std::string text = j.dump();
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

bool ReadFloats(float* out, size_t count, const Json& j, LoadContext& ctx, const char* what) {
  if (!j.is_array() || j.size() != count) {
    ctx.Error(std::string("expected ") + what + " of " + std::to_string(count) + " numbers, got " + Describe(j));
    return false;
  }
  float values[4];
  for (size_t i = 0; i < count; ++i) {
    auto scope = ctx.Enter(i);
    if (!FieldCodec<float>::Read(values[i], j[i], ctx)) return false;
  }
  for (size_t i = 0; i < count; ++i) out[i] = values[i];
  return true;
}

GameObject* ResolveRefObject(const Json& j, LoadContext& ctx, std::string* componentType) {
  if (j.is_string()) return ctx.ResolveObject(j.get<std::string>());
  if (j.is_object() && j.contains("object") && j["object"].is_string()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() != "object" && it.key() != "component") {
        auto scope = ctx.Enter(it.key());
        ctx.Error("unknown key in a reference (expected \"object\" and \"component\")");
        return nullptr;
      }
    }
    if (auto c = j.find("component"); c != j.end()) {
      auto scope = ctx.Enter("component");
      if (!c->is_string()) {
        ctx.Error("expected a component type name");
        return nullptr;
      }
      *componentType = c->get<std::string>();
    }
    auto scope = ctx.Enter("object");
    return ctx.ResolveObject(j["object"].get<std::string>());
  }
  ctx.Error("expected an object path or {\"object\": path, \"component\": type}, got " + Describe(j));
  return nullptr;
}

Component* FindComponentByTypeName(GameObject& go, const std::string& typeName, LoadContext& ctx) {
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type) {
    ctx.Error("unknown component type \"" + typeName + "\"");
    return nullptr;
  }
  for (const auto& c : go.Components())
    if (type->Cast(c.get())) return c.get();
  ctx.Error("object '" + go.GetTransform().Path() + "' has no " + typeName);
  return nullptr;
}

std::string TypeDisplayName(std::type_index type) {
  if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->name;
  if (type == typeid(int)) return "int";
  if (type == typeid(float)) return "float";
  if (type == typeid(bool)) return "bool";
  if (type == typeid(std::string)) return "string";
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

std::string ClassName(std::type_index type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  size_t cut = name.find('<');
  size_t scope = name.rfind("::", cut == std::string::npos ? std::string::npos : cut);
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string MemberName(const char* spelled) {
  std::string s = spelled;
  size_t scope = s.rfind("::");
  std::string name = scope == std::string::npos ? s : s.substr(scope + 2);
  while (!name.empty() && (name.back() == ' ' || name.back() == ')')) name.pop_back();
  return name;
}

bool ReadStructFields(const TypeInfo& type, void* object, const Json& j, LoadContext& ctx) {
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type") continue;
    auto scope = ctx.Enter(it.key());
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = type.FindField(it.key(), &owner);
    if (!field) {
      ctx.Error("unknown field \"" + it.key() + "\" of " + type.name);
      ok = false;
      continue;
    }
    size_t before = ctx.Report().Errors().size();
    field->read(type.UpcastStruct(object, *owner), *it, ctx);
    ok = ok && ctx.Report().Errors().size() == before;
  }
  return ok;
}

Asset* ResolveAssetPath(const Json& j, LoadContext& ctx, bool isTemplate) {
  if (!j.is_string()) {
    ctx.Error(std::string("expected the content path of ") + (isTemplate ? "a template" : "an asset") +
              ", got " + Describe(j));
    return nullptr;
  }
  std::string path = j.get<std::string>();
  if (isTemplate) return const_cast<Template*>(ctx.ResolveTemplate(path));
  return ctx.ResolveAsset(path);
}

namespace {

bool ReadConstantArg(ArgKind kind, const Json& j, LoadContext& ctx, MethodArg& out) {
  switch (kind) {
    case ArgKind::None: out = std::monostate{}; return true;
    case ArgKind::Bool: { bool v{}; if (!FieldCodec<bool>::Read(v, j, ctx)) return false; out = v; return true; }
    case ArgKind::Int: { int v{}; if (!FieldCodec<int>::Read(v, j, ctx)) return false; out = v; return true; }
    case ArgKind::Float: { float v{}; if (!FieldCodec<float>::Read(v, j, ctx)) return false; out = v; return true; }
    case ArgKind::String: { std::string v; if (!FieldCodec<std::string>::Read(v, j, ctx)) return false; out = v; return true; }
    case ArgKind::Vec2: { Vec2 v{}; if (!FieldCodec<Vec2>::Read(v, j, ctx)) return false; out = v; return true; }
    case ArgKind::Vec3: { Vec3 v{}; if (!FieldCodec<Vec3>::Read(v, j, ctx)) return false; out = v; return true; }
    case ArgKind::Quat: { Quat v{}; if (!FieldCodec<Quat>::Read(v, j, ctx)) return false; out = v; return true; }
  }
  return false;
}

struct Target {
  Object* object = nullptr;
  const TypeInfo* type = nullptr;
  std::string name;
};

bool ResolveCallTarget(const Json& call, LoadContext& ctx, Target& target) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  std::string typeName;
  if (auto t = call.find("type"); t != call.end()) {
    auto scope = ctx.Enter("type");
    if (!t->is_string()) return ctx.Error("expected a type name"), false;
    typeName = t->get<std::string>();
  }
  if (call.contains("asset")) {
    auto scope = ctx.Enter("asset");
    Asset* asset = ResolveAssetPath(call["asset"], ctx, false);
    if (!asset) return false;
    target.object = asset;
    target.type = registry.Find(typeid(*asset));
    if (!target.type) return ctx.Error("asset type is not registered"), false;
    if (!typeName.empty()) {
      const TypeInfo* named = registry.Find(typeName);
      if (!named || !target.type->IsA(*named))
        return ctx.Error("asset " + call["asset"].dump() + " is not a " + typeName), false;
      target.type = named;
    }
    target.name = call["asset"].get<std::string>();
    return true;
  }
  if (!call.contains("target")) return ctx.Error("a call needs \"target\" (an object path) or \"asset\""), false;
  GameObject* go = nullptr;
  {
    auto scope = ctx.Enter("target");
    if (!call["target"].is_string()) return ctx.Error("expected an object path"), false;
    go = ctx.ResolveObject(call["target"].get<std::string>());
    if (!go) return false;
  }
  if (typeName.empty()) return ctx.Error("a call on an object needs \"type\" (a component type or GameObject)"), false;
  target.name = go->GetTransform().Path();
  if (typeName == "GameObject") {
    target.object = go;
    target.type = registry.Find("GameObject");
    return target.type != nullptr;
  }
  auto scope = ctx.Enter("type");
  Component* c = FindComponentByTypeName(*go, typeName, ctx);
  if (!c) return false;
  target.object = c;
  target.type = registry.Find(typeName);
  return true;
}

}  // namespace

bool ReadBoundCalls(const Json& j, LoadContext& ctx, int eventArgs, ArgKind eventArg,
                    std::vector<std::function<void(const MethodArg&)>>& calls, std::vector<std::string>& names) {
  if (!j.is_array()) return ctx.Error("expected an array of calls, got " + Describe(j)), false;
  static const std::set<std::string> kKeys{"target", "asset", "type", "method", "arg", "pass"};
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    auto scope = ctx.Enter(i);
    const Json& call = j[i];
    if (!call.is_object()) {
      ctx.Error("expected a call object, got " + Describe(call));
      ok = false;
      continue;
    }
    bool keysOk = true;
    for (auto it = call.begin(); it != call.end(); ++it) {
      if (!kKeys.count(it.key())) {
        auto keyScope = ctx.Enter(it.key());
        ctx.Error("unknown key \"" + it.key() + "\" of a call (expected target or asset, type, method, arg or pass)");
        keysOk = false;
      }
    }
    Target target;
    if (!keysOk || !ResolveCallTarget(call, ctx, target)) {
      ok = false;
      continue;
    }
    auto m = call.find("method");
    if (m == call.end() || !m->is_string()) {
      ctx.Error("a call needs \"method\"");
      ok = false;
      continue;
    }
    const TypeInfo* owner = nullptr;
    const MethodInfo* method = target.type->FindMethod(m->get<std::string>(), &owner);
    if (!method) {
      auto methodScope = ctx.Enter("method");
      ctx.Error(target.type->name + " has no bindable method \"" + m->get<std::string>() + "\"");
      ok = false;
      continue;
    }
    bool pass = false;
    if (auto p = call.find("pass"); p != call.end()) {
      if (!p->is_boolean()) {
        auto passScope = ctx.Enter("pass");
        ctx.Error("expected true or false, got " + Describe(*p));
        ok = false;
        continue;
      }
      pass = p->get<bool>();
    }
    MethodArg constant;
    if (pass) {
      if (eventArgs != 1 || eventArg != method->arg) {
        auto passScope = ctx.Enter("pass");
        ctx.Error(std::string("the event passes ") + (eventArgs ? ArgKindName(eventArg) : "nothing") + " but " +
                  method->name + " takes " + ArgKindName(method->arg));
        ok = false;
        continue;
      }
    } else if (method->arg != ArgKind::None) {
      auto a = call.find("arg");
      if (a == call.end()) {
        ctx.Error(method->name + " takes " + std::string(ArgKindName(method->arg)) +
                  ": give \"arg\" or \"pass\": true");
        ok = false;
        continue;
      }
      auto argScope = ctx.Enter("arg");
      if (!ReadConstantArg(method->arg, *a, ctx, constant)) {
        ok = false;
        continue;
      }
    } else if (call.contains("arg")) {
      auto argScope = ctx.Enter("arg");
      ctx.Error(method->name + " takes no argument");
      ok = false;
      continue;
    }
    Ref<Object> ref(target.object);
    calls.push_back([ref, owner, method, constant, pass](const MethodArg& a) {
      Object* o = ref.Get();
      if (!o) return;
      if (void* p = owner->Cast(o)) method->call(p, pass ? a : constant);
    });
    names.push_back(target.name + "/" + target.type->name + "." + method->name);
  }
  return ok;
}

}  // namespace Engine::detail
