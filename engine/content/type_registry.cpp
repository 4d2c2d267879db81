/*
 * Keeps the table of types that content can name, and answers questions that follow base types.
 * Add creates an entry reachable by name and by C++ type; lookups hand out pointers to that same
 * entry. Base() finds the parent through the registry singleton, and IsA, UpcastStruct and the
 * member searches climb through it one level at a time. A base that is not registered ends the
 * climb.
 */
#include "engine/content/type_registry.hpp"

#include "engine/core/assert.hpp"

namespace Engine {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "nothing";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
    case ArgKind::Vec2:
      return "Vector2";
    case ArgKind::Vec3:
      return "Vector3";
    case ArgKind::Quat:
      return "Quaternion";
  }
  return "?";
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, TypeInfo::Kind kind) {
  auto existing = byType_.find(type);
  if (existing != byType_.end()) {
    // Registering twice (tests set up more than once) refreshes the entry.
    TypeInfo& info = *existing->second;
    TK_ASSERT(info.name == name,
              "one C++ type registered under two names: " + info.name + " and " + name);
    // Emptied in place rather than replaced, so pointers to this entry held elsewhere stay valid.
    // The lists start empty again, so adding the same members does not double them.
    info.fields.clear();
    info.methods.clear();
    info.properties.clear();
    info.validators.clear();
    info.needs.clear();
    info.supplies.clear();
    return info;
  }
  TK_ASSERT(byName_.find(name) == byName_.end(),
            "two C++ types registered under one name: " + name);
  auto info = std::make_unique<TypeInfo>(type);
  info->name = name;
  info->kind = kind;
  TypeInfo& ref = *info;
  // byName_ owns the entry and byType_ only points to it; the TypeInfo is on the heap, so moving
  // its unique_ptr below leaves this address valid.
  byType_[type] = &ref;
  byName_[std::move(name)] = std::move(info);
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::AddEnum(std::type_index type, std::string name,
                           std::vector<std::pair<std::string, int>> values) {
  enums_[type] = {std::move(name), std::move(values)};
}

// Gives nullopt both for an unregistered enum and for an unknown name; the match is exact, and the
// first of two equal names wins.
std::optional<int> TypeRegistry::EnumValue(std::type_index type, std::string_view name) const {
  auto it = enums_.find(type);
  if (it == enums_.end()) return std::nullopt;
  for (const auto& [n, v] : it->second.values)
    if (n == name) return v;
  return std::nullopt;
}

std::string TypeRegistry::EnumTypeName(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? std::string("enum") : it->second.name;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  // The map is ordered by name, so the result is sorted by name, whatever the registration order.
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

const TypeInfo* TypeInfo::Base() const {
  // Looked up on each call, so a base may be registered after the types derived from it.
  return baseType ? TypeRegistry::Instance().Find(*baseType) : nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  // Comparing addresses is enough, since each C++ type has a single entry.
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == &other) return true;
  return false;
}

// Applies one toBase step per level, since a base may sit at another address inside the struct.
// From C to A through B, p is converted twice; if this type is already `ancestor`, p comes back
// unchanged.
void* TypeInfo::UpcastStruct(void* p, const TypeInfo& ancestor) const {
  const TypeInfo* t = this;
  while (t && t != &ancestor) {
    if (!t->toBase) return nullptr;
    p = t->toBase(p);
    t = t->Base();
  }
  return t ? p : nullptr;
}

// Searches the nearest type first, so a derived member hides a base member of the same name.
// `owner` is written only on a match.
template <class Item, class Member>
static const Item* FindIn(const TypeInfo* start, std::string_view name, const TypeInfo** owner,
                          Member member) {
  for (const TypeInfo* t = start; t; t = t->Base()) {
    for (const Item& item : t->*member) {
      if (item.name == name) {
        if (owner) *owner = t;
        return &item;
      }
    }
  }
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view n, const TypeInfo** owner) const {
  return FindIn<FieldInfo>(this, n, owner, &TypeInfo::fields);
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n, const TypeInfo** owner) const {
  return FindIn<MethodInfo>(this, n, owner, &TypeInfo::methods);
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view n, const TypeInfo** owner) const {
  return FindIn<PropertyInfo>(this, n, owner, &TypeInfo::properties);
}

}  // namespace Engine
