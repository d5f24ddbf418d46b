#pragma once
#include <string>
#include <string_view>

// Sharing a text with other apps. A phone opens its share sheet; the desktop
// has none, so the text goes to the clipboard and a toast tells the player
// where it went. Without a video subsystem (headless) the clipboard is the
// game's own: lastShared() keeps what was shared.
class ShareSheet final {
 public:
  // Shares text and shows toast; false (logged) when the clipboard refused it.
  static bool Share(std::string_view text, std::string_view toast);
  // The last text shared (empty before the first).
  static const std::string& lastShared();
  // Forgets the last text (tests).
  static void Reset();
};
