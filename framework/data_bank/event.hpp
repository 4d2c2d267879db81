#pragma once
#include <string>

#include "framework/data_bank/event_provider.hpp"
#include "framework/data_bank/reference_base.hpp"

namespace Orvessa::Internal::DataBank {

/// Base of the event assets: a named notification in the world's event registry of its type,
/// under the asset's own name.
class BaseEvent : public ReferenceBase {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Editor note.
  std::string Description;

 protected:
  BaseEvent() = default;
};

/// An event carrying a `T`; `Event<>` is the one without a value.
template <class T = void>
class Event : public BaseEvent {
 public:
  /// A notification callback; same target object and function is the same callback.
  using Callback = typename EventProvider<T>::Callback;

  /// Subscribes (a callback is held once) / unsubscribes.
  void AddOnInvoked(Callback callback) const {
    EventProvider<T>::RegisterEvent(Name(), std::move(callback));
  }
  void RemoveOnInvoked(const Callback& callback) const {
    EventProvider<T>::UnregisterEvent(Name(), callback);
  }
  /// Notifies with `m_eventValue`. Bindable.
  void Invoke() { EventProvider<T>::Invoke(Name(), m_eventValue); }
  /// Notifies with `value`. Bindable as "InvokeWithValue".
  void Invoke(const T& value) { EventProvider<T>::Invoke(Name(), value); }

  /// The value the argument-less `Invoke` sends (editor).
  T m_eventValue{};

 protected:
  Event() = default;
};

template <>
class Event<void> : public BaseEvent {
 public:
  /// A notification callback; same target object and function is the same callback.
  using Callback = EventProvider<>::Callback;

  void AddOnInvoked(Callback callback) const {
    EventProvider<>::RegisterEvent(Name(), std::move(callback));
  }
  void RemoveOnInvoked(const Callback& callback) const {
    EventProvider<>::UnregisterEvent(Name(), callback);
  }
  /// Notifies the subscribers. Bindable.
  void Invoke() { EventProvider<>::Invoke(Name()); }
};

}  // namespace Orvessa::Internal::DataBank
