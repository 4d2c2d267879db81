/*
 * Converts parsed JSON into typed field values, reporting every mismatch through the LoadContext
 * and signalling failure by a false or null result. The scalar and math codecs come first; the
 * detail functions below them work on type_index, void* and cast callbacks, so the templates that
 * call them stay thin. Struct reading walks the JSON keys and hands each value to the registered
 * field's reader, which can lead back into these functions for nested data. Types, fields and
 * methods are looked up in the shared TypeRegistry, so they must be registered before content is
 * read. A scope from ctx.Enter has to stay alive while a child is read, because errors are placed
 * by it.
 */
#include "engine/content/field_codec.hpp"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace Engine {

template <>
bool FieldCodec<bool>::Read(bool& out, const Json& j, LoadContext& ctx) {
  if (!j.is_boolean()) return ctx.Error("expected true or false, got " + detail::Describe(j));
  out = j.get<bool>();
  return true;
}

namespace {
// Reads through double, so the JSON spelling does not matter: 3 and 3.0 both give 3, while 3.5 is
// refused. On failure `out` is untouched.
template <class T>
bool ReadInteger(T& out, const Json& j, LoadContext& ctx) {
  if (!j.is_number()) return ctx.Error("expected an integer, got " + detail::Describe(j));
  double d = j.get<double>();
  // The range test has to come before the cast, because converting a double that does not fit the
  // integer type is undefined. For an int, 3000000000 stops here, as does -1 for a uint32_t.
  if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
      d > static_cast<double>(std::numeric_limits<T>::max()))
    return ctx.Error("expected an integer in range, got " + detail::Describe(j));
  out = static_cast<T>(d);
  return true;
}

// The limit is the largest float even when T is double, so 1e39 is refused for both field types.
template <class T>
bool ReadNumber(T& out, const Json& j, LoadContext& ctx) {
  if (!j.is_number()) return ctx.Error("expected a number, got " + detail::Describe(j));
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    return ctx.Error("expected a finite number, got " + detail::Describe(j));
  out = static_cast<T>(d);
  return true;
}
}  // namespace

template <>
bool FieldCodec<int>::Read(int& out, const Json& j, LoadContext& ctx) {
  return ReadInteger(out, j, ctx);
}
template <>
bool FieldCodec<int64_t>::Read(int64_t& out, const Json& j, LoadContext& ctx) {
  return ReadInteger(out, j, ctx);
}
template <>
bool FieldCodec<uint32_t>::Read(uint32_t& out, const Json& j, LoadContext& ctx) {
  return ReadInteger(out, j, ctx);
}
template <>
bool FieldCodec<float>::Read(float& out, const Json& j, LoadContext& ctx) {
  return ReadNumber(out, j, ctx);
}
template <>
bool FieldCodec<double>::Read(double& out, const Json& j, LoadContext& ctx) {
  return ReadNumber(out, j, ctx);
}

template <>
bool FieldCodec<std::string>::Read(std::string& out, const Json& j, LoadContext& ctx) {
  if (!j.is_string()) return ctx.Error("expected a string, got " + detail::Describe(j));
  out = j.get<std::string>();
  return true;
}

template <>
bool FieldCodec<Vec2>::Read(Vec2& out, const Json& j, LoadContext& ctx) {
  // Relies on the vector's components lying next to each other in memory, since ReadFloats writes
  // through a plain float pointer.
  return detail::ReadFloats(&out[0], 2, j, ctx, "a vector");
}
template <>
bool FieldCodec<Vec3>::Read(Vec3& out, const Json& j, LoadContext& ctx) {
  return detail::ReadFloats(&out[0], 3, j, ctx, "a vector");
}
template <>
bool FieldCodec<Vec4>::Read(Vec4& out, const Json& j, LoadContext& ctx) {
  return detail::ReadFloats(&out[0], 4, j, ctx, "a vector");
}

