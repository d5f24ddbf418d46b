#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct GiftItemConfigInstanceCSV;

// The gift page of the shop box: one item cell per gift row of the page
// shown, inside the container "bg-2/background/layout". Children of the
// container tagged "ignore" (headings, decorations) stay when it is refilled.
class addGiftItem : public ComponentOf<addGiftItem> {
 public:
  static constexpr const char* kContainer = "bg-2/background/layout";
  static constexpr const char* kKeepTag = "ignore";
  // The page that is listed, or shown last.
  int _type = 0;

  addGiftItem();
  void DeclareReferences(References& refs) override;

  // Refills the container with the cells of shop page type (-1: every page, no advertisement offers).
  void Add(int type);
  // Closes the box: back to the in-game layer during a round, to the main menu while waiting.
  void Close();

  // Whether a row is listed on shop page type: its version, page, the no-ads
  // flag, its purchase limit, and a skin the player already owns.
  static bool Lists(const GiftItemConfigInstanceCSV& row, int type);
  // Whether a row's background picture exists (logged once per row when it does not).
  static bool PictureExists(const GiftItemConfigInstanceCSV& row);
};
