#pragma once
#include <string>
#include <string_view>

#include "platform/anim/Gradient.h"
#include "platform/core/Component.h"

// Fills the label on its object from the localization table each time the
// object is shown: the text of textID, the placeholder "XXX" replaced by XXX,
// optionally upper-cased and tinted from a colour range.
class LocalizedText : public ComponentOf<LocalizedText> {
 public:
  std::string textID;
  // Text for the placeholder "XXX" (empty: left as it is).
  std::string XXX;
  bool capitalized = false;
  bool randomColor = false;
  Gradient colorRange;

  LocalizedText();
  void OnEnable() override;
  // Sets the label's text (and colour) from the table.
  void UpdateText();

  // Upper case of UTF-8 text in the game's languages: ASCII, Latin-1,
  // Latin Extended-A and Cyrillic letters; other characters (CJK) unchanged.
  static std::string ToUpper(std::string_view text);
};
