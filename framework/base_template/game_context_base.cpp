/*
 * Keeps the context as a map from id to property pointer, filled from declared collections or by
 * AddProperty. Reads and writes go through Find, which rejects use before Initialize, and
 * successful changes raise OnContextChanged.
 */
#include "framework/base_template/game_context_base.hpp"

#include <cstdint>
#include <stdexcept>

namespace Orvessa::Internal::BaseTemplate {

void GameContextBase::Initialize(const Collections& collections) {
  m_properties.emplace();
  // The map already exists here, so a listener may query the context, but it finds no properties
  // yet.
  OnContextChanged.Raise(*this);
  for (GameContextPropertiesCollection* collection : collections) {
    if (!collection) continue;
    for (const auto& declared : collection->m_Properties) {
      if (!declared) continue;
      declared->ParseValue();
      AddProperty(*declared);
    }
  }
}

void GameContextBase::Reset(const Collections& collections) {
  for (GameContextPropertiesCollection* collection : collections) {
    if (!collection) continue;
    for (const auto& declared : collection->m_Properties) {
      if (!declared) continue;
      declared->ParseValue();
      SetValue(declared->Id(), declared->Value());
    }
  }
}

bool GameContextBase::AddProperty(GameContextProperty& property) {
  // The result is unused; the call is for its throw, since the next line dereferences the
  // optional.
  Find(property.Id());  // checks Initialize
  if (!m_properties->emplace(property.Id(), &property).second) return false;
  OnContextChanged.Raise(*this);
  return true;
}

bool GameContextBase::AddProperty(std::unique_ptr<GameContextProperty> property) {
  // Testing for a duplicate before taking ownership means a refused property is destroyed and not
  // kept in `owned_`.
  if (!property || Find(property->Id())) return false;
  // Taken before the move, which leaves `property` null; the object itself stays at the same
  // address.
  GameContextProperty& added = *property;
  owned_.push_back(std::move(property));
  return AddProperty(added);
}

GameContextProperty* GameContextBase::GetProperty(const std::string& id) const {
  return Find(id);
}

bool GameContextBase::SetValue(const std::string& id, ContextValue value) {
  GameContextProperty* property = Find(id);
  if (!property || !property->SetValue(std::move(value))) return false;
  OnContextChanged.Raise(*this);
  return true;
}

ContextValue GameContextBase::GetValue(const std::string& id) const {
  const GameContextProperty* property = Find(id);
  return property ? property->Value() : ContextValue();
}

void GameContextBase::AddToInt(const std::string& id, int n) {
  // Two's-complement wrap instead of signed overflow.
  auto sum = static_cast<uint32_t>(GetInt(id)) + static_cast<uint32_t>(n);
  // Adding 1 to 2147483647 stores -2147483648.
  SetValue(id, static_cast<int>(sum));
}

void GameContextBase::AddToFloat(const std::string& id, float x) {
  SetValue(id, GetFloat(id) + x);
}

GameContextProperty* GameContextBase::Find(const std::string& id) const {
  if (!m_properties)
    throw std::logic_error("the game context is used before Initialize (id \"" + id + "\")");
  auto it = m_properties->find(id);
  return it == m_properties->end() ? nullptr : it->second;
}

}  // namespace Orvessa::Internal::BaseTemplate
