#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"
#include "platform/ui/Font.h"

// Breaks a text into lines and places its glyphs, in pixels of one font
// size. Words wrap at spaces; Chinese and Japanese may break between any two
// characters (not before closing punctuation); a word longer than the line
// breaks where it must. Results are cached by (text, size, width, options),
// so labels whose text does not change, or comes back, cost a lookup.
class TextLayout final {
 public:
  // What the layout depends on.
  struct Settings {
    int pixelSize = 28;
    bool bold = false;
    Font* font = nullptr;  // a named family (Font::Get(family, bold)); null: the default family
    bool wrap = true;
    int maxWidth = 0;  // pixels; wrapping needs it above 0
    bool richText = true;
    float lineSpacing = 1;
    bool operator==(const Settings&) const = default;
  };
  // A glyph on its line: pen position from the line's start.
  struct PlacedGlyph {
    Font::Glyph glyph;
    float x = 0;
    int line = 0;
    bool colored = false;  // false: the label's colour
    Color color{1};
  };
  // A line: its glyphs and inked width (trailing spaces left out).
  struct Line {
    int first = 0, count = 0;
    float width = 0;
  };
  // The laid-out text.
  struct Result {
    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
    float ascent = 0;      // baseline of line 0 below the top
    float lineHeight = 0;  // distance between baselines
    float width = 0;       // widest line
    float height = 0;      // all lines
  };

  // The layout of a text (cached).
  static std::shared_ptr<const Result> Build(std::string_view text, const Settings& settings);
  // Entries in the cache (tests, benchmarks).
  static std::size_t cacheSize();
  // Empties the cache.
  static void ClearCache();

  // Decodes UTF-8; a broken sequence gives U+FFFD for each bad byte.
  static std::u32string DecodeUtf8(std::string_view s);
  // True for characters of scripts written without spaces (CJK).
  static bool IsCjk(char32_t c);
};
