/*
 * Exercises one shop cell from its table row to the wallet: what it shows, what it charges and
 * what it grants. Most tests set the wallet, load a row with Config, build a cell for it and call
 * Buy, then compare Base's live values and often the stored copies. Payment, grant and purchase
 * count must move together or not at all. Video offers add a step, because their grant waits for
 * the end of the video and the views are counted across all cells.
 */
#include "progression/initGiftItem1.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GiftShopFixture.h"
#include "core/PrefKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/updateSeeAdText.h"
#include "services/AdsManager.h"
#include "support/AdVideo.h"
#include "support/DebugLog.h"

namespace {
using T = GiftItemType;

class InitGiftItem1Test : public GiftShopFixture {
 protected:
  // The wallet every case starts from.
  void Wallet(int coins, int crowns, int spirit) {
    mc::setPrefs("coin", coins);
    mc::setPrefs("crown", crowns);
    mc::setPrefs("spirit", spirit);
  }
  // Looks a row up by its nid, the second column and not the first: the row starting with 1,30 is
  // found as 30.
  const GiftItemConfigInstanceCSV& Row(GiftShopConfig* config, int nid) {
    const GiftItemConfigInstanceCSV* row = config->Find(nid);
    EXPECT_NE(row, nullptr) << "nid " << nid;
    return *row;
  }
};

TEST_F(InitGiftItem1Test, BuyOneGrantsEachKindOfReward) {
  struct Case {
    const char* name;
    GiftItemType type;
    int value;
    std::function<void()> check;
  };
  // The expected values are the starting wallet plus the amount: 100 + 500 coins, 10 + 3 crowns, 4
  // + 5 spirit, 1 + 2 revive tokens. Most cases check both the live value and the stored one,
  // since a grant that reached only one of them would be lost or unseen.
  const Case cases[] = {
      {"no ads", T::Removead, 1,
       [] {
         EXPECT_TRUE(Base::isNoAds);
         EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::NoAds), 1);
       }},
      {"coins", T::Coin, 500,
       [] {
         EXPECT_EQ(Base::currentCoin, 600);
         EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentCoin), 600);
       }},
      {"crowns", T::Crown, 3,
       [] {
         EXPECT_EQ(Base::currentCrown, 13);
         EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentCrown), 13);
       }},
      {"spirit above the cap of 5", T::Spirit, 5,
       [] {
         EXPECT_EQ(Base::currentSpirit, 9);
         EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSpirit), 9);
       }},
      {"revive tokens", T::Revive, 2,
       [] {
         EXPECT_EQ(Base::currentReverseMoney, 3);
         EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), 3);
       }},
      {"infinite spirit", T::InfiniteSpirit, 1,
       [] {
         EXPECT_TRUE(Base::isInifiteSpirite);
         EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::inifiteSpirite), 1);
       }},
      {"infinite revive", T::InfiniteRevive, 1,
       [] {
         EXPECT_TRUE(Base::isInifiteRevive);
         EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::inifiteRevive), 1);
       }},
      {"skin amount 3 is skin 2", T::Skin, 3,
       [] {
         // Skin amounts count from 1, which leaves 0 in the column to mean no skin. Amount 3
         // therefore sets the character at index 2, and the new skin is put on at once.
         EXPECT_EQ(Base::strSkin, "10100000000000000000");
         EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strSkin), "10100000000000000000");
         EXPECT_EQ(Base::currentSkin, 2);
         EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSkin), 2);
       }},
      {"nothing", T::invalide, 7,
       [] {
         EXPECT_EQ(Base::currentCoin, 100);
         EXPECT_EQ(Base::strSkin, "10000000000000000000");
         EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::NoAds));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Grants such as no ads would carry over into later cases, so the store and the class state
    // both start anew before the wallet is filled.
    PlayerPrefs::OpenInMemory();
    ClassState::ResetAll();
    Wallet(100, 10, 4);
    mc::setPrefs("revivemoney", 1);
    initGiftItem1::BuyOne(c.type, c.value, true);
    c.check();
  }
}

TEST_F(InitGiftItem1Test, GetItemsGrantsTheWholeBundleForNothing) {
  Wallet(100, 10, 1);
  GiftShopConfig* config = Config("1,30,0,500,2,0,0,0,0,0,0,0,0,1,0,0,999,99,0,130\n");
  // The row is priced at 999 coins and 99 crowns, far above the wallet of 100 and 10, so the grant
  // shows that getItems asks for no payment.
  initGiftItem1::getItems(Row(config, 30).item, false);
  EXPECT_EQ(Base::currentCoin, 600);
  EXPECT_EQ(Base::currentCrown, 12);
}

