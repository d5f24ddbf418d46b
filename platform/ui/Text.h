#pragma once
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

// A label: UTF-8 text in any of the game's languages with the colour markup
// of localized strings, a size in canvas units, bold, nine alignments, word
// wrap (or overflow), vertical truncation, optional best fit, a drop shadow and an outline.
class Text final : public ComponentOf<Text, Graphic> {
 public:
  // Whether lines wrap at the rectangle's width.
  enum class HorizontalWrap { Wrap, Overflow };
  // Whether lines below the rectangle are dropped.
  enum class VerticalWrap { Truncate, Overflow };

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  // Size in canvas units (the pixel size follows the canvas scale).
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  // Operating-system font family by name ("Arial"); empty: the game's default family.
  const std::string& font() const { return font_; }
  void SetFont(std::string family) { font_ = std::move(family); }
  bool bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalWrap horizontalOverflow() const { return hWrap_; }
  void SetHorizontalOverflow(HorizontalWrap w) { hWrap_ = w; }
  VerticalWrap verticalOverflow() const { return vWrap_; }
  void SetVerticalOverflow(VerticalWrap w) { vWrap_ = w; }
  // Distance between baselines as a multiple of the font's.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s > 0 ? s : 1; }
  // Whether <color=…> markup is read (else shown as typed).
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on) { richText_ = on; }
  // Best fit: the largest size in [min, max] whose lines fit the rectangle.
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on) { bestFit_ = on; }
  void SetBestFitRange(int minSize, int maxSize);
  // A drop shadow under the glyphs (alpha 0: none); offset in canvas units.
  void SetShadow(const Color& color, const glm::vec2& offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
  }

  // An outline around the glyphs (alpha 0: none), width in canvas units: a light label stays readable
  // over light scenery. Drawn over the shadow, under the glyphs.
  void SetOutline(const Color& color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width > 0 ? width : 0;
  }
  const Color& outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }

  // The size actually used (best fit applied) at the current rectangle.
  int ResolvedFontSize();
  // Width of the text on one line, in canvas units.
  float preferredWidth();
  // Height of the text wrapped at the current width, in canvas units.
  float preferredHeight();
  // Lines shown at the current rectangle (truncation applied).
  int visibleLineCount();
  // True when, at the size used, every line shows and none runs past the rectangle's sides.
  bool FitsRect();
  // Local point just after the last shown character, on its baseline.
  glm::vec2 EndOfTextLocal();
  void Populate(UiDrawList& out) override;

 private:
  struct Placement {
    std::shared_ptr<const TextLayout::Result> layout;
    float pxPerUnit = 1;
    int lines = 0;
    glm::vec2 origin{0};  // local point of line 0's top-left
    float lineStep = 0;   // local units between lines
  };
  float CanvasScale() const;
  TextLayout::Settings SettingsFor(int size, float pxPerUnit, float width) const;
  Placement Place();
  float LineOffset(const Placement& p, int line) const;

  std::string text_;
  int fontSize_ = 28;
  std::string font_;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrap hWrap_ = HorizontalWrap::Wrap;
  VerticalWrap vWrap_ = VerticalWrap::Truncate;
  float lineSpacing_ = 1;
  bool richText_ = true;
  bool bestFit_ = false;
  int bestMin_ = 10, bestMax_ = 40;
  Color shadowColor_ = Colors::clear;
  glm::vec2 shadowOffset_{2, -2};
  Color outlineColor_ = Colors::clear;
  float outlineWidth_ = 0;
};
