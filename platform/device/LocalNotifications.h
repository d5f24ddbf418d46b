#pragma once
#include <string_view>

#include "platform/render/Color.h"

// The reminders the application leaves with the device: each is shown once
// its delay has passed, whether or not the game is still running. A phone
// build implements this over the system's notification service; the desktop
// one is DesktopNotifications.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Shows title and text after delaySeconds of real time, tinted accent.
  virtual void SendNotification(double delaySeconds, std::string_view title, std::string_view text,
                                const Color& accent) = 0;
  // Drops every reminder of the application not yet shown.
  virtual void CancelAll() = 0;

  // The service of this build.
  static LocalNotifications& Instance();
};