// The array's length selects the form: three numbers are taken as Euler angles, four as a
// quaternion.
template <>
bool FieldCodec<Quat>::Read(Quat& out, const Json& j, LoadContext& ctx) {
  if (j.is_array() && j.size() == 3) {
    Vec3 e;
    if (!detail::ReadFloats(&e[0], 3, j, ctx, "Euler angles")) return false;
    out = Euler(e);
    return true;
  }
  if (!j.is_array() || j.size() != 4)
    return ctx.Error(
        "expected a rotation: [x, y, z] Euler degrees or a quaternion [x, y, z, w], got " +
        detail::Describe(j));
  float q[4];
  if (!detail::ReadFloats(q, 4, j, ctx, "a quaternion")) return false;
  // JSON lists x, y, z, w, but the constructor takes w first, hence q[3] in front.
  Quat r(q[3], q[0], q[1], q[2]);
  // A length this close to zero gives no usable rotation to normalise. Other lengths are accepted
  // and scaled to one, so [0, 0, 0, 2] is stored as [0, 0, 0, 1].
  if (glm::length(r) < 1e-6f) return ctx.Error("a rotation quaternion cannot be zero");
  out = glm::normalize(r);
  return true;
}

template <>
bool FieldCodec<Color>::Read(Color& out, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // All characters after '#' are checked before any conversion, because std::stoi throws when it
    // finds no digits and would otherwise accept signs, spaces or a half-valid pair.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      // `at` is the index of a two-digit pair, counted with '#' at 0. "#FF8000" gives 255/255 = 1,
      // 128/255 (about 0.502) and 0, with alpha 1 because there is no fourth pair.
      auto hex = [&](size_t at) {
        return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
      };
      out = Color(hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f);
      return true;
    }
    return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + detail::Describe(j));
  }
  if (j.is_array() && j.size() == 3) {
    float c[3];
    if (!detail::ReadFloats(c, 3, j, ctx, "a colour")) return false;
    out = Color(c[0], c[1], c[2], 1);
    return true;
  }
  // Everything else ends up here, including values that are no arrays, so ReadFloats words the
  // error for them too.
  float c[4];
  if (!detail::ReadFloats(c, 4, j, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
  out = Color(c[0], c[1], c[2], c[3]);
  return true;
}

// An integer is taken as the raw bits, while an array lists layer numbers: the number 3 means
// layers 0 and 1, but [3] means layer 3 alone.
template <>
bool FieldCodec<LayerMask>::Read(LayerMask& out, const Json& j, LoadContext& ctx) {
  if (j.is_number()) {
    uint32_t v = 0;
    if (!FieldCodec<uint32_t>::Read(v, j, ctx)) return false;
    out = LayerMask(v);
    return true;
  }
  if (!j.is_array())
    return ctx.Error("expected a layer mask: an integer or an array of layers 0-31");
  LayerMask mask;
  for (size_t i = 0; i < j.size(); ++i) {
    auto scope = ctx.Enter(i);
    int layer = 0;
    if (!FieldCodec<int>::Read(layer, j[i], ctx)) return false;
    // Must precede the shift below, which is undefined for a negative count or one of 32 and
    // above.
    if (layer < 0 || layer > 31)
      return ctx.Error("layer " + std::to_string(layer) + " is outside 0-31");
    // A layer listed twice just sets the same bit again. The bits gather in a local mask, so a bad
    // element later in the array leaves `out` as it was.
    mask.value |= 1u << layer;
  }
  out = mask;
  return true;
}

}  // namespace Engine

namespace Engine::detail {

// Names are looked up among the type's registered enumerators. A number goes through the int
// reader alone, so it is not checked against the enumerators.
bool ReadEnum(std::type_index type, int& out, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    auto v = TypeRegistry::Instance().EnumValue(type, j.get<std::string>());
    if (!v)
      return ctx.Error("unknown " + TypeRegistry::Instance().EnumTypeName(type) + " value " +
                       Describe(j));
    out = *v;
    return true;
  }
  return FieldCodec<int>::Read(out, j, ctx);
}

// Fills the existing object in place: keys missing from the JSON leave their fields alone, and
// fields read before a bad one keep their new values.
bool ReadRegisteredStruct(std::type_index type, void* object, const Json& j, LoadContext& ctx) {
  const TypeInfo* info = TypeRegistry::Instance().Find(type);
  if (!info) return ctx.Error("type " + TypeDisplayName(type) + " is not registered");
  if (!j.is_object()) return ctx.Error("expected an object, got " + Describe(j));
  return ReadStructFields(*info, object, j, ctx);
}

