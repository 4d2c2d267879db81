#pragma once
#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "framework/base_template/context_value.hpp"

namespace Orvessa::Internal::BaseTemplate {

/// One named value of the game context. A property is an identity: the context holds the
/// declared objects themselves, so listeners attached through the context stay on them.
class GameContextProperty {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// An empty property; the other form sets id, value and flag.
  GameContextProperty() = default;
  GameContextProperty(std::string id, ContextValue value, bool persistent);
  virtual ~GameContextProperty() = default;
  GameContextProperty(const GameContextProperty&) = delete;
  GameContextProperty& operator=(const GameContextProperty&) = delete;

  const std::string& Id() const { return m_id; }
  const ContextValue& Value() const { return m_value; }
  /// Declared flag, copied by `Clone`; nothing saves a context property.
  bool Persistent() const { return m_persistent; }

  /// Stores `value` whatever its kind and raises `OnPropertyChanged`, also when the value is
  /// the same as before; true when accepted (always, here).
  virtual bool SetValue(ContextValue value);
  /// A new property with the same id, value and flag, and no listeners.
  virtual std::unique_ptr<GameContextProperty> Clone() const;

  /// Raised after every accepted write of this property, before the context's notification.
  Engine::Signal<GameContextProperty&> OnPropertyChanged;

  /// The id, unique in a context (editor).
  std::string m_id;
  /// Declared persistent flag (editor).
  bool m_persistent = false;

 protected:
  /// Stores and notifies; the accepted path of every `SetValue`.
  void Store(ContextValue value);

  ContextValue m_value;
};

/// A property that only accepts values of kind `T` (int, float, std::string, bool, or any
/// other object type, compared exactly).
template <class T>
class GenericGameContextProperty : public GameContextProperty {
 public:
  GenericGameContextProperty() = default;
  GenericGameContextProperty(std::string id, ContextValue value, bool persistent)
      : GameContextProperty(std::move(id), std::move(value), persistent) {}

  /// Stores and notifies when `value` is of kind `T` (an empty value is not); else false and
  /// nothing changes.
  bool SetValue(ContextValue value) override {
    if (!Holds(value)) return false;
    Store(std::move(value));
    return true;
  }
  std::unique_ptr<GameContextProperty> Clone() const override {
    return std::make_unique<GenericGameContextProperty>(m_id, m_value, m_persistent);
  }

 private:
  static bool Holds(const ContextValue& value) {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, bool>)
      return value.TryGet<T>() != nullptr;
    else
      return value.TryGetObject<T>() != nullptr;
  }
};

}  // namespace Orvessa::Internal::BaseTemplate
