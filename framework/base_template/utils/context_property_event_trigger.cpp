/*
 * Watches one context property and fires events when it is written. Start resolves the property by
 * id and subscribes; from then on each notification goes through CheckPropertyValue, which Start
 * may also call once itself.
 */
#include "framework/base_template/utils/context_property_event_trigger.hpp"

#include "framework/base_template/game_manager_base.hpp"

namespace Orvessa::Internal::BaseTemplate::Utils {

void ContextPropertyEventTrigger::Start() {
  // Parsed before the optional first check below, which compares against this value.
  m_attributeCheck.ParseValue();
  GameManagerBase* manager = GameManagerBase::Instance();
  GameContextBase* context = manager ? manager->Context() : nullptr;
  m_attributeRef = context ? context->GetProperty(m_attributeCheck.Id()) : nullptr;
  if (!m_attributeRef) return;
  // Bound to this component: the call is skipped once it is destroyed.
  m_attributeRef->OnPropertyChanged.Add(this, &ContextPropertyEventTrigger::CheckPropertyValue);
  if (m_initOnAwake) CheckPropertyValue(*m_attributeRef);
}

void ContextPropertyEventTrigger::CheckPropertyValue(GameContextProperty& property) {
  if (!m_alwaysTriggerOnChange &&
      property.Value().ToString() != m_attributeCheck.Value().ToString())
    return;
  if (m_onPropertyChange.HasCalls()) m_onPropertyChange.Invoke();
  // A property of another kind gives no pointer here, so only the event without an argument fires
  // for it.
  if (m_onPropertyChangeInt.HasCalls())
    if (const int* value = property.Value().TryGet<int>()) m_onPropertyChangeInt.Invoke(*value);
}

}  // namespace Orvessa::Internal::BaseTemplate::Utils