// Passes ownership of a raw object to the caller through `made`. The result can be false with
// `made` set, when the object was created but one of its fields failed; the caller must still take
// it, as the unique_ptr codec does, or it leaks.
bool MakeRegisteredStruct(std::type_index declaredType, const Json& j, LoadContext& ctx,
                          void*& made) {
  made = nullptr;
  const TypeRegistry& registry = TypeRegistry::Instance();
  const TypeInfo* declared = registry.Find(declaredType);
  if (!declared) return ctx.Error("type " + TypeDisplayName(declaredType) + " is not registered");
  // Null is a valid value that leaves the pointer empty. It is tested after the registration
  // check, so an unregistered declared type is an error even then.
  if (j.is_null()) return true;
  if (!j.is_object()) return ctx.Error("expected an object, got " + Describe(j));
  const TypeInfo* actual = declared;
  if (auto it = j.find("type"); it != j.end()) {
    auto scope = ctx.Enter("type");
    actual = it->is_string() ? registry.Find(it->get<std::string>()) : nullptr;
    if (!actual) return ctx.Error("unknown type " + Describe(*it));
    // Without this check an unrelated type could be created and then treated as the declared one.
    if (!actual->IsA(*declared)) return ctx.Error(actual->name + " is not a " + declared->name);
  }
  if (!actual->makeStruct) return ctx.Error(actual->name + " cannot be created (abstract)");
  void* raw = actual->makeStruct();
  // Fields are read while the pointer still has its actual type. Only then is it converted to the
  // declared base, whose address inside the object may differ; the caller casts `made` straight to
  // that base.
  bool ok = ReadStructFields(*actual, raw, j, ctx);
  made = actual->UpcastStruct(raw, *declared);
  return ok;
}

// With a type name, the first component of that type is taken and must also fit the field; later
// components are not tried. Without one, the first component that fits the field wins, in the
// order of Components().
void* ResolveRefComponent(GameObject& go, const std::string& componentType, std::type_index target,
                          void* (*cast)(Component*), LoadContext& ctx) {
  if (!componentType.empty()) {
    Component* c = FindComponentByTypeName(go, componentType, ctx);
    if (!c) return nullptr;
    // The result of `cast` is returned rather than `c`, because the caller turns the void*
    // directly into the field's type and the two addresses can differ under multiple inheritance.
    void* found = cast(c);
    if (!found)
      ctx.ReportError("component " + componentType + " is not a " + TypeDisplayName(target));
    return found;
  }
  for (const auto& c : go.Components())
    if (void* found = cast(c.get())) return found;
  ctx.ReportError("object '" + go.GetTransform().Path() + "' has no " + TypeDisplayName(target));
  return nullptr;
}

void* ResolveAssetField(const Json& j, LoadContext& ctx, bool isTemplate, std::type_index target,
                        void* (*cast)(Asset*)) {
  Asset* asset = ResolveAssetPath(j, ctx, isTemplate);
  if (!asset) return nullptr;
  void* typed = cast(asset);
  // The message names the asset's dynamic type, which typeid yields through the dereferenced
  // pointer.
  if (!typed)
    ctx.ReportError("asset " + Describe(j) + " is a " + TypeDisplayName(typeid(*asset)) +
                    ", expected " + TypeDisplayName(target));
  return typed;
}

// Keeps messages short: a dump of up to 60 characters is shown whole, a longer one as its first 57
// plus "...", again 60.
std::string Describe(const Json& j) {
  std::string text = j.dump();
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

namespace {
// Uses %g so that limits read naturally: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string RangeNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
}  // namespace

// Arrays are checked element by element at any depth, and both bounds are inclusive. With a range
// of 0 to 10, [0, 10, 12] reports only the 12, at index 2.
bool CheckRange(const Json& j, const FieldRange& range, LoadContext& ctx) {
  if (j.is_array()) {
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Enter(i);
      // The recursive call stands left of && so that it still runs after an earlier failure;
      // swapped, only the first bad element would be reported.
      ok = CheckRange(j[i], range, ctx) && ok;
    }
    return ok;
  }
  if (!j.is_number()) return true;
  double v = j.get<double>();
  if (v >= range.min && v <= range.max) return true;
  // `unit` must point to a string, since its first character is read to decide whether there is a
  // unit to print.
  std::string unit = *range.unit ? std::string(" ") + range.unit : std::string();
  return ctx.Error("must be within " + RangeNumber(range.min) + " and " + RangeNumber(range.max) +
                   unit + ", got " + Describe(j));
}

