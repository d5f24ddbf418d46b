/*
 * Drives the menu's currency chips in the loaded game scene and checks the panel they open: its
 * title, its three offers, what a tapped offer adds to the balance, and the return to the menu
 * afterwards. SetUp keeps references to the UI and the panel, and the helpers reach cells and
 * labels from there by child position and name. Two tests go through real taps on the chips, while
 * the last calls ShowType directly to pass a type number that no chip test uses and a shortened
 * offer list.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progression/BuyConfig.h"
#include "progression/TiliAddChild.h"
#include "scenes/InfoBoxes.h"
#include "scenes/MenuLayer.h"
#include "support/DebugLog.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

// A panel whose parent is switched off counts as not shown, as does an empty reference.
bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// The real game scene; the menu's currency chips open the resource panel, taps go through the UI system.
class ResourcePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(3, 11);
    GameSceneHarness::GreetedToday();
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(3);
    ui_ = UI::Instance();
    ASSERT_TRUE(ui_);
    panel_ = ui_->secondFuncBox->transform()->Find(InfoBoxes::kResourceBox)->gameObject();
  }
  void TearDown() override { GameSceneHarness::Reset(); }

  // The chip has to be on screen, so within one test a second chip can be tapped only after the
  // panel has closed and the menu is back.
  void TapChip(const char* chip) {
    GameSceneHarness::Tap(ui_->mainScence->transform()->Find(std::string("Currencies/") + chip));
  }
  // Goes by child order: second child of the panel, then its first child. Adding a child ahead of
  // either one would send the cell checks to the wrong object.
  Transform* Cells() const { return panel_->transform()->GetChild(1)->GetChild(0); }
  // A cell without the named child gives an empty string, so a changed layout shows up as a failed
  // comparison instead of a null dereference.
  std::string CellText(int cell, const char* child) const {
    Transform* t = Cells()->GetChild(cell)->Find(child);
    return t ? t->gameObject()->GetComponentInChildren<Text>(true)->text() : "";
  }
  std::string Title() const { return panel_->transform()->Find("title")->gameObject()->GetComponent<Text>()->text(); }

  Ref<UI> ui_;
  Ref<GameObject> panel_;
};

TEST_F(ResourcePanelTest, EachChipOpensItsTypesThreeOffersAndAnOfferIsGivenFree) {
  PlayerPrefs::SetInt(PrefKeys::currentCoin, 40);
  // The saved and the in-memory coin balance start equal, so one grant of 100 must bring both from
  // 40 to 140.
  Base::currentCoin = 40;
  for (const char* chip : {MenuLayer::kSpiritChip, MenuLayer::kCoinChip, MenuLayer::kReviveChip}) {
    SCOPED_TRACE(chip);
    // Read anew on each pass, so the checks below measure what this one offer adds.
    const int spirit = Base::currentSpirit, coins = Base::currentCoin, tokens = Base::currentReverseMoney;
    TapChip(chip);
    ASSERT_TRUE(Shown(panel_));
    EXPECT_FALSE(Shown(ui_->mainScence));
    EXPECT_FALSE(Shown(ui_->gameScence));
    // Staying at three on every pass also shows that the cells of the previous type do not pile
    // up.
    ASSERT_EQ(Cells()->childCount(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CellText(i, "text"), "Get");
    const std::string chipName = chip;
    if (chipName == MenuLayer::kSpiritChip) {
      EXPECT_EQ(Title(), "Spirit");
      // Joining the labels checks amounts and order at once: X1, X2 and X5 from first cell to
      // third. Each branch then taps a different cell, here the third, so the balance must grow by
      // 5.
      EXPECT_EQ(CellText(0, "count") + CellText(1, "count") + CellText(2, "count"), "X1X2X5");
      GameSceneHarness::Tap(Cells()->GetChild(2)->Find("text"));
      EXPECT_EQ(Base::currentSpirit, spirit + 5) << "not capped";
      EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSpirit), spirit + 5);
      EXPECT_EQ(ui_->spiritCount->text(), std::to_string(spirit + 5));
    } else if (chipName == MenuLayer::kCoinChip) {
      EXPECT_EQ(Title(), "Coins");
      EXPECT_EQ(CellText(0, "count") + CellText(1, "count") + CellText(2, "count"), "X100X500X1000");
      GameSceneHarness::Tap(Cells()->GetChild(0)->Find("text"));
      EXPECT_EQ(Base::currentCoin, coins + 100);
      EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentCoin), coins + 100);
    } else {
      EXPECT_EQ(Title(), "Revive tokens");
      EXPECT_EQ(CellText(0, "count") + CellText(1, "count") + CellText(2, "count"), "X1X3X5");
      GameSceneHarness::Tap(Cells()->GetChild(1)->Find("text"));
      EXPECT_EQ(Base::currentReverseMoney, tokens + 3);
      EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), tokens + 3);
    }
    EXPECT_FALSE(Shown(panel_)) << "a grant closes the panel";
    EXPECT_TRUE(Shown(ui_->mainScence));
    EXPECT_TRUE(Shown(ui_->gameScence)) << "the menu gets its level caption back";
  }
}

// The cells stand one under the other; the list is at least 800 tall and its top stays at the view's top.
TEST_F(ResourcePanelTest, TheOffersAreStackedInAListOfAtLeast800) {
  TapChip(MenuLayer::kCoinChip);
  auto* list = Cells()->gameObject()->GetComponent<RectTransform>();
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(Cells()->GetChild(i)->gameObject()->GetComponent<RectTransform>()->anchoredPosition().y,
                    -10.0f - 260.0f * static_cast<float>(i));
  // The cells start at 10, 270 and 530 below the top; with a height of 240 the third ends at 770,
  // so it is the minimum of 800 that sets the list's height.
  EXPECT_FLOAT_EQ(list->size().y, 800);
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, -800);
  EXPECT_FALSE(panel_->GetComponent<TiliAddChild>()->isChange);
}

// A type the panel has no offers for, or too few offers, opens nothing and says so once.
TEST_F(ResourcePanelTest, AnUnknownTypeOrAShortListOpensNothing) {
  auto* tili = panel_->GetComponent<TiliAddChild>();
  tili->ShowType(5);
  // The repeated call leaves the log count below at one only if the message is not written again.
  tili->ShowType(5);
  EXPECT_FALSE(Shown(panel_));
  EXPECT_TRUE(Shown(ui_->mainScence));
  EXPECT_EQ(DebugLog::LinesWith("no resource type 5"), 1);
  // Two amounts are one short of the three cells. The list is replaced after the scene has loaded,
  // so ShowType has to look at its current length.
  panel_->GetComponent<BuyConfig>()->TCounts_2 = {1, 3};
  tili->ShowType(2);
  EXPECT_FALSE(Shown(panel_));
  EXPECT_EQ(DebugLog::LinesWith("fewer than three offers for type 2"), 1);
}
}  // namespace
