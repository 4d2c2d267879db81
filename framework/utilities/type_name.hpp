#pragma once
#include <string>
#include <typeinfo>

namespace Orvessa::Internal::Utilities {

/// The namespace-qualified name of a C++ type ("Orvessa::Internal::Utilities::Foo", "LevelFrame").
std::string QualifiedTypeName(const std::type_info& type);

template <class T>
std::string QualifiedTypeName() {
  return QualifiedTypeName(typeid(T));
}

}  // namespace Orvessa::Internal::Utilities
