/*
 * Reads TORVEL_REQUIRE_GL, where unset, empty and "0" all mean not required.
 */
#include "support/OffscreenGl.h"

#include <cstdlib>
#include <string_view>

bool OffscreenGlRequired() {
  const char* value = std::getenv("TORVEL_REQUIRE_GL");
  return value && *value && std::string_view(value) != "0";
}
