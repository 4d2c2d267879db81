/*
 * Implements the operations of ContextValue that depend on its kind: text form, equality and
 * naming, each by switching on the variant's active alternative. ContextTypeError turns those kind
 * names into the message of a failed typed read.
 */
#include "framework/base_template/context_value.hpp"

#include <cmath>

#include "framework/utilities/number_text.hpp"
#include "framework/utilities/type_name.hpp"

namespace Orvessa::Internal::BaseTemplate {

const std::type_info& ContextValue::ObjectType() const {
  const std::any* any = std::get_if<std::any>(&data_);
  return any ? any->type() : typeid(void);
}

std::string ContextValue::ToString() const {
  switch (GetKind()) {
    case Kind::Empty:
      return {};
    case Kind::Int:
      return std::to_string(std::get<int>(data_));
    case Kind::Float:
      return Utilities::FormatFloat(std::get<float>(data_));
    case Kind::String:
      return std::get<std::string>(data_);
    case Kind::Bool:
      return Utilities::FormatBool(std::get<bool>(data_));
    case Kind::Object:
      return Utilities::QualifiedTypeName(ObjectType());
  }
  return {};
}

bool ContextValue::operator==(const ContextValue& other) const {
  // Ruling out different kinds first means each std::get below finds its alternative on both
  // sides. It also makes int 1 and float 1 unequal.
  if (GetKind() != other.GetKind()) return false;
  switch (GetKind()) {
    case Kind::Empty:
      return true;
    case Kind::Float: {
      float a = std::get<float>(data_), b = std::get<float>(other.data_);
      // The extra test is needed because NaN == NaN is false in C++.
      return a == b || (std::isnan(a) && std::isnan(b));
    }
    case Kind::Int:
      return std::get<int>(data_) == std::get<int>(other.data_);
    case Kind::String:
      return std::get<std::string>(data_) == std::get<std::string>(other.data_);
    case Kind::Bool:
      return std::get<bool>(data_) == std::get<bool>(other.data_);
    case Kind::Object:
      // std::any offers no comparison of its contents, so even a value compared with itself gives
      // false here.
      return false;
  }
  return false;
}

const char* KindName(ContextValue::Kind kind) {
  switch (kind) {
    case ContextValue::Kind::Empty:
      return "empty";
    case ContextValue::Kind::Int:
      return "int";
    case ContextValue::Kind::Float:
      return "float";
    case ContextValue::Kind::String:
      return "string";
    case ContextValue::Kind::Bool:
      return "bool";
    case ContextValue::Kind::Object:
      return "object";
  }
  return "?";
}

// A null `actual` selects the "is not in the context" wording. Otherwise a float under "speed"
// read as int gives: context property "speed" holds float, read as int.
ContextTypeError::ContextTypeError(const std::string& id, const char* expected, const char* actual)
    : std::runtime_error(
          actual ? "context property \"" + id + "\" holds " + actual + ", read as " + expected
                 : "context property \"" + id + "\" is not in the context, read as " + expected),
      id_(id) {}

}  // namespace Orvessa::Internal::BaseTemplate
