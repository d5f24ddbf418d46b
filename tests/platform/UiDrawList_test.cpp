#include "platform/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Texture2D.h"

namespace {
constexpr float kPi = 3.14159265f;

// Coverage drawn by the list: each triangle's area times the mean of its corners' alpha.
float Coverage(const UiDrawList& list) {
  float sum = 0;
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const auto &p = v[idx[i]], &q = v[idx[i + 1]], &r = v[idx[i + 2]];
    const float area = std::abs((q.pos.x - p.pos.x) * (r.pos.y - p.pos.y) - (r.pos.x - p.pos.x) * (q.pos.y - p.pos.y));
    const float alpha = float((p.color >> 24) + (q.color >> 24) + (r.color >> 24)) / (3 * 255.0f);
    sum += area * 0.5f * alpha;
  }
  return sum;
}

// A w × h rectangle with its lower-left corner at (x, y), axis-aligned; its local points are about its centre.
void Rectangle(UiDrawList& list, float x, float y, float w, float h, UiDrawList::Shape shape,
               UiDrawList::Mode mode = UiDrawList::kSolid, const Texture2D* texture = nullptr,
               const Color& color = Colors::white) {
  const glm::vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const glm::vec2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  list.AddQuad(corners, uvs, color, mode, texture, -1, local, {w / 2, h / 2}, shape);
}

// Area of the triangles drawn in one colour (alpha ignored), square pixels.
float AreaIn(const UiDrawList& list, std::uint32_t rgb) {
  float sum = 0;
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const auto &p = v[idx[i]], &q = v[idx[i + 1]], &r = v[idx[i + 2]];
    if ((p.color & 0xffffff) != rgb) continue;
    sum += std::abs((q.pos.x - p.pos.x) * (r.pos.y - p.pos.y) - (r.pos.x - p.pos.x) * (q.pos.y - p.pos.y)) * 0.5f;
  }
  return sum;
}

TEST(UiDrawList, RoundedCornersAreBuiltIntoTheGeometryAndCoverTheRoundedArea) {
  struct Case {
    const char* name;
    float w, h, radius;
    float area;  // w·h less (4 − π)·r² for the four corners
  };
  for (const Case& c : {Case{"panel", 200, 100, 20, 19656.6f}, Case{"pill", 200, 40, 20, 7656.6f},
                        Case{"circle", 60, 60, 30, 2827.4f}}) {
    SCOPED_TRACE(c.name);
    UiDrawList list;
    Rectangle(list, 100, 100, c.w, c.h, {c.radius, 0});
    EXPECT_EQ(list.quadCount(), 1u);
    EXPECT_GT(list.vertices().size(), 4u) << "the corners are rounded by vertices, not by the shader";
    // Arcs are drawn as chords within 0.2 pixels of the curve, a shortfall under one percent.
    EXPECT_NEAR(Coverage(list), c.area, c.area * 0.01f);
    // The smoothing straddles the edge by half a pixel each way.
    for (const auto& v : list.vertices()) {
      EXPECT_GE(v.pos.x, 100 - 0.5f - 1e-3f);
      EXPECT_LE(v.pos.x, 100 + c.w + 0.5f + 1e-3f);
    }
  }
}

TEST(UiDrawList, ASoftEdgeFadesFromFullInsideTheSoftnessToNothingAtTheBorder) {
  UiDrawList list;
  Rectangle(list, 0, 0, 100, 60, {0, 10});
  bool opaque = false;
  for (const auto& v : list.vertices()) {
    const auto alpha = v.color >> 24;
    const bool onBorder = v.pos.x <= 1e-3f || v.pos.x >= 100 - 1e-3f || v.pos.y <= 1e-3f || v.pos.y >= 60 - 1e-3f;
    if (onBorder) {
      EXPECT_EQ(alpha, 0u);
    }
    if (alpha == 255u) {
      opaque = true;
      EXPECT_TRUE(v.pos.x >= 10 - 1e-3f && v.pos.x <= 90 + 1e-3f && v.pos.y >= 10 - 1e-3f && v.pos.y <= 50 + 1e-3f);
    }
  }
  EXPECT_TRUE(opaque);
  // Full over the 80 × 40 core, fading across the 10-pixel band: the straight runs 2 · (80 + 40) · 10 / 2,
  // each corner square 10² / 3, as the distance to the border gives it: 3200 + 1200 + 133.3.
  EXPECT_NEAR(Coverage(list), 4533.3f, 5);
}