TEST_F(InitGiftItem1Test, ARefusedPaymentChangesNothing) {
  // The coins would cover their part of the price but one crown is short of two. A purchase that
  // took the coins before checking the crowns would leave 50 here.
  Wallet(150, 1, 3);
  // 100 coins and 2 crowns for 50 coins and a revive token.
  GiftShopConfig* config = Config("1,5,0,50,0,0,1,0,0,0,0,3,0,1,0,0,100,2,0,130\n");
  initGiftItem1* cell = CellFor(Row(config, 5));
  cell->Buy();
  EXPECT_EQ(Base::currentCoin, 150);
  EXPECT_EQ(Base::currentCrown, 1);
  EXPECT_EQ(Base::currentSpirit, 3);
  EXPECT_EQ(Base::currentReverseMoney, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentCoin), 150);
  EXPECT_EQ(Base::shopDatas[5], 0) << "no purchase counted";
  EXPECT_TRUE(cell->gameObject()->activeSelf());
  EXPECT_FALSE(ui->messagebox->activeSelf()) << "a refused price shows nothing";
}

TEST_F(InitGiftItem1Test, ATwoEntryBundleGrantsBothAndShowsNoSingleAmount) {
  Wallet(150, 0, 5);
  GiftShopConfig* config = Config("1,24,0,500,0,5,0,0,0,0,0,0,0,1,0,0,100,0,0,130\n");
  initGiftItem1* cell = CellFor(Row(config, 24));
  EXPECT_EQ(Label(cell, initGiftItem1::kCount)->text(), "") << "two entries: no amount";
  EXPECT_EQ(Label(cell, initGiftItem1::kMoney)->text(), "100");
  // 150 coins less the price of 100 plus the 500 granted make 550.
  cell->Buy();
  EXPECT_EQ(Base::currentCoin, 550) << "400 net";
  EXPECT_EQ(Base::currentSpirit, 10) << "spirit from a bundle goes past the cap of 5";
  EXPECT_EQ(Base::shopDatas, SavedDataCodec::IntList{}) << "an unlimited row outside the counted ids is not counted";
}

