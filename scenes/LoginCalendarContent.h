#pragma once

class Activity7dayPanel;
class Transform;

// The login calendar panel "7day" (hidden) under parent: a dimmed screen with
// a card of seven day cells, days 1 to 4 above, 5 and 6 below beside the wide
// seventh, which sits in the panel's "C" over its "button" picture: the
// jackpot backdrop the repeating reward greys out once taken that day. Each
// cell shows the day, the spirit and revive tokens it pays with their icons,
// a gold frame for today, a dimmed face for the days to come and a tick on
// the days received.
class LoginCalendarContent final {
 public:
  static constexpr const char* kPanel = "7day";
  static constexpr const char* kOkButton = "OkButton";
  // Atlas name of the jackpot backdrop the panel generates.
  static constexpr const char* kJackpotSprite = "calendar_jackpot";
  // The cells' size in canvas units (the seventh is two wide).
  static constexpr float kCellWidth = 142;
  static constexpr float kCellHeight = 200;

  static Activity7dayPanel* Build(Transform* parent);
};
