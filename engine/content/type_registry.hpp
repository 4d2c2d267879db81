#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace Engine {

class Object;
class Component;
class Asset;
class LoadContext;
class Validation;
class ContextNeeds;
class ContextSupply;

/// A constant argument of a bound call, or the event's own argument converted.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Quat>;
enum class ArgKind { None, Bool, Int, Float, String, Vec2, Vec3, Quat };
const char* ArgKindName(ArgKind kind);

/// The closed range a field's content values must lie in: the number, or each number of a
/// vector or list. `unit` follows the numbers in messages ("m", "s"; may be empty).
struct FieldRange {
  double min = 0;
  double max = 0;
  const char* unit = "";
};

/// A serialised field: reads its JSON value into the object that declares it.
struct FieldInfo {
  std::string name;
  std::string typeName;
  /// Set by `Register::Range`; `read` refuses values outside it.
  std::optional<FieldRange> range;
  /// The value names data assets by content path (one, or a list): a template that sets it
  /// loads them with itself, so that its first build reads no file.
  bool namesAssets = false;
  /// `owner` points to the declaring type (see `TypeInfo::Cast`).
  std::function<void(void* owner, const nlohmann::json& value, LoadContext& ctx)> read;
};

/// A method that content may bind an event to: no argument or one of `ArgKind`.
struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void* owner, const MethodArg& arg)> call;
};

/// A value that animation clips may drive by name ("alpha" of "CanvasGroup").
struct PropertyInfo {
  enum class Kind { Float, Color, Bool } kind = Kind::Float;
  std::string name;
  std::function<float(void*)> getFloat;
  std::function<void(void*, float)> setFloat;
  std::function<Color(void*)> getColor;
  std::function<void(void*, Color)> setColor;
  std::function<bool(void*)> getBool;
  std::function<void(void*, bool)> setBool;
};

/// What the registry knows of one component, asset or serialised struct type.
class TypeInfo {
 public:
  enum class Kind { Component, Asset, Struct, GameObject };

  std::string name;
  std::type_index type;
  Kind kind = Kind::Component;
  std::optional<std::type_index> baseType;
  std::function<std::unique_ptr<Component>()> makeComponent;  ///< absent for abstract types
  std::function<std::unique_ptr<Asset>()> makeAsset;
  std::function<void*()> makeStruct;  ///< new T, for struct pointers
  std::function<void(void*)> deleteStruct;
  /// For structs: a pointer to this type turned into a pointer to its base type.
  std::function<void*(void*)> toBase;
  /// `Object*` to this type as `void*`, or nullptr when the object is not one.
  std::function<void*(Object*)> fromObject;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<PropertyInfo> properties;
  std::vector<std::function<void(const void*, Validation&)>> validators;
  /// What an instance needs of the game's context and states, and what it supplies of them
  /// (see `ContextNeeds`); checked after a scene or template is built.
  std::vector<std::function<void(const void*, ContextNeeds&)>> needs;
  std::vector<std::function<void(const void*, ContextSupply&)>> supplies;

  explicit TypeInfo(std::type_index t) : type(t) {}
  /// The registered base type, or nullptr.
  const TypeInfo* Base() const;
  /// This type or one of its registered ancestors is `other`.
  bool IsA(const TypeInfo& other) const;
  /// `object` seen as this type, or nullptr.
  void* Cast(Object* object) const { return fromObject ? fromObject(object) : nullptr; }
  /// Field, method or property by name, searching the base types; `owner` gets the type that
  /// declares it, whose `Cast` gives the pointer to pass.
  const FieldInfo* FindField(std::string_view name, const TypeInfo** owner = nullptr) const;
  const MethodInfo* FindMethod(std::string_view name, const TypeInfo** owner = nullptr) const;
  const PropertyInfo* FindProperty(std::string_view name, const TypeInfo** owner = nullptr) const;
  bool IsAbstract() const { return !makeComponent && !makeAsset && !makeStruct; }
  /// A struct pointer of this type turned into one of `ancestor`, or nullptr if unrelated.
  void* UpcastStruct(void* p, const TypeInfo& ancestor) const;
};

/// Every type that content can name. Filled at start-up by the layers' Register...Types()
/// functions; read-only afterwards.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();
  TypeInfo& Add(std::string name, std::type_index type, TypeInfo::Kind kind);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  /// A registered type to add hooks to; nullptr when it is not registered.
  TypeInfo* FindMutable(std::type_index type);
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  /// Names of the type's enumerators, for enum fields given as text.
  void AddEnum(std::type_index type, std::string name,
               std::vector<std::pair<std::string, int>> values);
  std::optional<int> EnumValue(std::type_index type, std::string_view name) const;
  std::string EnumTypeName(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
  };
  std::map<std::type_index, EnumInfo> enums_;
};

}  // namespace Engine
