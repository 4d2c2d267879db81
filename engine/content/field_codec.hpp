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
std::string Describe(const Json& j);
/// True when every number of `j` lies in `range`; reports each one outside. Values that are
/// no numbers pass: their reader says what is wrong with them.
bool CheckRange(const Json& j, const FieldRange& range, LoadContext& ctx);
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
                    std::vector<std::function<void(const MethodArg&)>>& calls,
                    std::vector<std::string>& names);

template <class T>
constexpr ArgKind ArgKindOf() {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int> || std::is_enum_v<D>)
    return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>)
    return ArgKind::String;
  else if constexpr (std::is_same_v<D, Vec2>)
    return ArgKind::Vec2;
  else if constexpr (std::is_same_v<D, Vec3>)
    return ArgKind::Vec3;
  else if constexpr (std::is_same_v<D, Quat>)
    return ArgKind::Quat;
  else
    static_assert(sizeof(D) == 0,
                  "a bound method or event argument must be bool, int, enum, float, string, "
                  "Vector2, Vector3 or Quaternion");
}

template <class T>
MethodArg ToArg(const T& v) {
  using D = std::decay_t<T>;
  if constexpr (std::is_enum_v<D>)
    return MethodArg(static_cast<int>(v));
  else
    return MethodArg(D(v));
}

template <class T>
std::decay_t<T> FromArg(const MethodArg& a) {
  using D = std::decay_t<T>;
  if constexpr (std::is_enum_v<D>)
    return static_cast<D>(std::get<int>(a));
  else
    return std::get<D>(a);
}
}  // namespace detail

// The scalar codecs live in field_codec.cpp.
template <>
bool FieldCodec<bool>::Read(bool& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<int>::Read(int& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<int64_t>::Read(int64_t& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<uint32_t>::Read(uint32_t& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<float>::Read(float& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<double>::Read(double& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<std::string>::Read(std::string& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<Vec2>::Read(Vec2& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<Vec3>::Read(Vec3& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<Vec4>::Read(Vec4& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<Quat>::Read(Quat& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<Color>::Read(Color& out, const Json& j, LoadContext& ctx);
template <>
bool FieldCodec<LayerMask>::Read(LayerMask& out, const Json& j, LoadContext& ctx);

namespace detail {
bool ReadEnum(std::type_index type, int& out, const Json& j, LoadContext& ctx);
/// A registered struct held by value.
bool ReadRegisteredStruct(std::type_index type, void* object, const Json& j, LoadContext& ctx);
/// A registered struct held by unique_ptr: makes the declared type or the subclass named by
/// "type"; `made` is null for JSON null.
bool MakeRegisteredStruct(std::type_index declared, const Json& j, LoadContext& ctx, void*& made);
/// The component a reference names, checked against the field's type by `cast`.
void* ResolveRefComponent(GameObject& go, const std::string& componentType, std::type_index target,
                          void* (*cast)(Component*), LoadContext& ctx);
/// The asset a pointer field names, checked against the field's type by `cast`.
void* ResolveAssetField(const Json& j, LoadContext& ctx, bool isTemplate, std::type_index target,
                        void* (*cast)(Asset*));
}  // namespace detail

/// Enumerations (a number or an enumerator name) and registered structs (an object).
template <class T>
bool FieldCodec<T>::Read(T& out, const Json& j, LoadContext& ctx) {
  if constexpr (std::is_enum_v<T>) {
    int v = 0;
    if (!detail::ReadEnum(typeid(T), v, j, ctx)) return false;
    out = static_cast<T>(v);
    return true;
  } else {
    static_assert(std::is_class_v<T>, "no JSON form for this field type");
    return detail::ReadRegisteredStruct(typeid(T), &out, j, ctx);
  }
}

template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(Ref<T>& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    std::string componentType;
    GameObject* go = detail::ResolveRefObject(j, ctx, &componentType);
    if (!go) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
      out = go;
    } else if constexpr (std::is_same_v<T, Transform>) {
      out = &go->GetTransform();
    } else {
      void* found = detail::ResolveRefComponent(
          *go, componentType, typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); },
          ctx);
      if (!found) return false;
      out = static_cast<T*>(found);
    }
    return true;
  }
};

/// Asset and template pointers, as content paths.
template <class T>
struct FieldCodec<T*> {
  static bool Read(T*& out, const Json& j, LoadContext& ctx) {
    using Target = std::remove_cv_t<T>;
    static_assert(std::is_base_of_v<Asset, Target>,
                  "pointer fields must point to assets or templates");
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    void* found =
        detail::ResolveAssetField(j, ctx, std::is_base_of_v<Template, Target>, typeid(Target),
                                  [](Asset* a) -> void* { return dynamic_cast<Target*>(a); });
    if (!found) return false;
    out = static_cast<Target*>(found);
    return true;
  }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
  static bool Read(std::vector<T, A>& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected an array, got " + detail::Describe(j));
    std::vector<T, A> items;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Enter(i);
      T item{};
      ok = ReadValue(item, j[i], ctx) && ok;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return ok;
  }
};

template <class T>
struct FieldCodec<std::unique_ptr<T>> {
  static bool Read(std::unique_ptr<T>& out, const Json& j, LoadContext& ctx) {
    void* made = nullptr;
    bool ok = detail::MakeRegisteredStruct(typeid(T), j, ctx, made);
    if (made || ok) out.reset(static_cast<T*>(made));
    return ok;
  }
};

template <class... Args>
struct FieldCodec<BoundEvent<Args...>> {
  static bool Read(BoundEvent<Args...>& out, const Json& j, LoadContext& ctx) {
    static_assert(sizeof...(Args) <= 1, "bound events carry at most one argument");
    ArgKind eventArg = ArgKind::None;
    if constexpr (sizeof...(Args) == 1) eventArg = detail::ArgKindOf<Args...>();
    std::vector<std::function<void(const MethodArg&)>> calls;
    std::vector<std::string> names;
    bool ok =
        detail::ReadBoundCalls(j, ctx, static_cast<int>(sizeof...(Args)), eventArg, calls, names);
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
