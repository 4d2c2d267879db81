/*
 * Implements the untyped property, where accepted writes, including those of the typed template,
 * pass through Store.
 */
#include "framework/base_template/game_context_property.hpp"

namespace Orvessa::Internal::BaseTemplate {

GameContextProperty::GameContextProperty(std::string id, ContextValue value, bool persistent)
    : m_id(std::move(id)), m_persistent(persistent), m_value(std::move(value)) {}

bool GameContextProperty::SetValue(ContextValue value) {
  Store(std::move(value));
  return true;
}

std::unique_ptr<GameContextProperty> GameContextProperty::Clone() const {
  return std::make_unique<GameContextProperty>(m_id, m_value, m_persistent);
}

void GameContextProperty::Store(ContextValue value) {
  m_value = std::move(value);
  // Raised after the assignment, so listeners that call Value() see the new value.
  OnPropertyChanged.Raise(*this);
}

}  // namespace Orvessa::Internal::BaseTemplate
