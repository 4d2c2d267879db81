#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/load_context.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/bound_event.hpp"
#include "engine/core/color.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

/// How content JSON turns into field values. Every reader reports a problem at the context's
/// current pointer and returns false; the field then keeps its previous (default) value.
///
/// Formats: bool, int (integral numbers), float (finite numbers), string; Vector2/3/4 as
/// arrays; Quaternion as [x, y, z] Euler degrees or [x, y, z, w]; Color as [r, g, b(, a)] or
/// "#RRGGBB(AA)"; LayerMask as an integer or an array of layer numbers; enums as a number or
/// an enumerator name; Ref<GameObject|Transform|Component> as an object path or
/// {"object": path, "component": "Type"}; asset and template pointers as content paths;
/// arrays of any of these; registered structs as objects (with "type" for a subclass when held
/// by unique_ptr); BoundEvent as an array of calls {"target"|"asset", "type", "method",
/// "arg" | "pass": true}.
namespace Engine {

using Json = nlohmann::json;

template <class T>
bool ReadValue(T& out, const Json& j, LoadContext& ctx);

/// Specialise to give a type its own JSON form.
template <class T>
struct FieldCodec {
  static bool Read(T& out, const Json& j, LoadContext& ctx);
};

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Item = T; };
template <class T> struct IsUniquePtr : std::false_type {};
template <class T> struct IsUniquePtr<std::unique_ptr<T>> : std::true_type { using Item = T; };
template <class T> struct IsBoundEvent : std::false_type {};
template <class... A> struct IsBoundEvent<BoundEvent<A...>> : std::true_type {};

std::string Describe(const Json& j);
bool ReadFloats(float* out, size_t count, const Json& j, LoadContext& ctx, const char* what);
GameObject* ResolveRefObject(const Json& j, LoadContext& ctx, std::string* componentType);
Component* FindComponentByTypeName(GameObject& go, const std::string& typeName, LoadContext& ctx);
std::string TypeDisplayName(std::type_index type);
/// The demangled class name without namespaces or template arguments' scopes ("LevelFrame").
std::string ClassName(std::type_index type);
/// The member's name from its spelling in code: "&PlayerMove::normalSpeedTarget" gives
/// "normalSpeedTarget".
std::string MemberName(const char* spelled);
bool ReadStructFields(const TypeInfo& type, void* object, const Json& j, LoadContext& ctx);
Asset* ResolveAssetPath(const Json& j, LoadContext& ctx, bool isTemplate);
bool ReadBoundCalls(const Json& j, LoadContext& ctx, int eventArgs, ArgKind eventArg,
                    std::vector<std::function<void(const MethodArg&)>>& calls, std::vector<std::string>& names);

template <class T>
constexpr ArgKind ArgKindOf() {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int> || std::is_enum_v<D>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else if constexpr (std::is_same_v<D, Vec2>) return ArgKind::Vec2;
  else if constexpr (std::is_same_v<D, Vec3>) return ArgKind::Vec3;
  else if constexpr (std::is_same_v<D, Quat>) return ArgKind::Quat;
  else static_assert(sizeof(D) == 0, "a bound method or event argument must be bool, int, enum, float, string, Vector2, Vector3 or Quaternion");
}

template <class T>
MethodArg ToArg(const T& v) {
  using D = std::decay_t<T>;
  if constexpr (std::is_enum_v<D>) return MethodArg(static_cast<int>(v));
  else return MethodArg(D(v));
}

template <class T>
std::decay_t<T> FromArg(const MethodArg& a) {
  using D = std::decay_t<T>;
  if constexpr (std::is_enum_v<D>) return static_cast<D>(std::get<int>(a));
  else return std::get<D>(a);
}
}  // namespace detail

