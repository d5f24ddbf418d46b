#pragma once
#include "platform/core/GameObject.h"

// One day cell of the login calendar. Its parent object is named with its
// day number ("1" to "7"); init paints it from the reward table and the
// count of reward days so far: the day's spirit and revive amounts with their
// icons (a kind the day does not pay is left out), the day caption, and the
// received, today and coming looks. After the first week cell 7 shows the
// repeating reward (the table's eighth row) under the "7day/C/button" tint.
class Acitivity7DayInit : public ComponentOf<Acitivity7DayInit> {
 public:
  // Children of the cell.
  static constexpr const char* kCount = "count";
  static constexpr const char* kTextHasGet = "Text_has_get";
  static constexpr const char* kHasNotGet = "HasNotGet";
  static constexpr const char* kTextHasNotGet = "HasNotGet/Text_has_not_get";
  static constexpr const char* kMengban = "mengban";
  static constexpr const char* kPicHasGot = "picHasGot";
  static constexpr const char* kNice = "nice";
  // The revive line's icon, and the spirit line (icon and amount), beside "count".
  static constexpr const char* kReviveIcon = "reviveIcon";
  static constexpr const char* kSpiritIcon = "spiritIcon";
  static constexpr const char* kSpiritCount = "countSpirit";
  // The repeating reward's tinted image, from the scene object "7day".
  static constexpr const char* kRepeatButton = "C/button";
  static constexpr const char* kCalendar = "7day";
  // The grey of a repeating reward already taken today, per channel.
  static constexpr float kTakenGrey = 137.0f / 255.0f;

  Acitivity7DayInit();
  void DeclareReferences(References& refs) override;

  void init();
  // Only calls init.
  void refreshUI();
  // The parent's name as a decimal integer; 0 (said once) when it is not one.
  int getDayNum() const;

 private:
  void ShowChild(const char* path, bool show) const;
  void SetLabel(const char* path, const std::string& text) const;
  void PaintRepeat(bool& received);
};
