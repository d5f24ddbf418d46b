/*
 * Keeps the reminders as lines of text under one settings key and works on the whole queue each
 * time: sending reads it, appends and writes it back, while delivery splits it into due and
 * waiting and writes back the waiting part. Store and ParseQueue must agree on one layout, which
 * is why text is flattened before it enters the queue. Delivery runs once at start and then from a
 * polling component that survives scene loads.
 */
#include "platform/device/DesktopNotifications.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Libnotify.h"
#include "platform/device/ReminderPoll.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Toast.h"

namespace {
std::string g_lastRoute;

// Tabs and line breaks separate the stored fields and lines.
std::string Flat(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

// Keeps empty parts: "a,,b" split by a comma gives three parts, and empty text gives one empty
// part.
std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(by, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

template <typename T>
bool Number(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole field has to be consumed, so "12x" fails instead of reading as 12.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

LocalNotifications& LocalNotifications::Instance() {
  static DesktopNotifications desktop;
  return desktop;
}

void DesktopNotifications::SendNotification(double delaySeconds, std::string_view title, std::string_view text,
                                            const Color& accent) {
  std::vector<Reminder> reminders = Pending();
  // Whole seconds, rounded up: 2.1 becomes 3, and a negative delay becomes 0, which is due at the
  // next delivery.
  const auto delay = static_cast<std::int64_t>(std::ceil(std::max(0.0, delaySeconds)));
  // A tab left in a title would give its line five fields, and ParseQueue would then reject the
  // whole queue.
  reminders.push_back({Clock::UtcNow().TotalSeconds() + delay, accent, Flat(title), Flat(text)});
  Store(reminders);
}

void DesktopNotifications::CancelAll() { Store({}); }

std::vector<DesktopNotifications::Reminder> DesktopNotifications::Pending() {
  const std::string stored = PlayerPrefs::GetString(kStoreKey);
  std::optional<std::vector<Reminder>> parsed = ParseQueue(stored);
  if (parsed) return *parsed;
  // The key contains the stored text, so a queue broken in another way gets a warning of its own.
  Log::WarningOnce("notifications.queue." + stored,
                   "[Notifications] the stored reminders do not read back; they are dropped");
  Store({});
  return {};
}

int DesktopNotifications::DeliverDue() {
  const std::int64_t now = Clock::UtcNow().TotalSeconds();
  std::vector<Reminder> waiting;
  std::vector<Reminder> due;
  // Both lists keep the order of sending, and a reminder due exactly now counts as due.
  for (Reminder& r : Pending()) (r.dueUtcSeconds <= now ? due : waiting).push_back(std::move(r));
  // Leaves early so that a poll with nothing due does not rewrite and save the settings.
  if (due.empty()) return 0;
  // Out of the store first: a game that dies while showing one never shows it again.
  Store(waiting);
  PlayerPrefs::Save();
  for (const Reminder& r : due) {
    if (Libnotify::Show(r.title, r.text)) {
      g_lastRoute = "desktop";
    } else {
      Toast::Show(r.text);
      g_lastRoute = "toast";
    }
    Log::Info("[Notifications] reminder shown (" + g_lastRoute + "): " + r.title);
  }
  return static_cast<int>(due.size());
}

void DesktopNotifications::Start() {
  DeliverDue();
  GameObject* poll = GameObject::Create("ReminderPoll");
  poll->AddComponent<ReminderPoll>();
  // Without this the poll object would be destroyed with its scene at the next scene load.
  DontDestroyOnLoad(poll);
}

const std::string& DesktopNotifications::LastRoute() { return g_lastRoute; }

void DesktopNotifications::Store(const std::vector<Reminder>& reminders) {
  std::string text;
  for (const Reminder& r : reminders) {
    if (!text.empty()) text += '\n';
    text += std::to_string(r.dueUtcSeconds) + '\t' + std::to_string(r.accent.r) + ' ' + std::to_string(r.accent.g) +
            ' ' + std::to_string(r.accent.b) + ' ' + std::to_string(r.accent.a) + '\t' + r.title + '\t' + r.text;
  }
  PlayerPrefs::SetString(kStoreKey, text);
}

std::optional<std::vector<DesktopNotifications::Reminder>> DesktopNotifications::ParseQueue(std::string_view text) {
  std::vector<Reminder> out;
  // Split would return one empty line here, which fails the four-field test, so an empty queue is
  // answered first.
  if (text.empty()) return out;
  for (std::string_view line : Split(text, '\n')) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() != 4) return std::nullopt;
    Reminder r;
    if (!Number(fields[0], r.dueUtcSeconds)) return std::nullopt;
    const std::vector<std::string_view> channels = Split(fields[1], ' ');
    if (channels.size() != 4) return std::nullopt;
    for (int i = 0; i < 4; ++i)
      if (!Number(channels[i], r.accent[i])) return std::nullopt;
    r.title = fields[2];
    r.text = fields[3];
    out.push_back(std::move(r));
  }
  return out;
}
