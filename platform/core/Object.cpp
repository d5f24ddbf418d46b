#include "platform/core/Object.h"

std::uint64_t Object::NextId() {
  static std::uint64_t next = 1;
  return next++;
}