// The first price that is set is the one shown: spirit, then crowns, then coins, then the video offer.
TEST_F(InitGiftItem1Test, ThePriceShownIsTheFirstOfSpiritCrownsCoinsVideo) {
  struct Case {
    const char* row;
    const char* money;
    int icon;  // width of the price icon's sprite: 11 spirit, 12 crown, 13 coin, 14 video, 0 none
    bool backShown;
    bool priceShownAfterStart;
  };
  // The four price columns stand in the order video, spirit, coins, crowns, which is not the order
  // of choice. The first row sets all four and shows the spirit price of 2. Its video flag still
  // hides the text and the icon, while the backing goes only when the video itself is the price
  // shown. A row without a price keeps its parts, with empty text.
  const Case cases[] = {
      {"1,1,0,5,0,0,0,0,0,0,0,0,0,1,1,2,4,3,0,130\n", "2", 11, true, false},
      {"1,1,0,5,0,0,0,0,0,0,0,0,0,1,0,0,4,3,0,130\n", "3", 12, true, true},
      {"1,1,0,5,0,0,0,0,0,0,0,0,0,1,0,0,4,0,0,130\n", "4", 13, true, true},
      {"1,1,0,5,0,0,0,0,0,0,0,0,0,1,1,0,0,0,0,130\n", "Free", 14, false, false},
      {"1,1,0,5,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,130\n", "", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    GiftShopConfig* config = Config(c.row);
    initGiftItem1* cell = CellFor(Row(config, 1));
    EXPECT_EQ(Label(cell, initGiftItem1::kMoney)->text(), c.money);
    EXPECT_EQ(SpriteWidth(Part(cell, initGiftItem1::kMoneyIcon)), c.icon);
    EXPECT_EQ(Part(cell, initGiftItem1::kMoneyBack)->activeSelf(), c.backShown);
    EXPECT_EQ(Part(cell, initGiftItem1::kMoney)->activeSelf(), c.priceShownAfterStart)
        << "a video offer hides its price";
    EXPECT_EQ(Part(cell, initGiftItem1::kMoneyIcon)->activeSelf(), c.priceShownAfterStart);
  }
}

TEST_F(InitGiftItem1Test, TheIconIsTheFirstRewardsAndTheAmountIsShownForOne) {
  struct Case {
    const char* name;
    const char* rewards;  // the eight reward columns
    const char* icon;     // the template copied into itemIcon, or null
    int skinSprite;       // width of the skin icon's sprite, 0 when not a skin
    const char* count;
  };
  // The icon follows the order of the columns, so coins win over revive tokens in the last row,
  // and two rewards leave the amount empty. The skin sprites are 100 wide plus the skin's number:
  // amount 3 is skin 2 and 102 wide. Skin 0 gets its name but no icon.
  const Case cases[] = {
      {"coins", "0,500,0,0,0,0,0,0", "icon-coin", 0, "x500"},
      {"crowns", "0,0,3,0,0,0,0,0", "icon-crown", 0, "x3"},
      {"spirit", "0,0,0,2,0,0,0,0", "icon-spirit", 0, "x2"},
      {"revive", "0,0,0,0,4,0,0,0", "icon-revive", 0, "x4"},
      {"no ads", "1,0,0,0,0,0,0,0", "icon-noad", 0, "Remove ads"},
      {"infinite spirit", "0,0,0,0,0,1,0,0", "icon-infiniteSpirit", 0, "Unlimited spirit"},
      {"infinite revive", "0,0,0,0,0,0,1,0", "icon-infiniteRevive", 0, "Unlimited revives"},
      {"skin amount 3 is skin 2", "0,0,0,0,0,0,0,3", "icon-skin", 102, "Lime"},
      {"skin amount 20 is skin 19", "0,0,0,0,0,0,0,20", "icon-skin", 119, "Legend"},
      {"skin 0 has no picture", "0,0,0,0,0,0,0,1", nullptr, 0, "Classic"},
      {"coins and revive: the coin's icon", "0,50,0,0,2,0,0,0", "icon-coin", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything around the reward columns stays fixed, with a price of 10 coins, so only the
    // rewards can change the result.
    GiftShopConfig* config = Config(std::string("1,1,") + c.rewards + ",0,0,0,1,0,0,10,0,0,130\n");
    initGiftItem1* cell = CellFor(Row(config, 1));
    Transform* icons = cell->transform()->Find(initGiftItem1::kItemIcon);
    ASSERT_EQ(icons->childCount(), c.icon ? 1 : 0);
    if (c.icon) {
      EXPECT_EQ(icons->GetChild(0)->gameObject()->name(), c.icon);
      EXPECT_EQ(SpriteWidth(icons->GetChild(0)->gameObject()), c.skinSprite);
    }
    EXPECT_EQ(Label(cell, initGiftItem1::kCount)->text(), c.count);
  }
}

TEST_F(InitGiftItem1Test, AnImgShowsThatPictureBehindTheCell) {
  struct Case {
    int img;
    bool shown;
    int width;
  };
  // The width tells the pictures apart, as picture 2 is 2 wide and picture 3 is 3 wide. An img of
  // 0 means no picture, and then IMG is hidden.
  for (const Case& c : {Case{2, true, 2}, Case{3, true, 3}, Case{0, false, 0}}) {
    SCOPED_TRACE(c.img);
    GiftShopConfig* config = Config("1,1,0,5,0,0,0,0,0,0,0,0,0,1,0,0,10,0," + std::to_string(c.img) + ",130\n");
    initGiftItem1* cell = CellFor(Row(config, 1));
    EXPECT_EQ(cell->IMG->activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(SpriteWidth(cell->BG.get()), c.width);
    }
  }
}

// A video offer grants its bundle only after its video has been watched, and
// says so when no network has one.
TEST_F(InitGiftItem1Test, AVideoOfferGrantsItsBundleOnlyAfterAWatchedVideo) {
  struct Case {
    bool video;
    int spirit, purchases, views;
  };
  for (const Case& c : {Case{false, 1, 0, 0}, Case{true, 2, 1, 1}}) {
    SCOPED_TRACE(c.video ? "with a video" : "without one");
    // The view count belongs to the class and not to a cell, so it is cleared before each case.
    initGiftItem1::ResetClassState();
    Wallet(0, 0, 1);
    Base::shopDatas[2] = 0;
    ui->messagebox->SetActive(false);
    // Both networks get the same rate, because a single one with a video would be enough to serve
    // the offer.
    AdVideo::Ready({{"vexa.fill_rate", c.video ? "1" : "0"}, {"pellam.fill_rate", c.video ? "1" : "0"}});
    AdVideo::Frames(2);
    GiftShopConfig* config = Config("1,2,0,0,0,1,0,0,0,0,0,3,0,1,1,0,0,0,2,130\n");
    initGiftItem1* cell = CellFor(Row(config, 2));
    cell->Buy();
    // This holds in both cases: with a video it has only started, and without one Buy shows the
    // message instead.
    EXPECT_EQ(Base::currentSpirit, 1) << "nothing is granted before the video ends";
    EXPECT_EQ(ui->messagebox->activeSelf(), !c.video);
    if (!c.video) {
      EXPECT_EQ(ui->messageText->text(), "No video available right now. Try again later.");
    }
    // Returns whether there was a video to watch. Only then do the spirit, the purchase count and
    // the view count each go up by one.
    EXPECT_EQ(AdVideo::WatchToEnd(), c.video);
    EXPECT_EQ(Base::currentSpirit, c.spirit);
    EXPECT_EQ(Base::shopDatas[2], c.purchases);
    EXPECT_EQ(initGiftItem1::ADSLimitCount, c.views);
  }
}

// The run's last allowed view disables every advertisement offer; the counter label follows.
TEST_F(InitGiftItem1Test, TheLastAllowedViewDisablesTheVideoOffersAndTheLabelCountsThem) {
  AdVideo::Ready();
  AdVideo::Frames(2);
  GiftShopConfig* config = Config(
      "1,2,0,0,0,1,0,0,0,0,0,3,0,1,1,0,0,0,2,130\n"
      "2,3,0,0,0,1,0,0,0,0,0,3,0,1,1,0,0,0,2,130\n");
  initGiftItem1* cell = CellFor(Row(config, 2));
  initGiftItem1* other = CellFor(Row(config, 3));
  Text* label = GameObject::CreateWith<RectTransform>("count")->AddComponent<Text>();
  label->gameObject()->AddComponent<updateSeeAdText>()->text = label;
  // One view short of the limit, so a single video is enough to reach it.
  initGiftItem1::ADSLimitCount = 4;
  AdVideo::Frames(1);
  EXPECT_EQ(label->text(), "4/5") << "five views a run, as the ad table says";
  ASSERT_TRUE(other->GetComponent<Button>()->interactable());

  // The view is spent through one cell, but the limit is shared, so the button of the other cell
  // must go dead as well.
  cell->Buy();
  ASSERT_TRUE(AdVideo::WatchToEnd());
  EXPECT_EQ(initGiftItem1::ADSLimitCount, 5);
  EXPECT_EQ(label->text(), "5/5");
  EXPECT_FALSE(other->GetComponent<Button>()->interactable());
  const int spirit = Base::currentSpirit;
  AdVideo::Frames(2);
  // Calling Buy directly goes past the disabled button, so the limit has to hold inside Buy too.
  other->Buy();
  EXPECT_FALSE(AdsManager::Instance()->AdShowing()) << "no video once the views are used up";
  EXPECT_EQ(Base::currentSpirit, spirit);
}

// Every purchase counts, so a row's limit binds: the last purchase allowed
// takes the cell away and the count is stored with the others.
TEST_F(InitGiftItem1Test, APurchaseCountsAndTheLastAllowedTakesTheCellAway) {
  Wallet(500, 0, 1);
  // The limit is 2 and each purchase trades 100 coins for one spirit, so two purchases take 500
  // coins to 300 and 1 spirit to 3.
  GiftShopConfig* config = Config("1,5,0,0,0,1,0,0,0,0,0,2,0,1,0,0,100,0,0,130\n");
  initGiftItem1* cell = CellFor(Row(config, 5));
  cell->Buy();
  EXPECT_EQ(Base::shopDatas[5], 1);
  // The nid is the index into the stored list, so the purchase of row 5 shows up in the sixth
  // place.
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strShopData), "0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_TRUE(cell->gameObject()->activeSelf()) << "one purchase of two left";
  cell->Buy();
  EXPECT_EQ(Base::shopDatas[5], 2);
  EXPECT_FALSE(cell->gameObject()->activeSelf());
  EXPECT_EQ(Base::currentCoin, 300);
  EXPECT_EQ(Base::currentSpirit, 3);
}

TEST_F(InitGiftItem1Test, TheCellsButtonBuys) {
  Wallet(100, 0, 1);
  GiftShopConfig* config = Config("1,5,0,0,0,1,0,0,0,0,0,0,0,1,0,0,40,0,0,130\n");
  initGiftItem1* cell = CellFor(Row(config, 5));
  // Goes through the button rather than Buy, so it fails if the two are not connected: 100 - 40
  // coins, 1 + 1 spirit.
  cell->GetComponent<Button>()->Press();
  EXPECT_EQ(Base::currentCoin, 60);
  EXPECT_EQ(Base::currentSpirit, 2);
}
}  // namespace
