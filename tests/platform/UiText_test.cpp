/*
 * Checks text from its characters to its quads. RichText splits markup into coloured runs, Font
 * supplies a glyph per character and size, TextLayout decodes UTF-8 and breaks lines, and Text
 * combines these inside its rectangle and fills a UiDrawList. The first tests call the lower
 * stages directly and need no scene; the UiTextTest ones place a label on a canvas. Fonts, the
 * layout cache and the log are reached through static calls, so their contents can carry over from
 * one test to the next.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"

namespace {
// One markup string and the runs it must split into, in order.
struct RunCase {
  const char* input;
  std::vector<std::pair<std::string, std::string>> runs;  // text, "" or hex colour of the run
};

std::string HexOf(const RichText::Run& r) {
  if (!r.colored) return "";
  char buf[16];
  // Adding 0.5 rounds to the nearest byte. The cast alone cuts off the fraction, so 128 / 255 *
  // 255 could come out as 127 after float error. Channels are expected in 0..1, which keeps each
  // at two digits.
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", int(r.color.r * 255 + 0.5f), int(r.color.g * 255 + 0.5f),
                int(r.color.b * 255 + 0.5f), int(r.color.a * 255 + 0.5f));
  return buf;
}
}  // namespace

// Covers colours without alpha, which become opaque, tag names in capitals, and nesting, where
// closing the inner tag returns to the outer colour.
TEST(UiRichText, ParsesColourMarkupAndKeepsBrokenTagsAsTyped) {
  const std::vector<RunCase> cases = {
      {"plain", {{"plain", ""}}},
      {"Get <color=#ff0000>XXX</color> coins", {{"Get ", ""}, {"XXX", "ff0000ff"}, {" coins", ""}}},
      {"<color=#00ff0080>half</color>", {{"half", "00ff0080"}}},
      {"<COLOR=#0000ff>a<color=#ffffff>b</color>c</color>", {{"a", "0000ffff"}, {"b", "ffffffff"}, {"c", "0000ffff"}}},
      // Unclosed: the tag stays in the text and nothing is coloured.
      {"Win <color=#ff0000>100", {{"Win <color=#ff0000>100", ""}}},
      // A stray close and a bad colour value stay as typed.
      {"a</color>b", {{"a</color>b", ""}}},
      {"<color=#ggg000>x</color>", {{"<color=#ggg000>x</color>", ""}}},
      {"<color=#ff00>x</color>", {{"<color=#ff00>x</color>", ""}}},
      // Only the inner pair matches; the outer open tag shows.
      {"<color=#ff0000>a<color=#00ff00>b</color>", {{"<color=#ff0000>a", ""}, {"b", "00ff00ff"}}},
      {"x <y", {{"x <y", ""}}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.input);
    const auto runs = RichText::Parse(c.input);
    // Has to stop the case on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].first);
      EXPECT_EQ(HexOf(runs[i]), c.runs[i].second);
    }
  }
}

TEST(UiTextLayout, EveryLanguageFindsItsGlyphsAndAnUnknownCharacterGetsTheBox) {
  Font& font = Font::Get(false);
  ASSERT_TRUE(font.available());
  // Latin with accents, Cyrillic, Chinese and Japanese kana, so that one font object must serve
  // them all.
  for (char32_t c : {U'A', U'ß', U'é', U'ç', U'ã', U'Ж', U'я', U'中', U'国', U'あ', U'カ'}) {
    const Font::Glyph& g = font.GetGlyph(c, 24);
    EXPECT_GE(g.face, 0) << "U+" << std::hex << std::uint32_t(c);
    EXPECT_GE(g.page, 0);
    EXPECT_GT(g.advance, 0);
  }
  // Latin from DejaVu, CJK from the fallback face.
  EXPECT_NE(font.GetGlyph(U'A', 24).face, font.GetGlyph(U'中', 24).face);
  // U+10FFFD is a private use character, so no ordinary font gives it a shape.
  const Font::Glyph& missing = font.GetGlyph(char32_t(0x10fffd), 24);
  // Face -1 says that no face had the character, yet the page and width are valid, so the box can
  // be drawn like any other glyph.
  EXPECT_EQ(missing.face, -1);
  EXPECT_GE(missing.page, 0);
  EXPECT_GT(missing.width, 0);
  EXPECT_TRUE(Log::Contains("no font has character"));
}

TEST(UiTextLayout, WrapsWordsAtSpacesCjkBetweenCharactersAndLongWordsWhereTheyMust) {
  TextLayout::Settings s;
  s.pixelSize = 20;
  // Six times the font size: enough for a short word, too little for the whole sentence.
  s.maxWidth = 120;
  auto words = TextLayout::Build("one two three four five six", s);
  // With a single line the checks below would pass without testing a break.
  ASSERT_GT(words->lines.size(), 1u);
  for (std::size_t i = 0; i < words->lines.size(); ++i) {
    const auto& line = words->lines[i];
    EXPECT_LE(line.width, 120.0f);
    // Whole words only: no line starts with a space, every break follows one.
    EXPECT_GE(words->glyphs[std::size_t(line.first)].glyph.page, 0);
    // A page below 0 marks a glyph that draws nothing, such as a space. The space at a break stays
    // at the end of the line it closes; the last line ends with the text, so it is left out.
    if (i + 1 < words->lines.size()) {
      EXPECT_LT(words->glyphs[std::size_t(line.first + line.count - 1)].glyph.page, 0);
    }
  }

  auto cjk = TextLayout::Build("这是一个很长的中文句子没有空格。", s);
  ASSERT_GT(cjk->lines.size(), 1u);
  for (const auto& line : cjk->lines) EXPECT_LE(line.width, 120.0f);
  // The full stop never starts a line.
  for (const auto& line : cjk->lines) EXPECT_NE(line.first, int(cjk->glyphs.size()) - 1);

  // There is no space to break at, so the word itself must be split to respect the width.
  auto longWord = TextLayout::Build("Supercalifragilisticexpialidocious", s);
  EXPECT_GT(longWord->lines.size(), 1u);
  for (const auto& line : longWord->lines) EXPECT_LE(line.width, 120.0f);

  // maxWidth is still 120 here, but without wrapping only the newlines in the text may start a
  // line.
  s.wrap = false;
  EXPECT_EQ(TextLayout::Build("one two three four five six", s)->lines.size(), 1u);
  EXPECT_EQ(TextLayout::Build("a\nb\nc", s)->lines.size(), 3u);
}

TEST(UiTextLayout, BrokenUtf8BecomesReplacementCharacters) {
  // The byte ff never occurs in UTF-8. The literal is split because b is a hex digit and would
  // otherwise be read as part of the escape.
  EXPECT_EQ(TextLayout::DecodeUtf8("a\xff"
                                   "b"),
            std::u32string(U"a\uFFFDb"));
  // The first two of the three bytes of a Chinese character: each stray byte gives its own
  // replacement character, not one for the pair.
  EXPECT_EQ(TextLayout::DecodeUtf8("\xe4\xb8"), std::u32string(U"\uFFFD\uFFFD"));
  EXPECT_EQ(TextLayout::DecodeUtf8("中"), std::u32string(U"中"));
}

class UiTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    canvas = root->AddComponent<Canvas>();
    // At the reference size the scale is 1, so units and pixels are the same in the tests below.
    canvas->FitToScreen(720, 1280);
    label = GameObject::CreateWith<RectTransform>("Label", root->transform())->AddComponent<Text>();
    // Centred on the canvas, the label covers 210..510 by 590..690.
    static_cast<RectTransform*>(label->transform())->SetSizeDelta({300, 100});
  }
  void TearDown() override { Engine::Shutdown(); }
  Canvas* canvas = nullptr;
  Text* label = nullptr;
};

TEST_F(UiTextTest, AlignmentTruncationAndRichColourReachTheDrawList) {
  label->SetFontSize(30);
  label->SetText("Hi <color=#ff0000ff>red</color>");
  label->SetAlignment(TextAnchor::MiddleCenter);
  UiDrawList list;
  label->Populate(list);
  ASSERT_EQ(list.quadCount(), 5u);  // H i r e d (the space draws nothing)
  const auto& v = list.vertices();
  // Glyphs sit inside the label's rectangle, centred.
  float lo = 1e9f, hi = -1e9f;
  for (const auto& vert : v) {
    lo = std::min(lo, vert.pos.x);
    hi = std::max(hi, vert.pos.x);
    EXPECT_GT(vert.pos.y, 640 - 50);
    EXPECT_LT(vert.pos.y, 640 + 50);
  }
  // The middle of the outermost glyph edges is compared loosely, as glyph shapes need not fill
  // their advance widths evenly.
  EXPECT_NEAR((lo + hi) / 2, 360, 6);
  // Quads follow the order of the text, so the first vertex belongs to the H and the last to the
  // d.
  EXPECT_EQ(v.front().color, UiDrawList::Pack(Colors::white));
  EXPECT_EQ(v.back().color, UiDrawList::Pack({1, 0, 0, 1}));

  // Three lines do not fit a one-line-high box: truncation keeps one.
  label->SetText("one\ntwo\nthree");
  static_cast<RectTransform*>(label->transform())->SetSizeDelta({300, 40});
  EXPECT_EQ(label->visibleLineCount(), 1);
  label->SetVerticalOverflow(Text::VerticalWrap::Overflow);
  EXPECT_EQ(label->visibleLineCount(), 3);
}

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFits) {
  label->SetText("A fairly long sentence that has to fit");
  label->SetResizeTextForBestFit(true);
  label->SetBestFitRange(10, 80);
  const int size = label->ResolvedFontSize();
  // A size strictly between the limits shows that the text decided it, not the range.
  EXPECT_GT(size, 10);
  EXPECT_LT(size, 80);
  // Tests the choice from both sides: the chosen size fits the 100 high rectangle, and one size
  // larger no longer does.
  label->SetFontSize(size);
  EXPECT_LE(label->preferredHeight(), 100.5f);
  label->SetFontSize(size + 1);
  EXPECT_GT(label->preferredHeight(), 100.0f);
}

TEST_F(UiTextTest, FitsRectSeesTextCutOffBelowOrRunningPastTheSides) {
  auto* rt = static_cast<RectTransform*>(label->transform());
  label->SetFontSize(40);
  label->SetText("Retry");
  EXPECT_TRUE(label->FitsRect());
  // Wrapped onto more lines than the box is high.
  label->SetText("Zurück zum Hauptmenü und noch einmal versuchen");
  EXPECT_FALSE(label->FitsRect());
  // Best fit shrinks it back inside.
  label->SetResizeTextForBestFit(true);
  // The upper limit equals the font size that just failed, so the text can fit only by shrinking.
  label->SetBestFitRange(10, 40);
  EXPECT_TRUE(label->FitsRect());
  // A single unwrapped line wider than the box.
  label->SetResizeTextForBestFit(false);
  label->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
  label->SetText("Weiterspielen ohne Werbung");
  // Narrow enough that the line runs past the sides, while the height of 100 stays as it was.
  rt->SetSizeDelta({120, 100});
  EXPECT_FALSE(label->FitsRect());
  label->SetText("");
  EXPECT_TRUE(label->FitsRect());
}

TEST_F(UiTextTest, UnchangedTextIsLaidOutOnce) {
  // Entries left by earlier tests could already include this text or hide a change in the count.
  TextLayout::ClearCache();
  label->SetText("Score 12345");
  UiDrawList list;
  label->Populate(list);
  // The first Populate has filled the cache. If the key differed between calls for the same text,
  // the repeats would add entries.
  const std::size_t after = TextLayout::cacheSize();
  for (int i = 0; i < 10; ++i) label->Populate(list);
  EXPECT_EQ(TextLayout::cacheSize(), after);
}

TEST_F(UiTextTest, AnOutlineRimsEveryGlyphInItsColourUnderTheGlyphs) {
  label->SetFontSize(40);
  label->SetText("8");
  label->SetAlignment(TextAnchor::MiddleCenter);
  UiDrawList plain;
  label->Populate(plain);
  ASSERT_EQ(plain.quadCount(), 1u) << "no outline unless asked for";
  // The first vertex of a quad serves as its reference point; the offsets of the outline copies
  // are measured from it.
  const glm::vec2 glyphLowerLeft = plain.vertices()[0].pos;

  const Color rim = Colors::FromBytes(0x1e, 0x0c, 0x3c, 0xc0);
  label->SetOutline(rim, 4);
  UiDrawList outlined;
  label->Populate(outlined);
  ASSERT_EQ(outlined.quadCount(), 9u) << "eight copies around the glyph, then the glyph";
  const auto& v = outlined.vertices();
  float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
  // Each quad has four vertices, so q * 4 is the first vertex of copy q, and the glyph itself,
  // quad 8, starts at vertex 32.
  for (std::size_t q = 0; q < 8; ++q) {
    EXPECT_EQ(v[q * 4].color, UiDrawList::Pack(rim)) << "copy " << q;
    left = std::min(left, v[q * 4].pos.x - glyphLowerLeft.x);
    right = std::max(right, v[q * 4].pos.x - glyphLowerLeft.x);
    low = std::min(low, v[q * 4].pos.y - glyphLowerLeft.y);
    high = std::max(high, v[q * 4].pos.y - glyphLowerLeft.y);
  }
  // At one pixel per unit the copies reach 4 pixels out on every side (whole pixels: text snaps to them).
  EXPECT_NEAR(left, -4, 1);
  EXPECT_NEAR(right, 4, 1);
  EXPECT_NEAR(low, -4, 1);
  EXPECT_NEAR(high, 4, 1);
  EXPECT_EQ(v[8 * 4].color, UiDrawList::Pack(Colors::white)) << "the glyph itself comes last, on top";
  EXPECT_EQ(v[8 * 4].pos, glyphLowerLeft);

  // The colour is still set, so the width alone must switch the outline off.
  label->SetOutline(rim, 0);
  UiDrawList none;
  label->Populate(none);
  EXPECT_EQ(none.quadCount(), 1u) << "a width of 0 draws no outline";
}