template <class T>
bool FieldCodec<T>::Read(T& out, const Json& j, LoadContext& ctx) {
  using namespace detail;
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return ctx.Error("expected true or false, got " + Describe(j)), false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint32_t>) {
    if (!j.is_number()) return ctx.Error("expected an integer, got " + Describe(j)), false;
    double d = j.get<double>();
    if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      return ctx.Error("expected an integer in range, got " + Describe(j)), false;
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    if (!j.is_number()) return ctx.Error("expected a number, got " + Describe(j)), false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
      return ctx.Error("expected a finite number, got " + Describe(j)), false;
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return ctx.Error("expected a string, got " + Describe(j)), false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
    return ReadFloats(&out[0], static_cast<size_t>(T::length()), j, ctx, "a vector");
  } else if constexpr (std::is_same_v<T, Quat>) {
    if (j.is_array() && j.size() == 3) {
      Vec3 e;
      if (!ReadFloats(&e[0], 3, j, ctx, "Euler angles")) return false;
      out = Euler(e);
      return true;
    }
    if (!j.is_array() || j.size() != 4)
      return ctx.Error("expected a rotation: [x, y, z] Euler degrees or a quaternion [x, y, z, w], got " +
                       Describe(j)), false;
    float q[4];
    if (!ReadFloats(q, 4, j, ctx, "a quaternion")) return false;
    Quat r(q[3], q[0], q[1], q[2]);
    if (glm::length(r) < 1e-6f) return ctx.Error("a rotation quaternion cannot be zero"), false;
    out = glm::normalize(r);
    return true;
  } else if constexpr (std::is_same_v<T, Color>) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
          s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        auto hex = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
        out = Color(hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f);
        return true;
      }
      return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(j)), false;
    }
    if (j.is_array() && j.size() == 3) {
      float c[3];
      if (!ReadFloats(c, 3, j, ctx, "a colour")) return false;
      out = Color(c[0], c[1], c[2], 1);
      return true;
    }
    float c[4];
    if (!ReadFloats(c, 4, j, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
  } else if constexpr (std::is_same_v<T, LayerMask>) {
    if (j.is_number()) {
      uint32_t v = 0;
      if (!FieldCodec<uint32_t>::Read(v, j, ctx)) return false;
      out = LayerMask(v);
      return true;
    }
    if (!j.is_array()) return ctx.Error("expected a layer mask: an integer or an array of layers 0-31"), false;
    LayerMask mask;
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Enter(i);
      int layer = 0;
      if (!FieldCodec<int>::Read(layer, j[i], ctx)) return false;
      if (layer < 0 || layer > 31) return ctx.Error("layer " + std::to_string(layer) + " is outside 0-31"), false;
      mask.value |= 1u << layer;
    }
    out = mask;
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    if (j.is_string()) {
      auto v = TypeRegistry::Instance().EnumValue(typeid(T), j.get<std::string>());
      if (!v) return ctx.Error("unknown " + TypeRegistry::Instance().EnumTypeName(typeid(T)) + " value " + Describe(j)), false;
      out = static_cast<T>(*v);
      return true;
    }
    int v = 0;
    if (!FieldCodec<int>::Read(v, j, ctx)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    std::string componentType;
    GameObject* go = ResolveRefObject(j, ctx, &componentType);
    if (!go) return false;
    if constexpr (std::is_same_v<Target, GameObject>) {
      out = go;
      return true;
    } else if constexpr (std::is_same_v<Target, Transform>) {
      out = &go->GetTransform();
      return true;
    } else {
      Target* found = nullptr;
      if (!componentType.empty()) {
        Component* c = FindComponentByTypeName(*go, componentType, ctx);
        if (!c) return false;
        found = dynamic_cast<Target*>(c);
        if (!found) return ctx.Error("component " + componentType + " is not a " + TypeDisplayName(typeid(Target))), false;
      } else {
        found = go->GetComponent<Target>();
      }
      if (!found)
        return ctx.Error("object '" + go->GetTransform().Path() + "' has no " + TypeDisplayName(typeid(Target))), false;
      out = found;
      return true;
    }
  } else if constexpr (std::is_pointer_v<T>) {
    using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
    static_assert(std::is_base_of_v<Asset, Target>, "pointer fields must point to assets or templates");
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    Asset* asset = ResolveAssetPath(j, ctx, std::is_base_of_v<Template, Target>);
    if (!asset) return false;
    auto* typed = dynamic_cast<Target*>(asset);
    if (!typed)
      return ctx.Error("asset " + Describe(j) + " is a " + TypeDisplayName(typeid(*asset)) + ", expected " +
                       TypeDisplayName(typeid(Target))), false;
    out = typed;
    return true;
  } else if constexpr (IsVector<T>::value) {
    using Item = typename IsVector<T>::Item;
    if (!j.is_array()) return ctx.Error("expected an array, got " + Describe(j)), false;
    T items;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Enter(i);
      Item item{};
      ok = ReadValue(item, j[i], ctx) && ok;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return ok;
  } else if constexpr (IsUniquePtr<T>::value) {
    using Item = typename IsUniquePtr<T>::Item;
    const TypeInfo* declared = TypeRegistry::Instance().Find(typeid(Item));
    if (!declared) return ctx.Error("type " + TypeDisplayName(typeid(Item)) + " is not registered"), false;
    if (j.is_null()) {
      out.reset();
      return true;
    }
    if (!j.is_object()) return ctx.Error("expected an object, got " + Describe(j)), false;
    const TypeInfo* actual = declared;
    if (auto it = j.find("type"); it != j.end()) {
      auto scope = ctx.Enter("type");
      actual = it->is_string() ? TypeRegistry::Instance().Find(it->get<std::string>()) : nullptr;
      if (!actual) return ctx.Error("unknown type " + Describe(*it)), false;
      if (!actual->IsA(*declared)) return ctx.Error(actual->name + " is not a " + declared->name), false;
    }
    if (!actual->makeStruct) return ctx.Error(actual->name + " cannot be created (abstract)"), false;
    void* raw = actual->makeStruct();
    bool ok = ReadStructFields(*actual, raw, j, ctx);
    out.reset(static_cast<Item*>(actual->UpcastStruct(raw, *declared)));
    return ok;
  } else if constexpr (IsBoundEvent<T>::value) {
    return false;  // handled by the BoundEvent specialisation below
  } else {
    static_assert(std::is_class_v<T>, "no JSON form for this field type");
    const TypeInfo* type = TypeRegistry::Instance().Find(typeid(T));
    if (!type) return ctx.Error("type " + TypeDisplayName(typeid(T)) + " is not registered"), false;
    if (!j.is_object()) return ctx.Error("expected an object, got " + Describe(j)), false;
    return ReadStructFields(*type, &out, j, ctx);
  }
}

template <class... Args>
struct FieldCodec<BoundEvent<Args...>> {
  static bool Read(BoundEvent<Args...>& out, const Json& j, LoadContext& ctx) {
    static_assert(sizeof...(Args) <= 1, "bound events carry at most one argument");
    ArgKind eventArg = ArgKind::None;
    if constexpr (sizeof...(Args) == 1) eventArg = detail::ArgKindOf<Args...>();
    std::vector<std::function<void(const MethodArg&)>> calls;
    std::vector<std::string> names;
    bool ok = detail::ReadBoundCalls(j, ctx, static_cast<int>(sizeof...(Args)), eventArg, calls, names);
    out.ClearPersistentCalls();
    for (size_t i = 0; i < calls.size(); ++i) {
      auto call = calls[i];
      if constexpr (sizeof...(Args) == 0) {
        out.AddPersistentCall({[call]() { call(MethodArg{}); }, names[i]});
      } else {
        out.AddPersistentCall({[call](Args... a) { call(detail::ToArg(a...)); }, names[i]});
      }
    }
    return ok;
  }
};

template <class T>
bool ReadValue(T& out, const Json& j, LoadContext& ctx) {
  return FieldCodec<T>::Read(out, j, ctx);
}

}  // namespace Engine
