#include "progression/ShopShowControll.h"

#include <gtest/gtest.h>

#include "GiftShopFixture.h"
#include "progression/SkinSetting.h"

namespace {
// The shop box as a scene lays it out: the switcher and the gift list on the
// box, the gift page with its container, the skin page with the skin list,
// and the two tabs, each a selected look and a button.
class ShopShowControllTest : public GiftShopFixture {
 protected:
  void SetUp() override {
    GiftShopFixture::SetUp();
    Config(
        "1,3,0,5,0,0,0,0,0,0,0,0,0,1,0,0,10,0,0,130\n"
        "2,4,0,5,0,0,0,0,0,0,0,0,0,2,0,0,10,0,0,130\n");
    list = GiftPage();
    box = list->gameObject();
    pages = box->AddComponent<ShopShowControll>();
    pages->shopObj = box->transform()->Find("bg-2")->gameObject();
    pages->skin_setting = Rect("SkinPage", box);
    Rect("SkinSetting", pages->skin_setting.get())->AddComponent<SkinSetting>();
    for (Ref<GameObject>* tab : {&pages->shopBack, &pages->shopBt, &pages->giftBack, &pages->giftBt})
      *tab = Rect("tab", box);
    ui->shopShowControll = pages;
    ui->_giftShop = list;
    box->SetActive(false);
  }

  // Which of shopBack, shopBt, giftBack, giftBt are shown.
  std::vector<bool> Tabs() const {
    return {pages->shopBack->activeSelf(), pages->shopBt->activeSelf(), pages->giftBack->activeSelf(),
            pages->giftBt->activeSelf()};
  }

  addGiftItem* list = nullptr;
  GameObject* box = nullptr;
  ShopShowControll* pages = nullptr;
};

TEST_F(ShopShowControllTest, ShowShopOpensTheBoxOnTheGiftPageWithThatPagesRows) {
  mc::stat = mc::PLAYING;
  pages->skin_setting->SetActive(true);
  pages->ShowShop(2);
  EXPECT_TRUE(box->activeSelf());
  EXPECT_TRUE(pages->shopObj->activeSelf());
  EXPECT_FALSE(pages->skin_setting->activeSelf());
  EXPECT_FALSE(ui->gameScence->activeSelf());
  EXPECT_FALSE(ui->mainScence->activeSelf());
  EXPECT_FALSE(ui->MM->activeSelf());
  EXPECT_EQ(Tabs(), (std::vector<bool>{true, false, false, true})) << "the shop tab shows as chosen";
  ASSERT_EQ(Cells().size(), 1u);
  EXPECT_EQ(Cells().front()->_config.nID, 4);

  // Closing the gift box during the round goes back to the round.
  ui->CloseGiftBox(0);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_TRUE(ui->gameScence->activeSelf());
  EXPECT_FALSE(ui->mainScence->activeSelf());
}

TEST_F(ShopShowControllTest, ShowGiftOpensTheBoxOnTheSkinPage) {
  pages->ShowGift();
  EXPECT_TRUE(box->activeSelf());
  EXPECT_FALSE(pages->shopObj->activeSelf());
  EXPECT_TRUE(pages->skin_setting->activeSelf());
  EXPECT_TRUE(GameObject::Find("SkinSetting")) << "the skin list is on screen for SetSkinData to refresh";
  EXPECT_FALSE(ui->gameScence->activeSelf());
  EXPECT_EQ(Tabs(), (std::vector<bool>{false, true, true, false})) << "the skin tab shows as chosen";
  // Its shop tab goes back to the gift page.
  ASSERT_TRUE(pages->CallOperation("ShowShop"));
  EXPECT_TRUE(pages->shopObj->activeSelf());
  EXPECT_FALSE(pages->skin_setting->activeSelf());
  EXPECT_EQ(Cells().size(), 1u) << "the buttons open page 1";
  EXPECT_EQ(Cells().front()->_config.nID, 3);
}

TEST_F(ShopShowControllTest, HideTypeOneIsTheSkinPageAndAnyOtherTheGiftPage) {
  for (int value : {1, 0, 2, -1, 1}) {
    SCOPED_TRACE(value);
    pages->HideType(value);
    EXPECT_EQ(Tabs(), value == 1 ? (std::vector<bool>{false, true, true, false})
                                 : (std::vector<bool>{true, false, false, true}));
  }
}

TEST_F(ShopShowControllTest, TheResourceBoxControlOpensTheGiftPageOne) {
  mc::stat = mc::WAITTING;
  ASSERT_TRUE(ui->CallOperation("OpenResourceBox"));
  EXPECT_TRUE(box->activeSelf());
  ASSERT_EQ(Cells().size(), 1u);
  EXPECT_EQ(Cells().front()->_config.nID, 3);
  ui->CloseGiftBox(0);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_TRUE(ui->mainScence->activeSelf());
}
}  // namespace