TEST(UiDrawList, APartOfARoundedBarIsCutStraightWhereItStops) {
  UiDrawList list;
  // The left half of a 200 × 40 pill: local points about the whole bar's centre.
  const glm::vec2 corners[4] = {{0, 0}, {100, 0}, {100, 40}, {0, 40}};
  const glm::vec2 uvs[4] = {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}};
  const glm::vec2 local[4] = {{-100, -20}, {0, -20}, {0, 20}, {-100, 20}};
  list.AddQuad(corners, uvs, Colors::white, UiDrawList::kSolid, nullptr, -1, local, {100, 20}, {20, 0});
  EXPECT_NEAR(Coverage(list), 7656.6f / 2, 20);
  for (const auto& v : list.vertices()) EXPECT_LE(v.pos.x, 100 + 1e-3f) << "nothing past the cut";
}

TEST(UiDrawList, AQuadJoinsAnEarlierBatchOfItsKindOnlyWhenNothingDrawnSinceOverlapsIt) {
  Texture2D icon(4, 4);
  UiDrawList list;
  Rectangle(list, 0, 0, 100, 100, {});                                // a panel
  Rectangle(list, 10, 10, 20, 20, {}, UiDrawList::kTextured, &icon);  // an icon on it
  Rectangle(list, 200, 0, 100, 100, {});                              // a second panel, clear of the icon
  ASSERT_EQ(list.batches().size(), 2u) << "the second panel is drawn with the first";
  EXPECT_EQ(list.batches()[0].indexCount, 12u);
  Rectangle(list, 15, 15, 5, 5, {});  // a badge over the icon must come after it
  ASSERT_EQ(list.batches().size(), 3u);
  EXPECT_EQ(list.batches()[2].mode, UiDrawList::kSolid);
  EXPECT_EQ(list.batches()[1].texture, &icon);
  // The batches' index ranges follow one another through the whole list.
  std::uint32_t next = 0;
  for (const auto& b : list.batches()) {
    EXPECT_EQ(b.firstIndex, next);
    next += b.indexCount;
  }
  EXPECT_EQ(next, list.indices().size());
}
// An outcome screen's layers: a half-dark shade over the whole screen, a glow, an opaque card
// over both, a badge on the card.
TEST(UiDrawList, WhatAnOpaqueCardCoversUnderItIsTakenOutAndWhatIsOnItStays) {
  const Color shade(0, 0, 0, 0.5f), glow(1, 0.8f, 0.3f, 0.4f), card(0.2f, 0.1f, 0.5f, 1), badge(0, 1, 0, 1);
  UiDrawList list;
  Rectangle(list, 0, 0, 720, 1280, {}, UiDrawList::kSolid, nullptr, shade);
  Rectangle(list, 100, 200, 60, 60, {10, 4}, UiDrawList::kSolid, nullptr, glow);
  Rectangle(list, 50, 50, 620, 860, {38, 0}, UiDrawList::kSolid, nullptr, card);
  Rectangle(list, 300, 300, 100, 50, {}, UiDrawList::kSolid, nullptr, badge);
  const float shadeBefore = AreaIn(list, UiDrawList::Pack(shade) & 0xffffff);
  EXPECT_NEAR(shadeBefore, 720 * 1280, 1);
  list.RemoveHidden();
  // The card surely covers itself less half a pixel of smoothing and 0.3 of its corners' radius:
  // 620 − 2 · 11.9 by 860 − 2 · 11.9.
  EXPECT_NEAR(AreaIn(list, UiDrawList::Pack(shade) & 0xffffff), 720 * 1280 - 596.2f * 836.2f, 2);
  EXPECT_EQ(AreaIn(list, UiDrawList::Pack(glow) & 0xffffff), 0) << "the glow lies wholly under the card";
  // The card out to its smoothed rim half a pixel beyond it, less its corners, and less the badge's
  // 99 × 49 (it hides that much of the card too); arcs drawn as chords come up a few pixels short.
  EXPECT_NEAR(AreaIn(list, UiDrawList::Pack(card) & 0xffffff), 621 * 861 - (4 - kPi) * 38.5f * 38.5f - 99 * 49, 40);
  EXPECT_NEAR(AreaIn(list, UiDrawList::Pack(badge) & 0xffffff), 100 * 50, 1) << "on the card, so drawn";
}
}  // namespace
