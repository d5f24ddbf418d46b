/*
 * Drives the gift shop in the loaded game scene by taps and checks the wallet, the rows on the
 * page and what is saved. A test calls Load first, which fills ui_, and the lookup helpers then
 * search the menu or the shop box from there. Purchases are judged by the totals in Base, by
 * whether a row is still listed and by the stored preferences. Frames run between an action and a
 * check of what is drawn. Reload loads the scene again without clearing the store, to show what
 * outlasts a restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/mc.h"
#include "progression/Activity7dayPanel.h"
#include "progression/ShopShowControll.h"
#include "progression/SkinSetting.h"
#include "progression/TimeCountDownShowGift.h"
#include "progression/initGiftItem1.h"
#include "scenes/GiftShopContent.h"
#include "support/AdVideo.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::FindDeep;
using GameSceneHarness::Frames;
using GameSceneHarness::Tap;

// The real game scene, with taps going through the UI system as a player's would.
class GiftShopSceneTest : public ::testing::Test {
 protected:
  void TearDown() override { GameSceneHarness::Reset(); }

  // Prepare comes before the scene load, and the UI system is installed before the first tap can
  // be sent.
  void Load(int level) {
    GameSceneHarness::Prepare(level, 3);
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    ui_ = UI::Instance();
    ASSERT_TRUE(ui_);
    // A first start greets the player with the day's login calendar over the menu; they close it first.
    GameSceneHarness::CloseCalendar();
  }
  // The game scene again, as a restart loads it, over the same store.
  void Reload() {
    // Neither Prepare nor Reset runs here, so the saved preferences stay. ui_ is fetched again
    // because the helpers must search the newly loaded scene.
    SceneManager::LoadScene(4);
    Frames(3);
    ui_ = UI::Instance();
  }

  Transform* Menu(const char* name) const { return FindDeep(ui_->MM->transform(), name); }
  Transform* Box(const char* path) const { return ui_->ShopBox->transform()->Find(path); }
  // A wrong path fails the test as well as returning false, so EXPECT_FALSE(Shown(...)) cannot
  // pass on a misspelt name. Only the object's own flag is read, not that of its parents.
  bool Shown(const char* path) const {
    Transform* t = Box(path);
    EXPECT_NE(t, nullptr) << path;
    return t && t->gameObject()->activeSelf();
  }

  // The shown cells of the gift page by nid, in order.
  std::vector<int> Listed() const {
    std::vector<int> out;
    for (Transform* child : Box("bg-2/background/layout")->children())
      if (child->gameObject()->activeSelf())
        if (auto* cell = child->gameObject()->GetComponent<initGiftItem1>()) out.push_back(cell->_config.nID);
    return out;
  }
  // Hidden cells do not count, so null means that the offer is not on the page now. The tests look
  // a cell up afresh for each use instead of keeping the pointer.
  Transform* CellOf(int nid) const {
    for (Transform* child : Box("bg-2/background/layout")->children())
      if (auto* cell = child->gameObject()->GetComponent<initGiftItem1>();
          cell && child->gameObject()->activeSelf() && cell->_config.nID == nid)
        return child;
    return nullptr;
  }
  std::string Chip(const char* name) const {
    return FindDeep(ui_->ShopBox->transform(), name)->Find("Amount")->gameObject()->GetComponent<Text>()->text();
  }
  // The panel is found while it is hidden too, which the tests rely on when they expect it to be
  // inactive.
  GameObject* OfferPanel() const {
    return FindDeep(ui_->mainScence->transform(), GiftShopContent::kOfferPanel)->gameObject();
  }

  // Set by Load and replaced by Reload; the helpers use it unchecked, so neither they nor a tap on
  // a menu button may come before Load.
  Ref<UI> ui_;
};

TEST_F(GiftShopSceneTest, TheGiftButtonOpensTheGiftPageWithThePackagedRowsAndTheWallet) {
  Load(1);
  // The amounts are set before the shop opens, so the chips must show them on opening.
  mc::setPrefs("coin", 321);
  mc::setPrefs("crown", 7);
  Tap(Menu("GiftButton"));
  Frames(2);
  ASSERT_TRUE(ui_->ShopBox->activeSelf());
  EXPECT_FALSE(ui_->mainScence->activeSelf());
  EXPECT_TRUE(Shown("bg-2"));
  EXPECT_FALSE(Shown(GiftShopContent::kSkinPage));
  // The video offers, the bundles, then the skins; the timed offers 12 and 18 are not on a page.
  EXPECT_EQ(Listed(), (std::vector<int>{0, 1, 2, 20, 21, 22, 23, 24, 25, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(Chip(GiftShopContent::kCoinChip), "321");
  EXPECT_EQ(Chip(GiftShopContent::kCrownChip), "7");

  Tap(Box("Card/Close"));
  EXPECT_FALSE(ui_->ShopBox->activeSelf());
  EXPECT_TRUE(ui_->mainScence->activeSelf());
}

TEST_F(GiftShopSceneTest, ATappedCellChargesItsPriceAndGrantsItsReward) {
  Load(1);
  mc::setPrefs("coin", 100);
  ui_->OpenResourceBox(1);
  Frames(2);
  ASSERT_NE(CellOf(20), nullptr) << "3 spirit for 80 coins";
  // The starting spirit is not set by this test, so the gain is measured against it. Coins are
  // set: 100 less the price of 80 leaves 20, which is short of a second purchase.
  const int spirit = Base::currentSpirit;
  Tap(CellOf(20));
  EXPECT_EQ(Base::currentCoin, 20);
  EXPECT_EQ(Base::currentSpirit, spirit + 3);
  // The totals in Base are checked right after the tap, the chip's text only after frames have
  // run.
  Frames(2);
  EXPECT_EQ(Chip(GiftShopContent::kCoinChip), "20");
  // Too poor for it now: a second tap charges and grants nothing.
  Tap(CellOf(20));
  EXPECT_EQ(Base::currentCoin, 20);
  EXPECT_EQ(Base::currentSpirit, spirit + 3);
}

// The revive video offer may be taken twice: then it leaves the page, and stays away after the scene loads again.
TEST_F(GiftShopSceneTest, AnOfferBoughtToItsLimitStaysOffThePageAfterAReload) {
  Load(1);
  AdVideo::Ready();
  ui_->OpenResourceBox(1);
  Frames(2);
  // The first pass leaves the count at 1 of 2, so the row must still be found at the start of the
  // second; after that one it must be gone.
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(CellOf(2), nullptr) << "purchase " << i + 1;
    Tap(CellOf(2));
    ASSERT_TRUE(AdVideo::WatchToEnd()) << "the offer plays its video";
    EXPECT_FALSE(ui_->messagebox->activeSelf());
    Frames(1);
  }
  EXPECT_EQ(Base::currentReverseMoney, 5) << "the first start's 3 and the two purchases'";
  EXPECT_EQ(CellOf(2), nullptr);
  // The counts are stored as one comma-separated list indexed by nid, so the third entry is the
  // one for offer 2.
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strShopData), "0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");

  Reload();
  EXPECT_EQ(Base::shopDatas[2], 2);
  ui_->OpenResourceBox(1);
  Frames(2);
  // Offer 1 still being listed shows that the page was filled, so the absence of offer 2 is not
  // just an empty list.
  EXPECT_NE(CellOf(1), nullptr);
  EXPECT_EQ(CellOf(2), nullptr);
}

TEST_F(GiftShopSceneTest, TheSkinButtonOpensTheSkinPageAndTheShopTabGoesBack) {
  Load(1);
  Tap(Menu("SkinButton"));
  Frames(1);
  ASSERT_TRUE(ui_->ShopBox->activeSelf());
  EXPECT_FALSE(Shown("bg-2"));
  EXPECT_TRUE(Shown(GiftShopContent::kSkinPage));
  GameObject* list = GameObject::Find(GiftShopContent::kSkinList);
  ASSERT_NE(list, nullptr) << "the skin list is on screen by its name";
  EXPECT_NE(list->GetComponent<SkinSetting>(), nullptr);
  // Each page shows only the tab that leads to the other one, so the two tab buttons swap when the
  // page changes.
  EXPECT_TRUE(Shown("Card/ShopTab/shopBt"));
  EXPECT_FALSE(Shown("Card/SkinTab/giftBt"));

  Tap(Box("Card/ShopTab/shopBt"));
  EXPECT_TRUE(Shown("bg-2"));
  EXPECT_FALSE(Shown(GiftShopContent::kSkinPage));
  EXPECT_FALSE(Shown("Card/ShopTab/shopBt"));
  EXPECT_TRUE(Shown("Card/SkinTab/giftBt"));
  EXPECT_FALSE(Listed().empty());
}

TEST_F(GiftShopSceneTest, ABoughtSkinIsOwnedAndLeavesTheShop) {
  Load(1);
  // Ten crowns less the price of 8 leave the 2 checked below. The row's nid is 3 while the skin it
  // grants is number 10; the two numberings are separate.
  mc::setPrefs("crown", 10);
  ui_->OpenResourceBox(1);
  Frames(2);
  ASSERT_NE(CellOf(3), nullptr) << "skin 10 for 8 crowns";
  // The skins are further down the list: a drag up brings them into view.
  const float before = static_cast<RectTransform*>(Box("bg-2/background/layout"))->anchoredPosition().y;
  // The drag covers 500 pixels, and the list must have moved by more than 400 before the cell is
  // tapped, as the tap goes to the cell's place on screen.
  ScriptedInput::Drag(360, 300, 360, 800, 20);
  Frames(80);
  EXPECT_GT(static_cast<RectTransform*>(Box("bg-2/background/layout"))->anchoredPosition().y, before + 400);
  Tap(CellOf(3));
  EXPECT_TRUE(Base::hasGotSkin(10));
  EXPECT_EQ(Base::currentCrown, 2);
  EXPECT_EQ(CellOf(3), nullptr);
}

TEST_F(GiftShopSceneTest, TheTimedOfferIsUpOnTheMenuOnlyOnceTheLevelHasPassedTheGiftLevel) {
  Load(1);
  EXPECT_FALSE(OfferPanel()->activeSelf()) << "level 2 has not passed level 5";
  // The first scene is torn down before the second Load, so the offer is judged from a fresh start
  // at the higher level.
  GameSceneHarness::Reset();
  Load(10);
  ASSERT_TRUE(OfferPanel()->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::GiftUIHasShow), 1);
  const std::string left = FindDeep(OfferPanel()->transform(), "timeLeft")->gameObject()->GetComponent<Text>()->text();
  // The countdown is already running, so the text is one second short of a quarter of an hour. It
  // holds only while less than a second or so passes between the load and this read.
  EXPECT_EQ(left, "00:14:59");
}

TEST_F(GiftShopSceneTest, BuyingTheTimedOfferEndsItForGood) {
  Load(10);
  mc::setPrefs("crown", 20);
  ASSERT_TRUE(OfferPanel()->activeSelf());
  Transform* offer = FindDeep(OfferPanel()->transform(), "Offer12");
  ASSERT_NE(offer, nullptr);
  Tap(offer);
  // The offer costs 15 crowns: 20 less 15 leaves 5.
  EXPECT_EQ(Base::currentCrown, 5);
  EXPECT_EQ(Base::currentCoin, 800);
  EXPECT_EQ(Base::currentReverseMoney, 6) << "the first start's 3 and the offer's";
  EXPECT_FALSE(OfferPanel()->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::GiftTimeOut), 1);
  // Level 10 still qualifies for the offer, so after the reload only the saved purchase can keep
  // the panel hidden.
  Reload();
  EXPECT_FALSE(OfferPanel()->activeSelf());
}
}  // namespace
