#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/signal.hpp"
#include "framework/base_template/context_value.hpp"
#include "framework/base_template/game_context_properties_collection.hpp"
#include "framework/base_template/game_context_property.hpp"

namespace Orvessa::Internal::BaseTemplate {

/// What a typed read gives: the value for int, float, bool and object types; for strings an
/// optional, which is none for an absent id or an empty value.
template <class T>
struct ContextRead {
  using Type = T;
};
template <>
struct ContextRead<std::string> {
  using Type = std::optional<std::string>;
};

/// The game's shared bag of named, typed values. Built by the game manager from the state
/// manager's property collections; usable after `Initialize` (earlier use throws
/// std::logic_error). Notifications are synchronous, inside the write that causes them: the
/// property's `OnPropertyChanged` listeners first, then `OnContextChanged`; a listener may
/// write again, and such nested writes notify before the outer write returns.
class GameContextBase {
 public:
  /// The property collections a context is built from, in order.
  using Collections = std::vector<GameContextPropertiesCollection*>;

  GameContextBase() = default;
  virtual ~GameContextBase() = default;
  GameContextBase(const GameContextBase&) = delete;
  GameContextBase& operator=(const GameContextBase&) = delete;

  /// Empties the context, raises `OnContextChanged`, then for every collection (in order; an
  /// absent one is skipped) and every declaration (in order) parses it and adds it. The first
  /// declaration of an id wins; later ones are skipped.
  virtual void Initialize(const Collections& collections);
  /// Writes every declaration's default again, in order (each write notifies); adds nothing.
  virtual void Reset(const Collections& collections);
  bool IsInitialized() const { return m_properties.has_value(); }

  /// Adds a property the caller keeps alive for the context's life (a declaration of a
  /// collection asset). False, and nothing changes, when the id is present; else raises
  /// `OnContextChanged`.
  bool AddProperty(GameContextProperty& property);
  /// Adds a property the context owns from now on; the same rules.
  bool AddProperty(std::unique_ptr<GameContextProperty> property);
  /// The property, or nullptr for an absent id.
  GameContextProperty* GetProperty(const std::string& id) const;

  /// Writes through the property's `SetValue`. False, with no notification, for an absent id or
  /// a refused value; else raises `OnContextChanged` and returns true.
  virtual bool SetValue(const std::string& id, ContextValue value);
  /// The stored value; empty for an absent id.
  virtual ContextValue GetValue(const std::string& id) const;
  /// The value taken as `T` without any change of kind. Throws ContextTypeError for an absent
  /// id or another kind; for strings an absent id or an empty value gives none instead.
  template <class T>
  typename ContextRead<T>::Type GetValue(const std::string& id) const;

  int GetInt(const std::string& id) const { return GetValue<int>(id); }
  float GetFloat(const std::string& id) const { return GetValue<float>(id); }
  std::optional<std::string> GetString(const std::string& id) const {
    return GetValue<std::string>(id);
  }
  bool GetBool(const std::string& id) const { return GetValue<bool>(id); }
  /// Writes `GetInt(id) + n` (wrapping like 32-bit hardware); throws as `GetInt` does.
  void AddToInt(const std::string& id, int n);
  /// Writes `GetFloat(id) + x`; throws as `GetFloat` does.
  void AddToFloat(const std::string& id, float x);

  /// Raised after every added property and every accepted write.
  Engine::Signal<GameContextBase&> OnContextChanged;

 private:
  /// The property for `id` or nullptr; throws std::logic_error before `Initialize`.
  GameContextProperty* Find(const std::string& id) const;

  std::optional<std::unordered_map<std::string, GameContextProperty*>> m_properties;
  std::vector<std::unique_ptr<GameContextProperty>> owned_;
};

template <class T>
typename ContextRead<T>::Type GameContextBase::GetValue(const std::string& id) const {
  constexpr bool kBasic = std::is_same_v<T, int> || std::is_same_v<T, float> ||
                          std::is_same_v<T, bool> || std::is_same_v<T, std::string>;
  constexpr const char* kExpected = std::is_same_v<T, int>           ? "int"
                                    : std::is_same_v<T, float>       ? "float"
                                    : std::is_same_v<T, bool>        ? "bool"
                                    : std::is_same_v<T, std::string> ? "string"
                                                                     : "object";
  const GameContextProperty* property = Find(id);
  if constexpr (std::is_same_v<T, std::string>) {
    if (!property || property->Value().IsEmpty()) return std::nullopt;
  }
  if (!property) throw ContextTypeError(id, kExpected, nullptr);
  const ContextValue& value = property->Value();
  const T* typed = nullptr;
  if constexpr (kBasic)
    typed = value.TryGet<T>();
  else
    typed = value.TryGetObject<T>();
  if (!typed) throw ContextTypeError(id, kExpected, KindName(value.GetKind()));
  return *typed;
}

}  // namespace Orvessa::Internal::BaseTemplate
