#pragma once
#include "platform/core/DateTime.h"

// The local date and time of the device. Tests set it; the game only reads it.
class Clock final {
 public:
  // The current local moment to the millisecond (the set moment while one is set).
  static DateTime Now();
  // Freezes the clock at a moment until Advance or Release.
  static void Set(const DateTime& moment);
  // Moves a set clock forward (a frozen clock only).
  static void Advance(double seconds);
  // Back to the system clock.
  static void Release();
  // True while a test moment is set.
  static bool IsSet();
};
