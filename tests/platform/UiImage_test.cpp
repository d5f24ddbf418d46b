/*
 * Checks the geometry an Image writes into a UiDrawList, without rendering it. The fixture puts
 * one 200 by 100 image in the middle of a 720 by 1280 canvas; the fill and sprite tests change its
 * settings, call Populate on a fresh list and read back area, positions, colours, texture or quad
 * count. SpriteAtlas keeps its state between tests, so the fixture resets it on both sides. The
 * last test queries the atlas directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiDrawList.h"

namespace {
// Area covered by the triangles of a draw list, in square pixels.
float Area(const UiDrawList& list) {
  float a = 0;
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  // Written as i + 2 so that an empty list is skipped; size() - 2 would wrap around, being
  // unsigned.
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec2 p = v[idx[i]].pos, q = v[idx[i + 1]].pos, r = v[idx[i + 2]].pos;
    // The cross product is twice the triangle's area, and abs makes the winding irrelevant. For
    // (260,590), (460,590), (460,690) it is 200 * 100 - 200 * 0 = 20000, so 10000 is added, half
    // the image. Overlapping triangles would count twice.
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

class UiImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
    SpriteAtlas::Reset();
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>()->FitToScreen(720, 1280);
    GameObject* go = GameObject::CreateWith<RectTransform>("Image", root->transform());
    // Centred on the canvas, the image spans 260..460 by 590..690; the positions expected below
    // rest on this.
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({200, 100});
    image = go->AddComponent<Image>();
  }
  void TearDown() override {
    Engine::Shutdown();
    SpriteAtlas::Reset();
  }
  Image* image = nullptr;
};
}  // namespace

TEST_F(UiImageTest, FillAmountCoversThatShareForEveryFillMethod) {
  image->SetType(Image::Type::Filled);
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float w, h;
  };
  // Radial fills sweep an angle, so the covered share equals the amount only
  // at quarter turns on a rectangle (and at eighths on a square).
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, true, 200, 100},
      {Image::FillMethod::Horizontal, 1, 0.6f, true, 200, 100},
      {Image::FillMethod::Vertical, 0, 0.5f, true, 200, 100},
      {Image::FillMethod::Vertical, 1, 0.1f, true, 200, 100},
      {Image::FillMethod::Radial360, 0, 0.25f, true, 200, 100},
      {Image::FillMethod::Radial360, 2, 0.5f, false, 200, 100},
      {Image::FillMethod::Radial360, 1, 0.75f, true, 200, 100},
      {Image::FillMethod::Radial360, 3, 1.0f, true, 200, 100},
      {Image::FillMethod::Radial360, 0, 0.125f, true, 100, 100},
      {Image::FillMethod::Radial360, 1, 0.375f, false, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.method)) + " origin " + std::to_string(c.origin) + " amount " +
                 std::to_string(c.amount));
    static_cast<RectTransform*>(image->transform())->SetSizeDelta({c.w, c.h});
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    UiDrawList list;
    image->Populate(list);
    // An eighth of the square is a triangle with legs of 50 and 50, so 1250 of 10000. On the 200
    // by 100 image the same 45 degrees from the bottom would still cover 1250, not the 2500 this
    // formula asks for.
    EXPECT_NEAR(Area(list), c.w * c.h * c.amount, 1.0f);
  }
  static_cast<RectTransform*>(image->transform())->SetSizeDelta({200, 100});
  // Zero must add no quads at all; Area could not tell that from quads without any extent.
  image->SetFillAmount(0);
  UiDrawList none;
  image->Populate(none);
  EXPECT_EQ(none.quadCount(), 0u);
}

TEST_F(UiImageTest, FillAmountIsClampedAndHorizontalFillGrowsFromItsOrigin) {
  image->SetFillAmount(1.7f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  image->SetFillAmount(-2);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  // NaN compares false with every number, so a clamp built from plain comparisons can let it
  // through.
  image->SetFillAmount(std::nanf(""));
  EXPECT_EQ(image->fillAmount(), 0.0f);

  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Horizontal);
  image->SetFillAmount(0.5f);
  image->SetFillOrigin(1);
  UiDrawList list;
  image->Populate(list);
  // From the right: the covered half is 360..460 of the 260..460 image.
  for (const auto& v : list.vertices()) EXPECT_GE(v.pos.x, 359.99f);

  // Clockwise from the bottom, a quarter turn covers the lower-left quarter.
  image->SetFillMethod(Image::FillMethod::Radial360);
  // With y pointing up, that quarter is 260..360 by 590..640, so the image's centre gives both
  // upper limits.
  image->SetFillOrigin(0);
  image->SetFillAmount(0.25f);
  UiDrawList radial;
  image->Populate(radial);
  for (const auto& v : radial.vertices()) {
    EXPECT_LE(v.pos.x, 360.01f);
    EXPECT_LE(v.pos.y, 640.01f);
  }
}

TEST_F(UiImageTest, AtlasSpritesLoadAndAMissingOneDrawsATintedRectangleLoggedOnce) {
  for (const char* name :
       {"coin", "crown", "diamond", "spirit", "revive", "ticket", "boost", "flash", "pumpkin", "video", "lock", "star"})
    EXPECT_TRUE(SpriteAtlas::Has(name)) << name;
  image->SetSprite("coin");
  ASSERT_NE(image->sprite(), nullptr);
  UiDrawList list;
  image->Populate(list);
  EXPECT_EQ(list.batches().front().texture, image->sprite()->texture().get());

  // Start from an empty log, so that the count below covers just the two lookups that follow.
  Log::Clear();
  image->SetSprite("no-such-icon");
  image->SetSprite("no-such-icon");
  int lines = 0;
  for (const auto& l : Log::Recent())
    if (l.find("no-such-icon") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(image->sprite(), nullptr);
  image->SetColor({0, 1, 0, 1});
  UiDrawList plain;
  image->Populate(plain);
  ASSERT_EQ(plain.quadCount(), 1u);
  EXPECT_EQ(plain.batches().front().mode, UiDrawList::kSolid);
  EXPECT_EQ(plain.vertices()[0].color, UiDrawList::Pack({0, 1, 0, 1}));

  // The override wins while set.
  image->SetSprite("coin");
  image->SetOverrideSprite(SpriteAtlas::Find("crown"));
  EXPECT_EQ(image->activeSprite(), SpriteAtlas::Find("crown"));
  // Clearing the override must bring back the coin, so setting it may not overwrite the image's
  // own sprite.
  image->SetOverrideSprite(nullptr);
  EXPECT_EQ(image->activeSprite(), SpriteAtlas::Find("coin"));
}

// The song pictures are named after the songs, spaces and all.
TEST_F(UiImageTest, SongCoversAndDiscsLoadUnderNamesWithSpaces) {
  for (const char* name : {"C/Bubble Hop", "C/Zephyr Run", "Cd/1", "Cd/31", "Cd/Z", "Cd/cd"})
    EXPECT_TRUE(SpriteAtlas::Has(name)) << name;
  EXPECT_FALSE(SpriteAtlas::Has("C/Amber Sky")) << "the first song keeps the button's own icon";
  EXPECT_FALSE(SpriteAtlas::Has("C/Bubble")) << "a name is the whole field before the numbers";
}
