#pragma once
#include <stdexcept>
#include <string>

// A table cell that should hold a number does not. Thrown by the typed CSV
// lookups; callers treat it as a data error of the table.
class FormatException : public std::runtime_error {
 public:
  explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};
