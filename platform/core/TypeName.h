#pragma once
#include <string>
#include <typeinfo>

// Unqualified class name of a type ("tarnutil::Foo" -> "Foo"): object
// templates of managers are registered under that name, so it must not carry
// namespaces; reports name components by it.
std::string TypeName(const std::type_info& type);

// Unqualified class name of T.
template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}
