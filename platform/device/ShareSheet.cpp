/*
 * Puts a text on the system clipboard through SDL and confirms it with a toast, keeping a copy
 * that can be read back.
 */
#include "platform/device/ShareSheet.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/ui/Toast.h"

namespace {
std::string& Last() {
  static std::string last;
  return last;
}
}  // namespace

bool ShareSheet::Share(std::string_view text, std::string_view toast) {
  Last() = std::string(text);
  // With no video subsystem the clipboard call is skipped and the share still succeeds.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(Last().c_str()) != 0) {
    Log::Warning(std::string("the clipboard refused the shared text: ") + SDL_GetError());
    return false;
  }
  Log::Info("shared to the clipboard: " + Last());
  Toast::Show(toast);
  return true;
}

const std::string& ShareSheet::lastShared() { return Last(); }

void ShareSheet::Reset() { Last().clear(); }
