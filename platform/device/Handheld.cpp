#include "platform/device/Handheld.h"

#include <SDL.h>

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace {
// The device stays open between calls: closing it would cut the rumble short.
// It is looked up again when SDL shut the haptic subsystem down meanwhile.
struct HapticState {
  bool initFailed = false;
  SDL_Haptic* device = nullptr;
  int index = -1;
};

HapticState& State() {
  static HapticState state;
  return state;
}

SDL_Haptic* OpenDevice() {
  HapticState& s = State();
  if (s.initFailed) return nullptr;
  if (!SDL_WasInit(SDL_INIT_HAPTIC)) {
    s.device = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      s.initFailed = true;
      Log::Warning(std::string("haptics unavailable: ") + SDL_GetError());
      return nullptr;
    }
  }
  if (s.device && SDL_HapticOpened(s.index)) return s.device;
  s.device = nullptr;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      s.device = h;
      s.index = i;
      return h;
    }
    SDL_HapticClose(h);
  }
  return nullptr;
}
}  // namespace

bool Handheld::Vibrate() {
  Log::Info("vibrate");
  if (Application::isHeadless()) return false;
  SDL_Haptic* h = OpenDevice();
  return h && SDL_HapticRumblePlay(h, 0.75f, kVibrateMilliseconds) == 0;
}
