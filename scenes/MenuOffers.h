#pragma once

class Transform;

// What the main menu offers besides play, under the menu layer: the daily
// login grant with its calendar, the calendar button that opens it again,
// and the revive offer (a video for revive tokens) with its video badge. One
// holder carries the rules in the order they must run when the scene is
// created: the reward table, the daily grant (which may open the calendar),
// then the revive offer's check, which an open calendar keeps away.
class MenuOffers final {
 public:
  static constexpr const char* kHolder = "MenuOffers";
  static constexpr const char* kCalendarButton = "CalendarButton";

  // Builds them under the menu layer; the level manager must have loaded the saved data.
  static void Build(Transform* layer);
};
