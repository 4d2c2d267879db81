#pragma once
#include <cassert>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/content_validation.hpp"
#include "engine/content/field_codec.hpp"
#include "engine/content/type_registry.hpp"

namespace Engine {

namespace detail {
/// Whether a field of type M holds data assets (not templates) named by content path.
template <class M>
struct NamesAssets : std::false_type {};
template <class A>
struct NamesAssets<A*> : std::bool_constant<std::is_base_of_v<Asset, std::remove_cv_t<A>> &&
                                            !std::is_base_of_v<Template, std::remove_cv_t<A>>> {};
template <class A>
struct NamesAssets<std::vector<A*>> : NamesAssets<A*> {};
}  // namespace detail

/// Fluent registration of one type. Each registered class has a static `RegisterType()` (so
/// it can name its private fields), called from its layer's Register...Types() function:
///
///   void PlayerMove::RegisterType() {
///     Register<PlayerMove>::Component().Base<Behaviour>()
///         .TK_FIELD(&PlayerMove::normalSpeedTarget)
///         .Method("ReInit", &PlayerMove::ReInit)
///         .Validate([](const PlayerMove& m, const Validation& v) { ... });
///   }
///
/// The type name is the class name and a field's content name is the member's name, unless
/// given (`Component("Name")`, `Field("name", &T::member)`); defaults are the C++ member
/// initialisers.
template <class T>
class Register {
 public:
  static Register Component(std::string name) {
    return Register(std::move(name), TypeInfo::Kind::Component);
  }
  static Register Asset(std::string name) {
    return Register(std::move(name), TypeInfo::Kind::Asset);
  }
  static Register Struct(std::string name) {
    return Register(std::move(name), TypeInfo::Kind::Struct);
  }
  /// The same, under the class's own name without its namespaces.
  static Register Component() { return Component(detail::ClassName(typeid(T))); }
  static Register Asset() { return Asset(detail::ClassName(typeid(T))); }
  static Register Struct() { return Struct(detail::ClassName(typeid(T))); }

  template <class B>
  Register& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base of T");
    info_.baseType = std::type_index(typeid(B));
    info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    return *this;
  }

