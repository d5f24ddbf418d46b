/*
 * Builds the skin list from a small skin table written by each test, then checks its cells, scroll
 * position, presses, unlock sweep and try-on. A test writes the table and sets the progress values
 * in Base first, and MakeList comes after, because switching the list's root on is what builds the
 * cells. Presses, SetSkinData and CheckSkin then work on the same state: the worn skin, the
 * ownership string in Base and its stored copy in PlayerPrefs. A change of ownership or worn skin
 * rebuilds the cells, so a cell pointer taken before it no longer belongs to the list.
 */
#include "progression/SkinSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/ActiveSkinEffect.h"
#include "play/NowSkinIndex.h"
#include "play/SkinsListInfo.h"
#include "play/mc.h"
#include "progression/HideSkinUI.h"
#include "progression/SkinChooseOnClick.h"
#include "services/Debug.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"
#include "support/ScratchDir.h"
#include "tower/Base.h"
#include "ui/CSCell.h"
#include "ui/UI.h"

namespace {
// Makes the object with a RectTransform from the start, which is what makes the static cast valid.
// A null parent puts it at the top of the scene.
RectTransform* Rect(const char* name, Transform* parent, glm::vec2 size = {100, 100}) {
  auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
  rt->SetSizeDelta(size);
  return rt;
}

Text* Label(const char* name, Transform* parent) { return Rect(name, parent)->gameObject()->AddComponent<Text>(); }

// Needs a label that carries a Text component; the result of GetComponent is used without a check.
std::string TextOf(const Ref<GameObject>& label) { return label->GetComponent<Text>()->text(); }

// The skin list with the parts the code relies on: "SkinSetting" over a
// "backgroundSkin" and a one-column "layout" of 100×100 cells under 10 of
// padding, the hidden cell template, and icon templates for the first rows.
class SkinSettingTest : public ::testing::Test {
 protected:
  // The scratch directory becomes the sole search path, so the table a test writes there is the
  // one the list reads. Config and class state are reset as well, since both outlive a single
  // test.
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    saved_ = Resources::searchPaths();
    Resources::SetSearchPaths({scratch_.path()});
    Config::Reset();
    ClassState::ResetAll();
    Debug::ClearLog();
    // The sweep's message opens the skin store, the scene below this one.
    SceneManager::SetBuildScene(0, "store", [] {});
    SceneManager::SetBuildScene(1, "game", [] {});
    // The test starts in scene 1, so an answer that leads to scene 0 shows up as a change of the
    // active scene.
    ASSERT_TRUE(SceneManager::LoadSceneNow("game"));
  }
  // The engine shuts down before the preferences close, so the store is still open while objects
  // go away. The search paths go back to what they were before the test, since they are shared by
  // the whole process.
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    Resources::SetSearchPaths(saved_);
    Config::Reset();
    PlayerPrefs::Close();
    ClassState::ResetAll();
  }

  // Rows after the header "id,skinid,open,level,dig,days,cash,material,name,desc"; the id is the row number.
  void WriteTable(const std::vector<std::string>& rows) {
    // The stream closes when the function returns, so the file is complete before MakeList reads
    // it. A row given as "0,1,0,..." first in the vector becomes "1,0,1,0,...": row id 1 for skin
    // 0.
    std::ofstream out(scratch_.path() / "skin.csv");
    out << "id,skinid,open,level,dig,days,cash,material,name,desc\n";
    for (std::size_t i = 0; i < rows.size(); ++i) out << i + 1 << "," << rows[i] << "\n";
  }

  // Tests that need a popup, message or icon sprite call this before MakeList. The box and its
  // title start hidden, so a later check that the box is shown proves that a message was opened.
  void MakeUI() {
    ui_ = GameObject::CreateWith<RectTransform>("UI")->AddComponent<UI>();
    GameObject* box = Rect("messagebox", nullptr)->gameObject();
    ui_->messagebox = box;
    ui_->messageText = Label("messageText", box->transform());
    ui_->messageTitle = Label("messageTitle", box->transform());
    ui_->messageTitle->gameObject()->SetActive(false);
    box->SetActive(false);
    star_ = Sprite::Create(std::make_shared<Texture2D>(2, 2));
    // The first icon is the star expected on unreleased skins; the second is a different sprite,
    // so picking the wrong entry fails the comparison.
    ui_->icons = {star_, Sprite::Create(std::make_shared<Texture2D>(3, 3))};
    ui_->SKINSSHOWTEXT = Label("SKINSSHOWTEXT", nullptr);
    ui_->SKINSSHOWTRATEEXT = Label("SKINSSHOWTRATEEXT", nullptr);
  }

  // Builds the hidden template that the list copies for each row. The press component and the
  // button's operation refer to the template's own objects, so in a copy they have to lead to the
  // copy; otherwise pressing a cell would not act on that cell's skin.
  GameObject* MakeCell(Transform* parent, int icons) {
    RectTransform* root = Rect("cell", parent);
    root->gameObject()->SetActive(false);
    auto* cell = root->gameObject()->AddComponent<CSCell>();
    cell->choose = Rect("choose", root)->gameObject();
    cell->bgimg = Rect("bgimg", root)->gameObject();
    cell->icon = Rect("icon", root)->gameObject();
    cell->icon->AddComponent<Image>();
    // Both parts of the locked look are in one list, and the tests expect them to be switched
    // together.
    cell->notGetList = {Rect("veil", root)->gameObject(), Rect("lock", root)->gameObject()};
    cell->iname = Label("iname", root)->gameObject();
    cell->desc = Label("desc", root)->gameObject();
    cell->descbak = Label("descbak", root)->gameObject();
    cell->descbak->SetActive(false);
    cell->selected = Rect("selected", root)->gameObject();
    cell->pbar = Rect("pbar", root)->gameObject();
    cell->process = Rect("process", cell->pbar->transform())->gameObject()->AddComponent<Image>();
    cell->pbar->SetActive(false);
    // Live objects under a hidden holder stand in for the icon templates.
    GameObject* holder = GameObject::Create("icons");
    holder->SetActive(false);
    // The numbered names survive into the copies, which lets a test tell which template ended up
    // in which cell.
    for (int i = 0; i < icons; ++i)
      cell->iconList.emplace_back(Rect(("icon" + std::to_string(i)).c_str(), holder->transform())->gameObject());
    auto* press = root->gameObject()->AddComponent<SkinChooseOnClick>();
    press->cell = root->gameObject();
    root->gameObject()->AddComponent<Button>()->onClick().AddOperation(press, "OnClickSkin");
    return root->gameObject();
  }

  // The root stays inactive until itemList and itemCell are set, because activating it starts the
  // build, which needs both. Pass fewer icons than rows to get cells without an icon template.
  SkinSetting* MakeList(int icons = 20) {
    RectTransform* root = Rect(SkinSetting::kObjectName, nullptr, {100, 800});
    root->gameObject()->SetActive(false);
    Rect(SkinChooseOnClick::kBackground, root);
    RectTransform* layout = Rect(SkinSetting::kLayout, root, {0, 800});
    // Anchored to the root's top edge with the pivot at its own bottom, the layout's y is the
    // distance from the root's top to the layout's bottom. So y = -height puts both tops level,
    // and anything added to that scrolls the list up.
    layout->SetAnchors({0, 1}, {1, 1});
    layout->SetPivot({0.5f, 0});
    layout->SetAnchoredPosition({0, -800});
    grid_ = layout->gameObject()->AddComponent<GridLayoutGroup>();
    grid_->SetCellSize({100, 100});
    grid_->SetPadding({0, 0, 10, 0});
    auto* list = root->gameObject()->AddComponent<SkinSetting>();
    list->itemList = layout->gameObject();
    list->itemCell = MakeCell(root, icons);
    root->gameObject()->SetActive(true);
    return list;
  }

  // Takes every child of the layout as a cell, in row order. A child without a CSCell would give a
  // null entry, which CellOf would dereference.
  static std::vector<CSCell*> Cells(const SkinSetting* list) {
    std::vector<CSCell*> out;
    for (Transform* t : list->itemList->transform()->children()) out.push_back(t->gameObject()->GetComponent<CSCell>());
    return out;
  }
  // Looks up by skin id, not by position, and returns null when no row has that id. Call it again
  // after a rebuild instead of keeping the result.
  static CSCell* CellOf(const SkinSetting* list, int id) {
    for (CSCell* c : Cells(list))
      if (c->id == id) return c;
    return nullptr;
  }

  // A "SkinsList" of n models, only the first shown.
  static SkinsListInfo* MakeModels(int n) {
    // The holder stays inactive until its Skins list is filled, so its components do not start on
    // a partly built set. A model's place in Skins is its skin index.
    GameObject* holder = GameObject::Create(SkinsListInfo::kObjectName);
    holder->SetActive(false);
    auto* info = holder->AddComponent<SkinsListInfo>();
    for (int i = 0; i < n; ++i) {
      GameObject* model = GameObject::Create("skin" + std::to_string(i), holder->transform());
      model->AddComponent<ActiveSkinEffect>();
      model->SetActive(i == 0);
      info->Skins.emplace_back(model);
    }
    holder->SetActive(true);
    return info;
  }

  ScratchDir scratch_{"skinlist"};
  std::vector<std::filesystem::path> saved_;
  UI* ui_ = nullptr;
  GridLayoutGroup* grid_ = nullptr;
  std::shared_ptr<Sprite> star_;
};