// `count` may be at most 4, the size of the local buffer. Values are copied to `out` only after
// all of them were read, so a failure never leaves a half-written vector.
bool ReadFloats(float* out, size_t count, const Json& j, LoadContext& ctx, const char* what) {
  if (!j.is_array() || j.size() != count) {
    return ctx.Error(std::string("expected ") + what + " of " + std::to_string(count) +
                     " numbers, got " + Describe(j));
  }
  float values[4];
  for (size_t i = 0; i < count; ++i) {
    auto scope = ctx.Enter(i);
    if (!FieldCodec<float>::Read(values[i], j[i], ctx)) return false;
  }
  for (size_t i = 0; i < count; ++i) out[i] = values[i];
  return true;
}

// Accepts a bare path or an object with a path and an optional component type. `componentType`
// must not be null and is written only when the JSON names a component, so the caller passes in an
// empty string to tell the cases apart.
GameObject* ResolveRefObject(const Json& j, LoadContext& ctx, std::string* componentType) {
  if (j.is_string()) return ctx.ResolveObject(j.get<std::string>());
  // Checking contains first matters: operator[] on a const Json is undefined for a missing key.
  if (j.is_object() && j.contains("object") && j["object"].is_string()) {
    // Unknown keys are refused, so a misspelt "component" gives an error instead of a reference
    // that quietly picks some other component.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() != "object" && it.key() != "component") {
        auto scope = ctx.Enter(it.key());
        ctx.ReportError("unknown key in a reference (expected \"object\" and \"component\")");
        return nullptr;
      }
    }
    if (auto c = j.find("component"); c != j.end()) {
      auto scope = ctx.Enter("component");
      if (!c->is_string()) {
        ctx.ReportError("expected a component type name");
        return nullptr;
      }
      *componentType = c->get<std::string>();
    }
    auto scope = ctx.Enter("object");
    return ctx.ResolveObject(j["object"].get<std::string>());
  }
  ctx.ReportError("expected an object path or {\"object\": path, \"component\": type}, got " +
                  Describe(j));
  return nullptr;
}

// Returns the first component the named type's Cast accepts, so with several matches the order of
// Components() decides.
Component* FindComponentByTypeName(GameObject& go, const std::string& typeName, LoadContext& ctx) {
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type) {
    ctx.ReportError("unknown component type \"" + typeName + "\"");
    return nullptr;
  }
  for (const auto& c : go.Components())
    if (type->Cast(c.get())) return c.get();
  ctx.ReportError("object '" + go.GetTransform().Path() + "' has no " + typeName);
  return nullptr;
}

