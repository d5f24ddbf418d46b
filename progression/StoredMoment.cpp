/*
 * Turns moments into preference text and back, and tests how long ago a stored one was. Read and
 * WithinTheHour treat missing and unreadable text alike, as no moment.
 */
#include "progression/StoredMoment.h"

#include "platform/store/PlayerPrefs.h"
#include "services/Debug.h"

std::string StoredMoment::Format(const DateTime& moment) { return moment.Format(kPattern); }

std::optional<DateTime> StoredMoment::Parse(std::string_view text) {
  if (auto moment = DateTime::Parse(text, kPattern)) return moment;
  return DateTime::Parse(text, kSpiritPattern);
}

std::optional<DateTime> StoredMoment::Read(std::string_view key) {
  const std::string text = PlayerPrefs::GetString(key);
  if (text.empty()) return std::nullopt;
  auto moment = Parse(text);
  if (!moment)
    Debug::LogWarningOnce("StoredMoment:" + std::string(key) + ":" + text,
                          "StoredMoment: stored \"" + std::string(key) + "\" holds \"" + text + "\", not a moment (" +
                              std::string(kPattern) + "); it counts as never set");
  return moment;
}

// Does not save the preferences itself, unlike NotificationHandler::StoreNow.
void StoredMoment::Write(std::string_view key, const DateTime& moment) { PlayerPrefs::SetString(key, Format(moment)); }

bool StoredMoment::WithinTheHour(std::string_view key, const DateTime& now) {
  const std::optional<DateTime> moment = Read(key);
  // 3599 seconds give about 0.9997 and pass, 3600 give 1.0 and fail; a future moment gives a
  // negative number and passes.
  return moment && now.ElapsedSeconds(*moment) / 3600.0 < 1.0;
}