// One row for each kind of condition, plus the odd rows, checked against a full picture of each
// cell. The progress values are set before MakeList because the cells take them over while they
// are built.
TEST_F(SkinSettingTest, EachRowBecomesACellThatShowsItsStateAndTheConditionItNeeds) {
  WriteTable({
      "0,1,0,0,0,0,0,n0,d0",     // owned and worn
      "1,1,50,0,0,0,0,n1,d1",    // level 50 at level 2: the bar shows a tenth, not 0.04
      "2,1,10,0,0,0,4,n2,d2",    // level and material: the material, set later, is shown
      "3,1,0,7,0,0,0,n3,d3",     // depth 7 reached twice over
      "4,1,0,0,4,0,0,n4,d4",     // 4 days, one played
      "5,1,0,0,0,1.99,0,n5,d5",  // a price: text, no bar
      "6,0,3,0,0,0,0,n6,d6",     // not released
      "-1,1,0,0,0,0,0,n7,d7",    // a placeholder
      "25,1,1,0,0,0,0,n8,d8",    // no such skin: no cell
      "7,1,0,0,0,0,0,n9,d9",     // locked with no condition: its description stays
  });
  MakeUI();
  Base::currentLevel = 2;
  Base::currentDepth = 14;
  Base::loginDays = 1;
  // Material is counted per skin, so this 3 belongs to skin 2 alone: 3 of 4 pieces fills its bar
  // to 0.75.
  Base::skinMaterial[2] = 3;
  SkinSetting* list = MakeList(6);

  // In these rows type is 0 for level, 1 for depth, 2 for days, 3 for a price and 4 for material.
  // A cell without a condition keeps 0, 1 and 100 as type, now and need. The fill is now / need
  // held between 0.1 and 1: 2/50 gives 0.1 instead of 0.04, and 14/7 gives 1 instead of 2.
  struct Case {
    int id;
    std::string name, desc, descbak;
    bool descShown, barShown, locked, chosen;
    int type, now, need;
    float fill;
  };
  const Case cases[] = {
      {0, "n0", "", "", true, false, false, true, 0, 1, 100, 0},
      {1, "n1", "Level 50", "Reach level 50 to unlock", false, true, true, false, 0, 2, 50, 0.1f},
      {2, "n2", "4 pieces", "Collect 4 skin pieces to unlock", false, true, true, false, 4, 3, 4, 0.75f},
      {3, "n3", "Depth 7", "Reach depth 7 in bonus stages to unlock", false, true, true, false, 1, 14, 7, 1},
      {4, "n4", "4 days", "Play on 4 days to unlock", false, true, true, false, 2, 1, 4, 0.25f},
      {5, "n5", "$1.99", "Unlock for $1.99", true, false, true, false, 3, 0, 0, 0},
      {6, "Coming soon", "", "Reach level 3 to unlock", false, true, true, false, 0, 2, 3, 2.0f / 3},
      {-1, "", "", "", true, false, false, false, 0, 1, 100, 0},
      {7, "n9", "d9", "", true, false, true, false, 0, 1, 100, 0},
  };
  const std::vector<CSCell*> cells = Cells(list);
  // Ten rows give nine cells, because the row for skin 25 is dropped with a log line. From there
  // on a cell's index is one behind its row, so cells[8] is the tenth row.
  ASSERT_EQ(cells.size(), std::size(cases));
  EXPECT_TRUE(DebugLog::Has("skin id 25 is outside 0 to 19"));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Case& c = cases[i];
    const CSCell* cell = cells[i];
    SCOPED_TRACE("skin " + std::to_string(c.id));
    EXPECT_TRUE(cell->gameObject()->activeSelf());
    EXPECT_EQ(cell->id, c.id);
    EXPECT_EQ(TextOf(cell->iname), c.name);
    EXPECT_EQ(TextOf(cell->desc), c.desc);
    EXPECT_EQ(TextOf(cell->descbak), c.descbak);
    EXPECT_EQ(cell->desc->activeSelf(), c.descShown);
    EXPECT_EQ(cell->pbar->activeSelf(), c.barShown);
    EXPECT_EQ(cell->notGetList[0]->activeSelf(), c.locked);
    EXPECT_EQ(cell->notGetList[1]->activeSelf(), c.locked);
    EXPECT_EQ(cell->choose->activeSelf(), c.chosen);
    EXPECT_FALSE(cell->selected->activeSelf());
    EXPECT_EQ(cell->type, c.type);
    EXPECT_EQ(cell->now, c.now);
    EXPECT_EQ(cell->need, c.need);
    // The fill is compared just for shown bars; the value in a hidden one does not matter.
    if (c.barShown) {
      EXPECT_NEAR(cell->process->fillAmount(), c.fill, 1e-5f);
    }
  }
  // Released skins show their own icon (the row's template, when the list has one); the others the star.
  for (std::size_t i : {0u, 1u, 5u}) {
    Image* image = cells[i]->icon->GetComponent<Image>();
    // The template's copy hangs under the icon object, whose own Image is switched off so that the
    // two are not drawn over each other.
    EXPECT_FALSE(image->enabled()) << i;
    ASSERT_EQ(cells[i]->icon->transform()->childCount(), 1) << i;
    EXPECT_EQ(cells[i]->icon->transform()->GetChild(0)->gameObject()->name(), "icon" + std::to_string(i));
  }
  EXPECT_EQ(cells[8]->icon->transform()->childCount(), 0) << "row 10 has no icon template";
  for (std::size_t i : {6u, 7u}) {
    Image* image = cells[i]->icon->GetComponent<Image>();
    EXPECT_TRUE(image->enabled()) << i;
    EXPECT_EQ(image->sprite(), star_) << i;
    EXPECT_EQ(cells[i]->icon->transform()->childCount(), 0) << i;
  }
  EXPECT_EQ(list->copyLast.get(), cells.back()->gameObject());
  EXPECT_TRUE(list->isChange) << "the first build waits for the layout";
}

