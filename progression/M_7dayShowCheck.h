#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Activity7dayPanel;

// The daily login grant, made when the component is created on the first
// creation of a calendar day: it counts the reward day, stamps it, clears the
// level's failure and revive counts and pays 10 spirit (uncapped), plus 3
// revive tokens on the very first grant. It must be created after the level
// manager has loaded the saved data: that load stores the scene's forced
// 1 spirit and reads the token count, which the grant then adds to. A grant
// opens the calendar.
class M_7dayShowCheck : public ComponentOf<M_7dayShowCheck> {
 public:
  static constexpr int kDailySpirit = 10;
  static constexpr int kFirstDayRevives = 3;

  // The calendar panel opened when this creation's grant paid.
  Ref<Activity7dayPanel> calendar;

  void Awake() override;
  void DeclareReferences(References& refs) override;

  // The grant itself; true when it paid (false: today's was already made).
  static bool Grant();
};
