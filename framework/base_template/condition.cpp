/*
 * Evaluates transition conditions by reading one context property with the getter of the expected
 * kind and comparing it with the configured value. The int and float versions first reduce the
 * comparison to -1, 0 or 1, which Holds then tests against the operation.
 */
#include "framework/base_template/condition.hpp"

#include <cmath>

#include "framework/base_template/game_context_base.hpp"

namespace Orvessa::Internal::BaseTemplate {

namespace {
bool Holds(int comparison, CompareOperation operation) {
  switch (operation) {
    case CompareOperation::LessThan:
      return comparison < 0;
    case CompareOperation::Equals:
      return comparison == 0;
    case CompareOperation::MoreThan:
      return comparison > 0;
  }
  return false;
}
}  // namespace

bool Condition::CheckCondition(const GameContextBase&) const {
  return false;
}

bool ConditionCompareBoolValue::CheckCondition(const GameContextBase& context) const {
  return context.GetBool(attributeId) == compareValue;
}

bool ConditionCompareIntValue::CheckCondition(const GameContextBase& context) const {
  int value = context.GetInt(attributeId);
  // Compares instead of subtracting, which could overflow for operands far apart.
  return Holds(value < compareValue ? -1 : (value > compareValue ? 1 : 0), operation);
}

bool ConditionCompareFloatValue::CheckCondition(const GameContextBase& context) const {
  return Holds(CompareFloatsTotal(context.GetFloat(attributeId), compareValue), operation);
}

int CompareFloatsTotal(float a, float b) {
  bool aNan = std::isnan(a), bNan = std::isnan(b);
  // Needed because NaN makes both < and > false, which would otherwise count as equal to any
  // number.
  if (aNan || bNan) return aNan == bNan ? 0 : (aNan ? -1 : 1);
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace Orvessa::Internal::BaseTemplate
