#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "progression/ShopShowControll.h"
#include "scenes/GiftShopContent.h"
#include "support/GameSceneHarness.h"
#include "support/OverlayShotTest.h"
#include "support/PixelCount.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

const Color kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
const Color kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);

// The shop box's pages and the timed offer drawn over a white screen at 720x1280; saved when the variable names a file.
class GiftShopRender : public OverlayShotTest {
 protected:
  GiftShopRender() : OverlayShotTest(2) {}
};

TEST_F(GiftShopRender, TheGiftPageShowsItsTabChosenAndPricedCellsInTwoColumns) {
  Base::currentCoin = 1234;
  Base::currentCrown = 56;
  UI::Instance()->OpenResourceBox(1);
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_GIFTPAGE_SHOT");
  // The gold shop tab on the left, the plain skin tab on the right.
  EXPECT_GT(CountNear(px, 80, 860, 350, 920, kGold, 20), 8000);
  EXPECT_LT(CountNear(px, 370, 860, 640, 920, kGold, 20), 2000);
  // Second row: a video offer on the left (its picture, no price), a bundle with its green price on the right.
  EXPECT_LT(CountNear(px, 110, 210, 320, 268, kGreen, 20), 200);
  EXPECT_GT(CountNear(px, 400, 210, 610, 268, kGreen, 20), 6000);
}

TEST_F(GiftShopRender, ScrolledToTheEndTheSkinCellsShowTheirSkins) {
  UI::Instance()->OpenResourceBox(1);
  Frames(2);
  auto* content =
      static_cast<RectTransform*>(GameSceneHarness::FindDeep(UI::Instance()->ShopBox->transform(), "layout"));
  content->SetAnchoredPosition({0, content->sizeDelta().y - 696});
  Frames(2);
  const std::vector<std::uint8_t> px = Draw("TORVEL_GIFTEND_SHOT");
  // The last row: Phoenix (skin 17) and Legend (skin 19), each on the violet skin picture with its price.
  EXPECT_GT(CountNear(px, 110, 190, 320, 250, kGreen, 20), 6000);
  EXPECT_GT(CountNear(px, 400, 190, 610, 250, kGreen, 20), 6000);
}

TEST_F(GiftShopRender, TheSkinPageShowsTheSkinTabChosen) {
  UI::Instance()->shopShowControll->ShowGift();
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_SKINPAGE_SHOT");
  EXPECT_GT(CountNear(px, 370, 860, 640, 920, kGold, 20), 8000);
  EXPECT_LT(CountNear(px, 80, 860, 350, 920, kGold, 20), 2000);
}

TEST_F(GiftShopRender, TheTimedOfferShowsBothOffersWithTheirPrices) {
  GameObject* panel =
      GameSceneHarness::FindDeep(UI::Instance()->mainScence->transform(), GiftShopContent::kOfferPanel)->gameObject();
  panel->SetActive(true);
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_OFFER_SHOT");
  EXPECT_GT(CountNear(px, 110, 404, 320, 464, kGreen, 20), 6000);
  EXPECT_GT(CountNear(px, 400, 404, 610, 464, kGreen, 20), 6000);
}
}  // namespace
