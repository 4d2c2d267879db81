/*
 * Turns the text a property was declared with into a typed value, and copies declarations. A copy
 * takes its value from the text and the kind, so a value set later on the source is not carried
 * over.
 */
#include "framework/base_template/game_context_property_base.hpp"

#include "framework/utilities/number_text.hpp"

namespace Orvessa::Internal::BaseTemplate {

void GameContextPropertyBase::ParseValue() {
  switch (m_type) {
    case ValueType::Int:
      SetValue(Utilities::ParseInt(m_parsedValue).value_or(0));
      return;
    case ValueType::Float:
      SetValue(Utilities::ParseFloat(m_parsedValue).value_or(0.0f));
      return;
    case ValueType::String:
      SetValue(m_parsedValue);
      return;
    case ValueType::Bool:
      SetValue(Utilities::ParseBool(m_parsedValue).value_or(false));
      return;
  }
}

std::unique_ptr<GameContextProperty> GameContextPropertyBase::Clone() const {
  auto clone = std::make_unique<GameContextPropertyBase>();
  clone->m_id = m_id;
  clone->m_persistent = m_persistent;
  clone->m_type = m_type;
  clone->m_parsedValue = m_parsedValue;
  // Must come after the kind and the text are copied, since the parse reads both.
  clone->ParseValue();
  return clone;
}

}  // namespace Orvessa::Internal::BaseTemplate
