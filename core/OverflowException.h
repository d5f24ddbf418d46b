#pragma once
#include "core/FormatException.h"

// A table number outside the range of its type. A FormatException too, so a
// caller that guards against bad cells catches both.
class OverflowException : public FormatException {
 public:
  explicit OverflowException(const std::string& message) : FormatException(message) {}
};