// The size comes from where the last cell was placed, so it cannot be worked out before the grid
// has run. isChange carries the pending work from one mUpdate to the next.
TEST_F(SkinSettingTest, TheListIsSizedAndScrolledOnlyOnceTheLayoutHasPlacedItsCells) {
  std::vector<std::string> rows;
  for (int id = 0; id < 12; ++id) rows.push_back(std::to_string(id) + ",1,0,0,0,0,0,n,d");
  WriteTable(rows);
  Base::currentSkin = 8;
  SkinSetting* list = MakeList();
  auto* layout = static_cast<RectTransform*>(list->itemList->transform());

  list->mUpdate(false);
  EXPECT_EQ(layout->size().y, 800) << "cells still at the origin: nothing moves yet";
  EXPECT_TRUE(list->isChange);

  // The grid is run by hand, so the test decides exactly when the cells get their places.
  grid_->Layout();
  list->mUpdate(false);
  // The last cell's top is 10 + 11 × 100 below the top: 1210 tall; skin 8 scrolls three cells less ten.
  EXPECT_EQ(layout->size().y, 1210);
  // At -1210 the list's top would be level with the root's top; the extra 290 moves it up to bring
  // skin 8 into view.
  EXPECT_EQ(layout->anchoredPosition(), glm::vec2(0, 290 - 1210));
  EXPECT_FALSE(list->isChange);

  // Without Force nothing is pending; with it the list is placed again, here for a skin near the top.
  Base::currentSkin = 5;
  list->mUpdate(false);
  EXPECT_EQ(layout->anchoredPosition(), glm::vec2(0, 290 - 1210));
  list->mUpdate(true);
  EXPECT_EQ(layout->anchoredPosition(), glm::vec2(0, -1210));
}

