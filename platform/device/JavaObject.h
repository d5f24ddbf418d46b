#pragma once
#include <string_view>
#include <vector>

// An object on the Java side of an Android build, reached through the Java
// bridge. Desktop builds have no Java side, so nothing implements it there and
// holders keep it empty.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  // Calls a Java method that takes integers and returns nothing.
  virtual void Call(std::string_view method, const std::vector<int>& args) = 0;
};
