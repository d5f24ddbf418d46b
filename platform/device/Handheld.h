#pragma once

// The platform's default vibration.
class Handheld final {
 public:
  // Logs "vibrate" and, outside headless runs, rumbles the first haptic device
  // when there is one. True when a device rumbled; never fails without one.
  static bool Vibrate();
  // Length of one default vibration.
  static constexpr unsigned kVibrateMilliseconds = 400;
};
