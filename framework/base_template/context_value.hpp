#pragma once
#include <any>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

namespace Orvessa::Internal::BaseTemplate {

/// A value of the game context: empty, a 32-bit int, a 32-bit float, a string, a bool, or any
/// other object. It never converts between kinds: an int is not a float, a double is not
/// accepted at all (write `1.5f`), and text is a string only when built from one.
class ContextValue {
 public:
  /// The kinds, in the order of the variant's alternatives.
  enum class Kind { Empty, Int, Float, String, Bool, Object };

  /// An empty value; the others hold exactly the kind they are made from.
  ContextValue() = default;
  ContextValue(int value) : data_(value) {}
  ContextValue(float value) : data_(value) {}
  ContextValue(std::string value) : data_(std::move(value)) {}
  ContextValue(const char* value) : data_(std::string(value)) {}
  ContextValue(bool value) : data_(value) {}
  /// Other numbers would silently change kind: say which one is meant.
  template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, int> && !std::is_same_v<T, float> &&
           !std::is_same_v<T, bool>) ContextValue(T)
  = delete;

  /// Any other object, stored as it is; read back with `TryGetObject<T>` of the same `T`.
  template <class T>
  static ContextValue FromObject(T object) {
    ContextValue v;
    v.data_ = std::any(std::move(object));
    return v;
  }

  Kind GetKind() const { return static_cast<Kind>(data_.index()); }
  bool IsEmpty() const { return GetKind() == Kind::Empty; }
  /// The value if it is exactly of kind `T` (int, float, std::string or bool), else nullptr.
  template <class T>
  const T* TryGet() const {
    return std::get_if<T>(&data_);
  }
  /// The object if the value holds an object of exactly type `T`, else nullptr.
  template <class T>
  const T* TryGetObject() const {
    const std::any* any = std::get_if<std::any>(&data_);
    return any ? std::any_cast<T>(any) : nullptr;
  }
  /// The type of a held object; `typeid(void)` for the other kinds.
  const std::type_info& ObjectType() const;

  /// The text form: decimal in the classic format for numbers ("3", "0.5"), "True"/"False",
  /// the string itself, "" when empty, the type's name for an object.
  std::string ToString() const;

  /// Same kind and same value (floats exactly, NaN equal to NaN); objects never compare equal.
  bool operator==(const ContextValue& other) const;

 private:
  std::variant<std::monostate, int, float, std::string, bool, std::any> data_;
};

/// The kind's name, for messages: "empty", "int", "float", "string", "bool", "object".
const char* KindName(ContextValue::Kind kind);

/// A typed read of the context that found no value of the asked kind.
class ContextTypeError : public std::runtime_error {
 public:
  /// `actual` is absent when the id is not in the context.
  ContextTypeError(const std::string& id, const char* expected, const char* actual);
  const std::string& Id() const { return id_; }

 private:
  std::string id_;
};

}  // namespace Orvessa::Internal::BaseTemplate
