#pragma once
#include "platform/core/DateTime.h"

// The local date and time of the device and its distance from UTC. Tests set
// both; the game only reads them.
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
  // Seconds local time is ahead of UTC now (the set offset while one is set,
  // else the system's, which follows daylight-saving changes).
  static int UtcOffsetSeconds();
  // Fixes the offset until ReleaseUtcOffset.
  static void SetUtcOffset(int seconds);
  static void ReleaseUtcOffset();
  // The current moment as UTC: Now less the offset.
  static DateTime UtcNow();
};