// Three cells need 10 + 3 × 100 = 310, less than the 800 of the visible area, so the height stays
// at 800 and the list sits level with the top.
TEST_F(SkinSettingTest, AShortListIsStillEightHundredTall) {
  WriteTable({"0,1,0,0,0,0,0,n,d", "1,1,0,0,0,0,0,n,d", "2,1,0,0,0,0,0,n,d"});
  SkinSetting* list = MakeList();
  grid_->Layout();
  list->mUpdate(false);
  auto* layout = static_cast<RectTransform*>(list->itemList->transform());
  EXPECT_EQ(layout->size().y, 800);
  EXPECT_EQ(layout->anchoredPosition(), glm::vec2(0, -800));
}

TEST_F(SkinSettingTest, PressingACellWearsAnOwnedSkinExplainsALockedOneAndIgnoresAnUnreleasedOne) {
  WriteTable({"0,1,0,0,0,0,0,n0,d0", "1,1,50,0,0,0,0,n1,d1", "2,0,0,0,0,0,0,n2,d2", "3,1,0,0,0,0,0,n3,d3"});
  MakeUI();
  MakeModels(4);
  Base::currentLevel = 2;
  // One digit for each of the 20 skins, in order of skin id: here skins 0 and 3 are owned.
  Base::strSkin = "10010000000000000000";
  SkinSetting* list = MakeList();

  CellOf(list, 2)->GetComponent<Button>()->Press();
  EXPECT_EQ(mc::stat, mc::WAITTING) << "no popup for a skin that is not out yet";
  EXPECT_EQ(Base::currentSkin, 0);

  CellOf(list, 1)->GetComponent<Button>()->Press();
  EXPECT_EQ(mc::stat, mc::ADING) << "the popup freezes the ball";
  EXPECT_EQ(ui_->SKINSSHOWTEXT->text(), "Reach level 50 to unlock");
  // The popup takes its text from the cell's descbak and its rate from the cell's now and need,
  // level 2 of 50.
  EXPECT_EQ(ui_->SKINSSHOWTRATEEXT->text(), "2/50");
  EXPECT_EQ(Base::currentSkin, 0);
  ui_->closeSkinShow();

  // The press rebuilds the list, so the old cell is held here to show that it has left the layout,
  // and the new one is looked up afterwards.
  GameObject* pressed = CellOf(list, 3)->gameObject();
  pressed->GetComponent<Button>()->Press();
  EXPECT_EQ(Base::currentSkin, 3);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSkin), 3);
  EXPECT_EQ(NowSkinIndex::GetOrCreate()->NowIndex, 3);
  EXPECT_NE(pressed->transform()->parent(), list->itemList->transform()) << "the list was rebuilt";
  EXPECT_TRUE(CellOf(list, 3)->choose->activeSelf());
  EXPECT_FALSE(CellOf(list, 0)->choose->activeSelf());
}

