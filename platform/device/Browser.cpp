/*
 * Keeps the last address asked for, then either logs it (headless) or hands it to SDL, so the kept
 * address changes even when opening fails.
 */
#include "platform/device/Browser.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace {
std::string& Last() {
  static std::string last;
  return last;
}
}  // namespace

bool Browser::OpenURL(std::string_view url) {
  // The view need not end in a null character, so SDL is given this stored copy.
  Last() = std::string(url);
  if (Application::isHeadless()) {
    Log::Info("open in the browser (headless, not opened): " + Last());
    return true;
  }
  if (SDL_OpenURL(Last().c_str()) != 0) {
    Log::Warning("the system could not open " + Last() + ": " + SDL_GetError());
    return false;
  }
  Log::Info("opened in the browser: " + Last());
  return true;
}

const std::string& Browser::lastURL() { return Last(); }

void Browser::Reset() { Last().clear(); }
