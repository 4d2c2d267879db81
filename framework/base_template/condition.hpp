#pragma once
#include <string>

#include "engine/core/asset.hpp"

namespace Orvessa::Internal::BaseTemplate {

class GameContextBase;

/// How a condition compares the context's value with its `compareValue`. Any other number
/// makes the condition false.
enum class CompareOperation { LessThan = 0, Equals = 1, MoreThan = 2 };

/// A test on the game context, set on transitions in the editor. False in the base.
class Condition : public Engine::Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Reads the context through its typed getters, so an absent id or a value of another
  /// kind throws ContextTypeError to the caller.
  virtual bool CheckCondition(const GameContextBase& context) const;

  /// The context property the condition reads (editor).
  std::string attributeId;

 protected:
  Condition() = default;
};

/// True when the context bool equals `compareValue`.
class ConditionCompareBoolValue : public Condition {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  bool CheckCondition(const GameContextBase& context) const override;
  bool compareValue = false;
};

/// True when the context int compares to `compareValue` as `operation` says.
class ConditionCompareIntValue : public Condition {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  bool CheckCondition(const GameContextBase& context) const override;
  int compareValue = 0;
  CompareOperation operation = CompareOperation::LessThan;
};

/// True when the context float compares to `compareValue` as `operation` says, in the total
/// order that puts NaN below every number and equal to itself; Equals is exact.
class ConditionCompareFloatValue : public Condition {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  bool CheckCondition(const GameContextBase& context) const override;
  float compareValue = 0;
  CompareOperation operation = CompareOperation::LessThan;
};

/// -1, 0 or 1: `a` against `b` with NaN below every number and equal to NaN (-0 equals 0).
int CompareFloatsTotal(float a, float b);

}  // namespace Orvessa::Internal::BaseTemplate
