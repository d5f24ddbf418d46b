#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

// The colour markup of localized texts: <color=#rrggbb>…</color> or
// <color=#rrggbbaa>…</color> (also a few colour names), nestable. A tag
// without its partner, or one that does not parse, stays in the text as typed.
class RichText final {
 public:
  // A stretch of text in one colour.
  struct Run {
    std::string text;
    bool colored = false;  // false: the label's own colour
    Color color = Colors::white;
  };

  // Splits marked-up text into runs (adjacent runs of one colour are merged).
  static std::vector<Run> Parse(std::string_view text);
  // The text without its markup.
  static std::string StripTags(std::string_view text);
  // A colour value as used in the markup ("#rrggbb", "#rrggbbaa" or a name); false when it is none.
  static bool ParseColor(std::string_view value, Color& out);
};
