#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/LocalNotifications.h"

// The desktop's reminders. They wait in the settings store, so a reminder
// outlives the game; at each start and once a second while the game runs the
// due ones are shown: as a desktop notification where a notification server
// answers on the session's D-Bus, else as the in-game toast. A reminder
// leaves the store before it is shown, so none is shown twice.
class DesktopNotifications final : public LocalNotifications {
 public:
  // Settings-store key of the waiting reminders: one line each,
  // "due<TAB>r g b a<TAB>title<TAB>text", due as whole seconds of UTC since 0001-01-01.
  static constexpr std::string_view kStoreKey = "localNotifications";
  // Seconds of real time between two looks at the waiting reminders while the game runs.
  static constexpr float kPollSeconds = 1;

  struct Reminder {
    std::int64_t dueUtcSeconds = 0;
    Color accent{1, 1, 1, 1};
    std::string title;
    std::string text;
  };

  void SendNotification(double delaySeconds, std::string_view title, std::string_view text,
                        const Color& accent) override;
  void CancelAll() override;

  // The reminders waiting, in the order they were sent. A stored queue that
  // does not read back is emptied (said once).
  static std::vector<Reminder> Pending();
  // Shows and removes every reminder due by now; returns how many were shown.
  static int DeliverDue();
  // Shows the due reminders now and keeps looking while the game runs.
  static void Start();
  // How the last reminder reached the player: "desktop", "toast" or empty.
  static const std::string& LastRoute();

 private:
  static void Store(const std::vector<Reminder>& reminders);
  static std::optional<std::vector<Reminder>> ParseQueue(std::string_view text);
};