// Prefers the registered name, the one content uses. The basic types are spelled out because a
// demangled std::string is a long template name.
std::string TypeDisplayName(std::type_index type) {
  if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->name;
  if (type == typeid(int)) return "int";
  if (type == typeid(float)) return "float";
  if (type == typeid(bool)) return "bool";
  if (type == typeid(std::string)) return "string";
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Falls back to the raw type name when demangling fails. The text is copied before the buffer,
  // which __cxa_demangle allocates with malloc, is freed; freeing null is harmless.
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

std::string ClassName(std::type_index type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // The search for the last "::" starts at the first '<', so scopes inside template arguments are
  // passed over: "Engine::Ref<Engine::Transform>" gives "Ref<Engine::Transform>", not
  // "Transform>".
  size_t cut = name.find('<');
  size_t scope = name.rfind("::", cut == std::string::npos ? std::string::npos : cut);
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

// Keeps what follows the last "::" and trims closing parentheses and spaces, so
// "&(PlayerMove::speed)" gives "speed".
std::string MemberName(const char* spelled) {
  std::string s = spelled;
  size_t scope = s.rfind("::");
  std::string name = scope == std::string::npos ? s : s.substr(scope + 2);
  while (!name.empty() && (name.back() == ' ' || name.back() == ')')) name.pop_back();
  return name;
}

// Carries on after a bad field, so one load reports all the problems of a struct. Fields are set
// in the order the JSON object iterates its keys.
bool ReadStructFields(const TypeInfo& type, void* object, const Json& j, LoadContext& ctx) {
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // "type" picks the class in MakeRegisteredStruct and is not treated as a field here.
    if (it.key() == "type") continue;
    auto scope = ctx.Enter(it.key());
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = type.FindField(it.key(), &owner);
    if (!field) {
      ok = ctx.Error("unknown field \"" + it.key() + "\" of " + type.name);
      continue;
    }
    // Success is judged by whether the report grew, which also catches errors raised deep inside
    // nested values.
    size_t before = ctx.Report().Errors().size();
    // The field may be declared in a base type, and its reader expects a pointer to that owner, so
    // the object is converted first.
    field->read(type.UpcastStruct(object, *owner), *it, ctx);
    ok = ok && ctx.Report().Errors().size() == before;
  }
  return ok;
}

Asset* ResolveAssetPath(const Json& j, LoadContext& ctx, bool isTemplate) {
  if (!j.is_string()) {
    ctx.ReportError(std::string("expected the content path of ") +
                    (isTemplate ? "a template" : "an asset") + ", got " + Describe(j));
    return nullptr;
  }
  std::string path = j.get<std::string>();
  // ResolveTemplate returns a const Template; the cast lets templates share the Asset* result with
  // other assets.
  if (isTemplate) return const_cast<Template*>(ctx.ResolveTemplate(path));
  return ctx.ResolveAsset(path);
}

namespace {

// Stores the value as the variant alternative that belongs to `kind`, the one FromArg later asks
// for. Enum parameters count as Int, so here they take a number and not an enumerator name.
bool ReadConstantArg(ArgKind kind, const Json& j, LoadContext& ctx, MethodArg& out) {
  switch (kind) {
    case ArgKind::None:
      out = std::monostate{};
      return true;
    case ArgKind::Bool: {
      bool v{};
      if (!FieldCodec<bool>::Read(v, j, ctx)) return false;
      out = v;
      return true;
    }
    case ArgKind::Int: {
      int v{};
      if (!FieldCodec<int>::Read(v, j, ctx)) return false;
      out = v;
      return true;
    }
    case ArgKind::Float: {
      float v{};
      if (!FieldCodec<float>::Read(v, j, ctx)) return false;
      out = v;
      return true;
    }
    case ArgKind::String: {
      std::string v;
      if (!FieldCodec<std::string>::Read(v, j, ctx)) return false;
      out = v;
      return true;
    }
    case ArgKind::Vec2: {
      Vec2 v{};
      if (!FieldCodec<Vec2>::Read(v, j, ctx)) return false;
      out = v;
      return true;
    }
    case ArgKind::Vec3: {
      Vec3 v{};
      if (!FieldCodec<Vec3>::Read(v, j, ctx)) return false;
      out = v;
      return true;
    }
    case ArgKind::Quat: {
      Quat v{};
      if (!FieldCodec<Quat>::Read(v, j, ctx)) return false;
      out = v;
      return true;
    }
  }
  return false;
}

// What a bound call acts on. `type` is where the method search starts, which may be a base of the
// object's real type; `name` is used only for the call's label. The object is not owned.
struct Target {
  Object* object = nullptr;
  const TypeInfo* type = nullptr;
  std::string name;
};

// "asset" takes precedence over "target" when both are given. "type" is optional for an asset,
// whose own type is known, but required for an object, which can hold many components.
bool ResolveCallTarget(const Json& call, LoadContext& ctx, Target& target) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  std::string typeName;
  if (auto t = call.find("type"); t != call.end()) {
    auto scope = ctx.Enter("type");
    if (!t->is_string()) return ctx.Error("expected a type name");
    typeName = t->get<std::string>();
  }
  if (call.contains("asset")) {
    auto scope = ctx.Enter("asset");
    Asset* asset = ResolveAssetPath(call["asset"], ctx, false);
    if (!asset) return false;
    target.object = asset;
    target.type = registry.Find(typeid(*asset));
    if (!target.type) return ctx.Error("asset type is not registered");
    if (!typeName.empty()) {
      const TypeInfo* named = registry.Find(typeName);
      if (!named || !target.type->IsA(*named))
        return ctx.Error("asset " + call["asset"].dump() + " is not a " + typeName);
      // Narrows the method search to the named type, so a method declared only in the asset's
      // subclass is no longer found.
      target.type = named;
    }
    target.name = call["asset"].get<std::string>();
    return true;
  }
  if (!call.contains("target"))
    return ctx.Error("a call needs \"target\" (an object path) or \"asset\"");
  GameObject* go = nullptr;
  {
    // This scope ends with the inner block, so the error about a missing "type" below is placed at
    // the call and not at its "target".
    auto scope = ctx.Enter("target");
    if (!call["target"].is_string()) return ctx.Error("expected an object path");
    go = ctx.ResolveObject(call["target"].get<std::string>());
    if (!go) return false;
  }
  if (typeName.empty())
    return ctx.Error("a call on an object needs \"type\" (a component type or GameObject)");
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
  // Cannot be null, since FindComponentByTypeName has already found the same name in the registry.
  target.type = registry.Find(typeName);
  return true;
}

}  // namespace