// SetSkinData sets the digit at the given index, stores the string and refreshes a shown list.
// Index 25 has no digit, so the string stays as it was, yet the refresh still happens.
TEST_F(SkinSettingTest, ASkinGivenFromOutsideShowsInTheListAtOnceAndABadIndexStillRefreshesIt) {
  WriteTable({"0,1,0,0,0,0,0,n0,d0", "1,1,0,0,0,0.99,0,n1,d1"});
  SkinSetting* list = MakeList();
  ASSERT_TRUE(CellOf(list, 1)->notGetList[0]->activeSelf());

  Base::SetSkinData(1, true);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strSkin), "11000000000000000000");
  CSCell* bought = CellOf(list, 1);
  EXPECT_TRUE(bought->active);
  EXPECT_FALSE(bought->notGetList[0]->activeSelf());
  // Once owned, the cell drops its price text even though the table row still has a price.
  EXPECT_EQ(TextOf(bought->desc), "");

  Base::SetSkinData(25, true);
  EXPECT_EQ(Base::strSkin, "11000000000000000000");
  EXPECT_NE(CellOf(list, 1), bought) << "rebuilt all the same";
}

// The gift changes the ownership string while no list is on screen to refresh. Activating the list
// builds its cells again from that string, so nothing has to be remembered in between.
TEST_F(SkinSettingTest, ASkinGivenWhileTheListIsHiddenShowsWhenItComesBack) {
  WriteTable({"0,1,0,0,0,0,0,n0,d0", "1,1,0,0,0,0.99,0,n1,d1"});
  SkinSetting* list = MakeList();
  list->gameObject()->SetActive(false);
  Base::SetSkinData(1, true);
  list->gameObject()->SetActive(true);
  EXPECT_TRUE(CellOf(list, 1)->active);
  EXPECT_TRUE(list->isChange) << "shown again, it is laid out again";
}

