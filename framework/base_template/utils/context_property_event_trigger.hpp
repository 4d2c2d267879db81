#pragma once
#include "engine/core/bound_event.hpp"
#include "engine/core/component.hpp"
#include "framework/base_template/game_context_property_base.hpp"

namespace Orvessa::Internal::BaseTemplate::Utils {

/// Fires editor-bound events when one context property takes a given value (compared as
/// text, so an int 3 matches a declared "3" of any kind), or on every write.
class ContextPropertyEventTrigger : public Engine::Behaviour {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Unless `m_alwaysTriggerOnChange`, stops when the texts of the property's value and of the
  /// awaited value differ; then fires `m_onPropertyChange`, and `m_onPropertyChangeInt` with
  /// the value when it is an int.
  void CheckPropertyValue(GameContextProperty& property);
  /// The watched property of the context; null while idle.
  GameContextProperty* AttributeRef() const { return m_attributeRef; }

  /// Also check once right after subscribing (editor).
  bool m_initOnAwake = false;
  /// Fire on every write, not only on a match (editor).
  bool m_alwaysTriggerOnChange = false;
  /// The property to watch (its id) and the value to wait for (its type and text) (editor).
  GameContextPropertyBase m_attributeCheck;
  /// Fired on a match (editor).
  Engine::BoundEvent<> m_onPropertyChange;
  /// Fired on a match with the property's int value (editor).
  Engine::BoundEvent<int> m_onPropertyChangeInt;

 protected:
  /// Parses the awaited value, finds the property in the game manager's context and listens
  /// to it (for as long as this component lives); idle when there is no such property.
  void Start() override;

 private:
  GameContextProperty* m_attributeRef = nullptr;
};

}  // namespace Orvessa::Internal::BaseTemplate::Utils