  template <class C, class M>
  Register& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to T or a base");
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = detail::TypeDisplayName(typeid(M));
    f.namesAssets = detail::NamesAssets<M>::value;
    f.read = [member](void* owner, const Json& j, LoadContext& ctx) {
      ReadValue(static_cast<T*>(owner)->*member, j, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A field read by a custom function (for values kept behind a setter).
  template <class M>
  Register& Field(std::string name, std::function<void(T&, M)> set) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = detail::TypeDisplayName(typeid(M));
    f.namesAssets = detail::NamesAssets<std::remove_cvref_t<M>>::value;
    f.read = [set](void* owner, const Json& j, LoadContext& ctx) {
      M value{};
      if (ReadValue(value, j, ctx)) set(*static_cast<T*>(owner), std::move(value));
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// Bounds the field registered last: a content value outside `range` is an error naming
  /// file, field and range, and the field keeps its default. Defaults are not checked.
  Register& Range(FieldRange range) {
    assert(!info_.fields.empty() && "Range() follows the field it bounds");
    FieldInfo& f = info_.fields.back();
    f.range = range;
    f.read = [read = std::move(f.read), range](void* owner, const Json& j, LoadContext& ctx) {
      if (detail::CheckRange(j, range, ctx)) read(owner, j, ctx);
    };
    return *this;
  }

  template <class C, class R>
  Register& Method(std::string name, R (C::*method)()) {
    return AddMethod(std::move(name), ArgKind::None,
                     [method](T& t, const MethodArg&) { (t.*method)(); });
  }
  template <class C, class R, class A>
  Register& Method(std::string name, R (C::*method)(A)) {
    return AddMethod(std::move(name), detail::ArgKindOf<A>(),
                     [method](T& t, const MethodArg& a) { (t.*method)(detail::FromArg<A>(a)); });
  }
  /// A bindable operation written as a function (for overloads and engine objects).
  Register& Method(std::string name, ArgKind arg, std::function<void(T&, const MethodArg&)> call) {
    return AddMethod(std::move(name), arg, std::move(call));
  }

  /// An animatable value behind a getter and a setter; V is float, Color or bool.
  template <class V>
  Register& Property(std::string name, std::function<V(T&)> get, std::function<void(T&, V)> set) {
    PropertyInfo p;
    p.name = std::move(name);
    if constexpr (std::is_same_v<V, float>) {
      p.kind = PropertyInfo::Kind::Float;
      p.getFloat = [get](void* o) { return get(*static_cast<T*>(o)); };
      p.setFloat = [set](void* o, float v) { set(*static_cast<T*>(o), v); };
    } else if constexpr (std::is_same_v<V, Color>) {
      p.kind = PropertyInfo::Kind::Color;
      p.getColor = [get](void* o) { return get(*static_cast<T*>(o)); };
      p.setColor = [set](void* o, Color v) { set(*static_cast<T*>(o), v); };
    } else if constexpr (std::is_same_v<V, bool>) {
      p.kind = PropertyInfo::Kind::Bool;
      p.getBool = [get](void* o) { return get(*static_cast<T*>(o)); };
      p.setBool = [set](void* o, bool v) { set(*static_cast<T*>(o), v); };
    } else {
      static_assert(sizeof(V) == 0, "an animatable property is a float, a Color or a bool");
    }
    info_.properties.push_back(std::move(p));
    return *this;
  }

  /// The type registered already (by its own registration, earlier in the same start-up),
  /// to add hooks to without touching that registration. Asserts that it is registered.
  static Register Existing() {
    TypeInfo* info = TypeRegistry::Instance().FindMutable(typeid(T));
    assert(info && "Existing() before the type's own registration");
    return Register(*info);
  }

  /// What an instance needs of the game's context and states, held in its fields; see
  /// `ContextNeeds` in content_validation.hpp.
  Register& Needs(std::function<void(const T&, ContextNeeds&)> report) {
    info_.needs.push_back(
        [report](const void* o, ContextNeeds& n) { report(*static_cast<const T*>(o), n); });
    return *this;
  }
  /// Fixed context ids every instance reads or writes.
  Register& ReadsContext(std::string id, ContextKind kind) {
    info_.needs.push_back([id, kind](const void*, ContextNeeds& n) { n.Reads(id, kind); });
    return *this;
  }
  Register& WritesContext(std::string id, ContextKind kind) {
    info_.needs.push_back([id, kind](const void*, ContextNeeds& n) { n.Writes(id, kind); });
    return *this;
  }
  /// What an instance provides of the context and states (the game manager).
  Register& Supplies(std::function<void(const T&, ContextSupply&)> report) {
    info_.supplies.push_back(
        [report](const void* o, ContextSupply& s) { report(*static_cast<const T*>(o), s); });
    return *this;
  }

  /// Checks the loaded values; runs once per instance after a scene or template loads.
  Register& Validate(std::function<void(const T&, const Validation&)> check) {
    info_.validators.push_back(
        [check](const void* o, Validation& v) { check(*static_cast<const T*>(o), v); });
    return *this;
  }

 private:
  Register(std::string name, TypeInfo::Kind kind)
      : info_(TypeRegistry::Instance().Add(std::move(name), typeid(T), kind)) {
    if constexpr (std::is_base_of_v<Object, T>) {
      info_.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      if (kind == TypeInfo::Kind::Component) {
        if constexpr (std::is_base_of_v<Engine::Component, T>)
          info_.makeComponent = [] {
            return std::unique_ptr<Engine::Component>(std::make_unique<T>());
          };
      } else if (kind == TypeInfo::Kind::Asset) {
        if constexpr (std::is_base_of_v<Engine::Asset, T>)
          info_.makeAsset = [] { return std::unique_ptr<Engine::Asset>(std::make_unique<T>()); };
      } else if (kind == TypeInfo::Kind::Struct) {
        info_.makeStruct = []() -> void* { return new T(); };
        info_.deleteStruct = [](void* p) { delete static_cast<T*>(p); };
      }
    }
  }
  explicit Register(TypeInfo& existing) : info_(existing) {}
  Register& AddMethod(std::string name, ArgKind arg,
                      std::function<void(T&, const MethodArg&)> call) {
    MethodInfo m;
    m.name = std::move(name);
    m.arg = arg;
    m.call = [call](void* o, const MethodArg& a) { call(*static_cast<T*>(o), a); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info_;
};

/// A field named after its member: `.TK_FIELD(&PlayerMove::normalSpeedTarget)` registers
/// "normalSpeedTarget".
#define TK_FIELD(member) Field(::Engine::detail::MemberName(#member), member)

/// Names an enumeration's values for content written as text ("Tornado"), under `name`.
template <class E>
void RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> values) {
  static_assert(std::is_enum_v<E>, "RegisterEnum takes an enumeration");
  std::vector<std::pair<std::string, int>> ints;
  for (auto& [n, v] : values) ints.emplace_back(n, static_cast<int>(v));
  TypeRegistry::Instance().AddEnum(typeid(E), std::move(name), std::move(ints));
}
/// The same, under the enumeration's own name.
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, E>> values) {
  RegisterEnum<E>(detail::ClassName(typeid(E)), std::move(values));
}

}  // namespace Engine
