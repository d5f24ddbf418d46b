#pragma once
#include <string>
#include <string_view>

// The system's web browser. A headless run opens nothing: it only logs the
// address, so tests and batch runs never start a browser.
class Browser final {
 public:
  // Opens url in the system browser; false (logged) when the system refused it.
  static bool OpenURL(std::string_view url);
  // The last address asked for, opened or not (empty before the first).
  static const std::string& lastURL();
  // Forgets the last address (tests).
  static void Reset();
};