// At level 3 the rows for levels 2 and 3 are reached and the one for level 4 is not. A level of 0
// means the row has no level condition, not one that is already met; without that difference the
// sweep would hand out skins meant for depth, days, cash or material.
TEST_F(SkinSettingTest, TheLevelSweepUnlocksReachedLevelRowsWithOneMessageAndLeavesLevelZeroRowsAlone) {
  WriteTable({
      "0,1,0,0,0,0,0,n0,d0",
      "1,1,0,150,0,0,0,n1,d1",   // depth
      "2,1,0,0,3,0,0,n2,d2",     // days
      "3,1,0,0,0,0.99,0,n3,d3",  // cash
      "4,1,0,0,0,0,10,n4,d4",    // material
      "5,1,2,0,0,0,0,n5,d5", "6,1,3,0,0,0,0,n6,d6",
      "7,1,4,0,0,0,0,n7,d7",  // one level short
  });
  MakeUI();
  Base::currentLevel = 3;
  // Skin 0 is taken away too, so a sweep that wrongly granted level-0 rows would show in the first
  // digit.
  Base::strSkin = "00000000000000000000";
  SkinSetting* list = MakeList();

  list->CheckSkin();

  EXPECT_EQ(Base::strSkin, "00000110000000000000") << "skin 0 is level 0 too: not handed out";
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strSkin), "") << "the sweep stores nothing itself";
  EXPECT_TRUE(CellOf(list, 5)->active);
  EXPECT_TRUE(CellOf(list, 6)->active);
  EXPECT_FALSE(CellOf(list, 7)->active);
  ASSERT_TRUE(ui_->messagebox->activeSelf());
  EXPECT_EQ(ui_->messageText->text(), "New skin unlocked! Try it on?");
  EXPECT_FALSE(ui_->messageTitle->gameObject()->activeSelf());

  // One message for the two skins: closing it leaves no second one behind, and its answer opens the skin store.
  ui_->CloseMessageBox(1);
  EXPECT_FALSE(ui_->messagebox->activeSelf());
  EXPECT_FALSE(ui_->hasCallback());
  // The answer asks for the scene and the next tick loads it, so the check has to come after a
  // tick.
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "store");

  // The next store writes what the sweep marked, and still none of the level-0 skins.
  Base::SetSkinData(7, true);
  // The whole string is stored at once, so saving skin 7 also saves the digits for 5 and 6 that
  // the sweep had set in memory.
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strSkin), "00000111000000000000");
}

// Nothing qualifies: skin 0 is already owned, skin 1 has a depth condition, and skin 2 needs level
// 9 against the current 3. The message must depend on a new unlock, not on the sweep having run.
TEST_F(SkinSettingTest, ASweepWithNothingNewSaysNothing) {
  WriteTable({"0,1,0,0,0,0,0,n0,d0", "1,1,0,150,0,0,0,n1,d1", "2,1,9,0,0,0,0,n2,d2"});
  MakeUI();
  Base::currentLevel = 3;
  SkinSetting* list = MakeList();
  list->CheckSkin();
  EXPECT_EQ(Base::strSkin, "10000000000000000000");
  EXPECT_FALSE(ui_->messagebox->activeSelf());
}

