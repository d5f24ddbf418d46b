#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "progression/GiftItem.h"

// The login calendar's reward table, a scene singleton: a CSV text set on
// the component (the scene gives it "login_rewards.csv"), read into one
// reward record per data row. Rows 1 to 7 are the seven days, row 8 the
// reward that repeats after the first week.
class Activity7dayConfig : public ComponentOf<Activity7dayConfig> {
 public:
  static inline Ref<Activity7dayConfig> _instance;
  // The table text, set in the scene before the component wakes.
  std::string text;
  // One record per data row, in row order.
  std::vector<GiftItem> _7dayConfig;

  // The scene's table; when it exists with an empty list, it loads first.
  static Activity7dayConfig* instance();
  // Becomes the instance and loads the table.
  void Awake() override;
  void OnDestroy() override;
  // Reads the text: a text that does not parse (or is empty) leaves the list
  // empty and is said once; a row with a cell that is not a number reads as
  // no reward and is named once.
  void LoadConfig();
  // Whether the last load read a table (the calendar has something to show).
  bool loaded() const { return loaded_; }
  // The amount of a kind in a record, 0 when the record has none.
  static int Amount(const GiftItem& item, GiftItemType type);

  // Forgets the instance (tests: a fresh process has none).
  static void ResetClassState() { _instance = nullptr; }

 private:
  bool loaded_ = false;
  // Problems of this table are told once per component, not once per process.
  std::uint64_t once_ = 0;
};
