/*
 * Binds to libnotify at run time and shows one notification per call. The first call loads the
 * library, looks up its functions and starts it; the result is kept for the rest of the run, so a
 * failed load is not tried again. Failures come back as false, which lets the caller show the text
 * another way.
 */
#include "platform/device/Libnotify.h"

#include <dlfcn.h>

#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace {
// The few glib shapes the calls below need, declared here so that the game
// builds without the library's headers.
struct GError {
  // Field order and types must match glib's own struct, because the library fills it in and
  // message is read through this layout.
  std::uint32_t domain;
  int code;
  char* message;
};
using InitFn = int (*)(const char*);
using NewFn = void* (*)(const char*, const char*, const char*);
using ShowFn = int (*)(void*, GError**);
using UnrefFn = void (*)(void*);
using ErrorFreeFn = void (*)(GError*);

struct Library {
  InitFn init = nullptr;
  NewFn create = nullptr;
  ShowFn show = nullptr;
  UnrefFn unref = nullptr;
  ErrorFreeFn errorFree = nullptr;
  bool ready = false;
};

Library Load() {
  Library lib;
  // The handle is not closed, since the function pointers taken from it stay in use.
  void* handle = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    Log::WarningOnce("libnotify.missing", "[Notifications] libnotify not found; reminders show in the game");
    return lib;
  }
  lib.init = reinterpret_cast<InitFn>(dlsym(handle, "notify_init"));
  lib.create = reinterpret_cast<NewFn>(dlsym(handle, "notify_notification_new"));
  lib.show = reinterpret_cast<ShowFn>(dlsym(handle, "notify_notification_show"));
  lib.unref = reinterpret_cast<UnrefFn>(dlsym(handle, "g_object_unref"));
  lib.errorFree = reinterpret_cast<ErrorFreeFn>(dlsym(handle, "g_error_free"));
  // The null tests come first, so init is called only when all five functions were found.
  if (!lib.init || !lib.create || !lib.show || !lib.unref || !lib.errorFree || !lib.init("Torvel")) {
    Log::WarningOnce("libnotify.init", "[Notifications] libnotify did not start; reminders show in the game");
    return lib;
  }
  lib.ready = true;
  return lib;
}
}  // namespace

bool Libnotify::Show(std::string_view title, std::string_view text) {
  static const Library lib = Load();
  if (!lib.ready) return false;
  const std::string summary(title);
  const std::string body(text);
  void* note = lib.create(summary.c_str(), body.c_str(), nullptr);
  if (!note) return false;
  GError* error = nullptr;
  const bool shown = lib.show(note, &error) != 0;
  lib.unref(note);
  if (!shown) {
    // Copies the message, as the error that owns it is freed below.
    const std::string why = error && error->message ? error->message : "no reason given";
    Log::WarningOnce("libnotify.show", "[Notifications] no notification server took a reminder (" + why +
                                           "); reminders show in the game");
  }
  if (error) lib.errorFree(error);
  return shown;
}