// Two values are kept apart here: the shown model, which GetSkin reports, and the worn skin in
// Base::currentSkin. A try-on moves the first, while SetSkin moves both and stores the worn one.
TEST_F(SkinSettingTest, TryingOnShowsAModelWithoutWearingItAndWearingStoresIt) {
  WriteTable({"0,1,0,0,0,0,0,n0,d0"});
  SkinsListInfo* models = MakeModels(3);
  GameObject* control = GameObject::Create("tryOn");
  auto* tryOn = control->AddComponent<SkinChooseOnClick>();

  Base::UITestSkin(2);
  EXPECT_TRUE(models->Skins[2]->activeSelf());
  EXPECT_FALSE(models->Skins[0]->activeSelf());
  tryOn->skin = 1;
  tryOn->CallOperation("OnClick");
  EXPECT_TRUE(models->Skins[1]->activeSelf());
  EXPECT_FALSE(models->Skins[2]->activeSelf());
  EXPECT_EQ(Base::currentSkin, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::currentSkin)) << "a try-on stores nothing";

  SkinSetting* list = MakeList();
  // Building the list leaves the tried-on model in place, so GetSkin gives 1 while the worn skin
  // is still 0.
  EXPECT_EQ(list->GetSkin(), 1);
  list->SetSkin(2);
  EXPECT_EQ(list->GetSkin(), 2);
  EXPECT_EQ(Base::currentSkin, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSkin), 2);
  Base::UITestSkin(7);
  EXPECT_EQ(list->GetSkin(), 2) << "no model 7: the shown one stays";
}

// With no models and no earlier try-on, GetSkin has to create the object that holds the shown
// index, and returns 0 instead of failing.
TEST_F(SkinSettingTest, GetSkinMakesTheShownIndexWhenThereIsNone) {
  WriteTable({"0,1,0,0,0,0,0,n0,d0"});
  SkinSetting* list = MakeList();
  EXPECT_EQ(list->GetSkin(), 0);
  ASSERT_NE(GameObject::Find(NowSkinIndex::kObjectName), nullptr);
}

TEST_F(SkinSettingTest, APressReachesTheListOnlyWithACellAndAShownBackground) {
  WriteTable({"0,1,0,0,0,0,0,n0,d0", "1,1,0,0,0,0,0,n1,d1"});
  MakeModels(2);
  // Both skins are owned, so a press that got through would change the worn skin to 1 and fail the
  // checks below.
  Base::strSkin = "11000000000000000000";
  SkinSetting* list = MakeList();
  auto* press = GameObject::Create("press")->AddComponent<SkinChooseOnClick>();

  // The list's own object is a valid object without a CSCell, which is a different case from the
  // null on the next line.
  press->OnClickSkin(list->gameObject());
  press->OnClickSkin(nullptr);
  EXPECT_EQ(Base::currentSkin, 0) << "no cell, no press";

  // The background has to be active, not merely present: hiding it stops a press on a good cell,
  // and the log says why.
  GameObject::Find(SkinChooseOnClick::kBackground)->SetActive(false);
  press->OnClickSkin(CellOf(list, 1)->gameObject());
  EXPECT_EQ(Base::currentSkin, 0);
  EXPECT_TRUE(DebugLog::Has("no shown \"backgroundSkin\""));
}

// The button hides its parent's parent, here the panel. The bar and the button keep their own
// active flags, since activeSelf ignores the state of the parents, so showing the panel again
// brings them back.
TEST(HideSkinUITest, APressHidesThePanelTwoLevelsUp) {
  PlayerPrefs::OpenInMemory();
  GameObject* panel = GameObject::Create("panel");
  GameObject* bar = GameObject::Create("bar", panel->transform());
  GameObject* button = GameObject::Create("close", bar->transform());
  button->AddComponent<HideSkinUI>()->CallOperation("OnClick");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_TRUE(button->activeSelf());
  // At the top of a tree there is nothing to hide.
  GameObject::Create("lonely")->AddComponent<HideSkinUI>()->OnClick();
  Engine::Shutdown();
  PlayerPrefs::Close();
}
}  // namespace
