/*
 * Drives the game scene's skin list the way a player does: a test taps the menu's skin button,
 * reads the cells back from the live object tree and checks locks, labels, the worn mark and the
 * unlock popup. The fixture prepares a saved state before it loads the scene, and the tests reach
 * the scene through the shared ui_. Open gives the list screen, Cells and CellOf turn its children
 * into CSCell pointers, and Locked and OnScreen judge a single cell. State changed by a tap or by
 * Base::SetSkinData is read back from the cells, the static game state and PlayerPrefs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/NowSkinIndex.h"
#include "play/SkinsListInfo.h"
#include "play/mc.h"
#include "progression/SkinSetting.h"
#include "scenes/InfoBoxes.h"
#include "scenes/SkinListContent.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/CSCell.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::FindDeep;
using GameSceneHarness::Frames;
using GameSceneHarness::Tap;

// The real game scene at level 4, a fresh player: the skin list opened with the menu's skin button.
class SkinListSceneTest : public ::testing::Test {
 protected:
  // The saved state has to be in place before Load, since the scene starts from it. A failed
  // ASSERT here makes gtest skip the test body, so the tests may use ui_ without checking it.
  void SetUp() override {
    GameSceneHarness::Prepare(4, 2);
    GameSceneHarness::GreetedToday();
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    ui_ = UI::Instance();
    ASSERT_TRUE(ui_);
  }
  void TearDown() override { GameSceneHarness::Reset(); }

  SkinSetting* Open() {
    Tap(FindDeep(ui_->MM->transform(), "SkinButton"));
    GameObject* screen = GameObject::Find(SkinSetting::kObjectName);
    return screen ? screen->GetComponent<SkinSetting>() : nullptr;
  }
  static std::vector<CSCell*> Cells(const SkinSetting* list) {
    std::vector<CSCell*> out;
    for (Transform* t : list->itemList->transform()->children()) out.push_back(t->gameObject()->GetComponent<CSCell>());
    return out;
  }
  // Searches by id, not by position, and gives null when no cell has that id.
  static CSCell* CellOf(const SkinSetting* list, int id) {
    for (CSCell* c : Cells(list))
      if (c->id == id) return c;
    return nullptr;
  }
  // Looks only at the first object of notGetList, so that list must not be empty.
  static bool Locked(const CSCell* cell) { return cell->notGetList.front()->activeSelf(); }
  // The limits are inclusive: a cell at x 600 that is 120 wide ends at exactly 720 and still
  // counts.
  static bool OnScreen(const CSCell* cell) {
    const Rect r = static_cast<RectTransform*>(cell->transform())->worldRect();
    return r.x >= 0 && r.x + r.width <= 720 && r.y >= 0 && r.y + r.height <= 1280;
  }

  Ref<UI> ui_;
};

TEST_F(SkinListSceneTest, TheSkinButtonListsAllTwentySkinsEachWithItsOwnIconOnScreen) {
  SkinSetting* list = Open();
  ASSERT_NE(list, nullptr) << "the skin list is not on screen";
  EXPECT_FALSE(ui_->mainScence->activeSelf());
  const std::vector<CSCell*> cells = Cells(list);
  ASSERT_EQ(cells.size(), 20u);
  for (int id = 0; id < 20; ++id) {
    const CSCell* cell = cells[static_cast<std::size_t>(id)];
    SCOPED_TRACE("skin " + std::to_string(id));
    EXPECT_EQ(cell->id, id);
    EXPECT_TRUE(OnScreen(cell));
    // Its picture is the icon made for that skin.
    Transform* icon = cell->icon->transform();
    // GetChild(0) below needs this child, hence an ASSERT and not an EXPECT.
    ASSERT_EQ(icon->childCount(), 1);
    EXPECT_EQ(icon->GetChild(0)->gameObject()->name(), SkinListContent::IconTemplateName(id));
    EXPECT_EQ(Locked(cell), id != 0) << "a fresh player owns skin 0 only";
  }
  EXPECT_TRUE(cells[0]->choose->activeSelf());
  EXPECT_EQ(cells[1]->iname->GetComponent<Text>()->text(), "Cherry");
  EXPECT_EQ(cells[13]->desc->GetComponent<Text>()->text(), "$1.99");
  EXPECT_TRUE(cells[13]->desc->activeSelf());
  EXPECT_FALSE(cells[8]->desc->activeSelf()) << "a depth skin shows its bar";
  EXPECT_TRUE(cells[8]->pbar->activeSelf());

  Tap(FindDeep(ui_->secondFuncBox->transform(), InfoBoxes::kGiftBox)->Find("Card/Close"));
  EXPECT_EQ(GameObject::Find(SkinSetting::kObjectName), nullptr);
  EXPECT_TRUE(ui_->mainScence->activeSelf());
  EXPECT_TRUE(ui_->MM->activeInHierarchy());
}

TEST_F(SkinListSceneTest, ASkinBoughtWhileTheListIsShownAppearsOwnedAndPressingItWearsIt) {
  SkinSetting* list = Open();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Locked(CellOf(list, 3)));

  // What a gift purchase of skin 3 does.
  Base::SetSkinData(3, true);
  // No frame runs between the change and this lookup, so the open list must have refreshed its
  // cells during SetSkinData itself.
  CSCell* bought = CellOf(list, 3);
  EXPECT_FALSE(Locked(bought));
  EXPECT_EQ(bought->desc->GetComponent<Text>()->text(), "");
  Frames(1);

  Tap(bought->transform());
  EXPECT_EQ(Base::currentSkin, 3);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSkin), 3);
  auto* models = GameObject::Find(SkinsListInfo::kObjectName)->GetComponent<SkinsListInfo>();
  EXPECT_TRUE(models->Skins[3]->activeSelf()) << "the ball wears skin 3";
  EXPECT_FALSE(models->Skins[0]->activeSelf());
  EXPECT_EQ(NowSkinIndex::GetOrCreate()->NowIndex, 3);
  EXPECT_TRUE(CellOf(list, 3)->choose->activeSelf());
  EXPECT_FALSE(CellOf(list, 0)->choose->activeSelf());
}

TEST_F(SkinListSceneTest, PressingALockedSkinShowsWhatItTakesAndClosingThePopupKeepsTheList) {
  SkinSetting* list = Open();
  ASSERT_NE(list, nullptr);
  Tap(CellOf(list, 5)->transform());
  ASSERT_TRUE(ui_->SKINSSHOWTEXT->gameObject()->activeInHierarchy());
  EXPECT_EQ(ui_->SKINSSHOWTEXT->text(), "Reach level 16 to unlock");
  // The 4 is the level that SetUp prepared, the 16 the level skin 5 asks for.
  EXPECT_EQ(ui_->SKINSSHOWTRATEEXT->text(), "4/16");
  EXPECT_EQ(mc::stat, mc::ADING);
  EXPECT_EQ(Base::currentSkin, 0);

  ui_->closeSkinShow();
  EXPECT_EQ(mc::stat, mc::WAITTING);
  EXPECT_NE(GameObject::Find(SkinSetting::kObjectName), nullptr);
}
}  // namespace