// Appends each valid call to `calls` and its label to `names` at the same index. A faulty call is
// reported and skipped while the rest are still read, so a false result can come with usable
// calls, and the caller binds those.
bool ReadBoundCalls(const Json& j, LoadContext& ctx, int eventArgs, ArgKind eventArg,
                    std::vector<std::function<void(const MethodArg&)>>& calls,
                    std::vector<std::string>& names) {
  if (!j.is_array()) return ctx.Error("expected an array of calls, got " + Describe(j));
  static const std::set<std::string> kKeys{"target", "asset", "type", "method", "arg", "pass"};
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    auto scope = ctx.Enter(i);
    const Json& call = j[i];
    if (!call.is_object()) {
      ok = ctx.Error("expected a call object, got " + Describe(call));
      continue;
    }
    bool keysOk = true;
    for (auto it = call.begin(); it != call.end(); ++it) {
      if (!kKeys.count(it.key())) {
        auto keyScope = ctx.Enter(it.key());
        ctx.ReportError("unknown key \"" + it.key() +
                        "\" of a call (expected target or asset, type, method, arg or pass)");
        keysOk = false;
      }
    }
    Target target;
    // The target is looked up only when the keys are valid, which avoids follow-on errors from a
    // misspelt "target".
    if (!keysOk || !ResolveCallTarget(call, ctx, target)) {
      ok = false;
      continue;
    }
    auto m = call.find("method");
    if (m == call.end() || !m->is_string()) {
      ok = ctx.Error("a call needs \"method\"");
      continue;
    }
    const TypeInfo* owner = nullptr;
    const MethodInfo* method = target.type->FindMethod(m->get<std::string>(), &owner);
    if (!method) {
      auto methodScope = ctx.Enter("method");
      ok = ctx.Error(target.type->name + " has no bindable method \"" + m->get<std::string>() +
                     "\"");
      continue;
    }
    bool pass = false;
    if (auto p = call.find("pass"); p != call.end()) {
      if (!p->is_boolean()) {
        auto passScope = ctx.Enter("pass");
        ok = ctx.Error("expected true or false, got " + Describe(*p));
        continue;
      }
      pass = p->get<bool>();
    }
    MethodArg constant;
    if (pass) {
      // Kinds must match exactly, with no conversion: an event carrying an int cannot feed a
      // method taking a float. An enum event can feed an int method, as both count as Int.
      if (eventArgs != 1 || eventArg != method->arg) {
        auto passScope = ctx.Enter("pass");
        ok = ctx.Error(std::string("the event passes ") +
                       (eventArgs ? ArgKindName(eventArg) : "nothing") + " but " + method->name +
                       " takes " + ArgKindName(method->arg));
        continue;
      }
    } else if (method->arg != ArgKind::None) {
      auto a = call.find("arg");
      if (a == call.end()) {
        ok = ctx.Error(method->name + " takes " + std::string(ArgKindName(method->arg)) +
                       ": give \"arg\" or \"pass\": true");
        continue;
      }
      auto argScope = ctx.Enter("arg");
      if (!ReadConstantArg(method->arg, *a, ctx, constant)) {
        ok = false;
        continue;
      }
    } else if (call.contains("arg")) {
      auto argScope = ctx.Enter("arg");
      ok = ctx.Error(method->name + " takes no argument");
      continue;
    }
    Ref<Object> ref(target.object);
    // The constant is copied into the closure, but `owner` and `method` are raw pointers into the
    // registry, so those entries must outlive the call. Each run fetches the object anew and does
    // nothing if it is gone, then casts it to the declaring type that the method's void* stands
    // for.
    calls.push_back([ref, owner, method, constant, pass](const MethodArg& a) {
      Object* o = ref.Get();
      if (!o) return;
      if (void* p = owner->Cast(o)) method->call(p, pass ? a : constant);
    });
    // A method Open of type Door on the object "Gate" is labelled "Gate/Door.Open".
    names.push_back(target.name + "/" + target.type->name + "." + method->name);
  }
  return ok;
}

}  // namespace Engine::detail
