#pragma once
#include <string_view>

// The desktop's notification library, loaded when first needed so that the
// game runs on a desktop without it.
class Libnotify final {
 public:
  // Shows a notification through the session's notification server; false
  // when the library is missing or no server takes it (the reason logged once).
  static bool Show(std::string_view title, std::string_view text);
};
