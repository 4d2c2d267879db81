#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/field_codec.hpp"
#include "engine/content/load_context.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/world.hpp"
#include "support/fake_load_context.hpp"

namespace TestSupport {

/// Reads `json`'s fields into `object` through the registry entry of its most derived type.
/// Returns whether the read reported no error.
inline bool ReadFields(Engine::Object& object, const std::string& json, Engine::LoadContext& ctx) {
  const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(typeid(object));
  EXPECT_NE(type, nullptr) << "unregistered type " << typeid(object).name();
  if (!type) return false;
  size_t before = ctx.Report().Errors().size();
  Engine::detail::ReadStructFields(*type, type->Cast(&object), Engine::Json::parse(json), ctx);
  return ctx.Report().Errors().size() == before;
}

/// Makes a registered asset by type name, stores it under `path` (named after it, as the
/// loader names assets after their file), reads its fields and enables it.
inline Engine::Asset* LoadAsset(Engine::World& world, const std::string& typeName,
                                const std::string& path, const std::string& name,
                                const std::string& json, Engine::LoadContext& ctx) {
  const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(typeName);
  EXPECT_TRUE(type && type->makeAsset) << typeName << " is not a creatable asset";
  if (!type || !type->makeAsset) return nullptr;
  std::unique_ptr<Engine::Asset> made = type->makeAsset();
  made->SetName(name);
  Engine::Asset& asset = world.Assets().Add(std::move(made), path);
  ReadFields(asset, json, ctx);
  asset.OnEnable();
  return &asset;
}

/// Adds a registered component by type name to `object` and reads its fields. Call inside a
/// creation batch to read before it wakes, as loading does.
inline Engine::Component* LoadComponent(Engine::GameObject& object, const std::string& typeName,
                                        const std::string& json, Engine::LoadContext& ctx) {
  const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(typeName);
  EXPECT_TRUE(type && type->makeComponent) << typeName << " is not a creatable component";
  if (!type || !type->makeComponent) return nullptr;
  Engine::Component& component = object.AddComponentInstance(type->makeComponent());
  ReadFields(component, json, ctx);
  return &component;
}

}  // namespace TestSupport
