#pragma once
#include <cstdint>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"

// The spirit refill timer of the game scene: below SpiritMax it grants one
// point per RespiritTime seconds of real time, counted from the moment stored
// under "LastSpiritAddTime" (so time spent with the game closed counts), and
// shows the time to the next point in the UI's refill-time label.
class TiliUpdate : public ComponentOf<TiliUpdate> {
 public:
  // The moment the next point is counted from.
  DateTime _timeLastAdd;

  void Awake() override;
  void Update() override;

  // The countdown label for the seconds left to the next point: "MM:SS", "00:00" once due.
  static std::string Countdown(std::int64_t remaining);

 private:
  // The stored moment into _timeLastAdd; "null", an unreadable text or a
  // moment after now restart the count at now and store it.
  void ReadLastAdd(const DateTime& now);
  static void ShowRemain(const std::string& text);
};
