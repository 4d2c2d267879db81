#pragma once
#include <memory>
#include <string>

#include "framework/base_template/game_context_property.hpp"

namespace Orvessa::Internal::BaseTemplate {

/// A property as a designer declares it in a property collection: an id, a kind and the
/// default written as text.
class GameContextPropertyBase : public GameContextProperty {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The declared kind. Other numbers may come from content: such a property parses to nothing.
  enum class ValueType { Int = 0, Float = 1, String = 2, Bool = 3 };

  GameContextPropertyBase() = default;

  const std::string& StringValue() const { return m_parsedValue; }
  ValueType Type() const { return m_type; }

  /// Turns `m_parsedValue` into a value of `m_type` and stores it through `SetValue` (so
  /// `OnPropertyChanged` is raised). Numbers read in the classic format: Int allows white space
  /// around, a sign and digits; Float also a decimal point and an exponent; Bool is "True" or
  /// "False" in any case with white space around. Unreadable text gives 0, 0 or false;
  /// String keeps the text as it is; an unknown kind stores nothing.
  void ParseValue();
  /// A new declaration with the same id, flag, kind and text, parsed; `ReadonlyId` is not copied.
  std::unique_ptr<GameContextProperty> Clone() const override;

  /// Editor hint only: the id cannot be edited.
  bool ReadonlyId = false;
  /// The default value as typed in the editor.
  std::string m_parsedValue;
  /// The declared kind.
  ValueType m_type = ValueType::Int;
};

}  // namespace Orvessa::Internal::BaseTemplate
