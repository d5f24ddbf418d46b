/*
 * Checks the hell-stage list from its table to a press: which cells it builds, what their labels
 * say in the player's language, and what starting a stage costs. Start assembles a hidden list
 * with a cell template and leaves it inactive; a test sets up its progress first and then
 * activates the list, which fills the content with one cell per table row. Progress, tickets and
 * the game mode live in Base's static fields and the in-memory PlayerPrefs, so each Start opens an
 * empty store and resets the class state.
 */
#include "progression/HellStage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/SkinStageCheck.h"
#include "progression/StageCell.h"
#include "progression/startGameWithAnimation.h"
#include "services/LanguageLocalizationManager.h"
#include "support/ClassState.h"
#include "support/ScratchDir.h"
#include "tower/Base.h"

namespace {
// The hell-stage list on "HellStage" with a plain cell template (its three
// labels and the press control), the packaged tables unless a test gives its own.
class HellStageTest : public ::testing::Test {
 protected:
  void SetUp() override { Start("en", {}); }
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
    ClassState::ResetAll();
    Application::SetSystemLocale("en");
  }
  // Start doubles as a restart: SetUp has already run it in English, so a test that wants another
  // language or table calls it again, and the engine and the store are closed before the new list
  // is built.
  void Start(const char* language, const std::vector<std::filesystem::path>& tables) {
    Engine::Shutdown();
    PlayerPrefs::Close();
    PlayerPrefs::OpenInMemory();
    // The test's own folders go in ahead of the packaged data, so a table written by a test is
    // found before the packaged one of the same name.
    std::vector<std::filesystem::path> paths = tables;
    paths.push_back(TORVEL_DATA_DIR);
    Resources::SetSearchPaths(paths);
    ClassState::ResetAll();
    Application::SetSystemLocale(language);
    LanguageLocalizationManager::RegisterTemplate();
    GameObject* cell = GameObject::CreateWith<RectTransform>("cell");
    auto* stage = cell->AddComponent<StageCell>();
    // Walks over pointers to the three label fields, so each child object is created under its
    // name and stored in the matching field in one pass.
    for (auto [field, name] : {std::pair{&stage->rate, "rate"}, {&stage->name, "name"}, {&stage->desc, "desc"}})
      *field = GameObject::CreateWith<RectTransform>(name, cell->transform())->AddComponent<Text>();
    cell->AddComponent<SkinStageCheck>();
    cell->SetActive(false);
    list = GameObject::CreateWith<RectTransform>(HellStage::kObjectName);
    // The list is made inactive before its component is added, which leaves time to set the
    // template and the content before activation builds the cells.
    list->SetActive(false);
    auto* hell = list->AddComponent<HellStage>();
    hell->itemCell = cell;
    hell->itemList = GameObject::CreateWith<RectTransform>("Content", list->transform());
  }
  HellStage* Hell() const { return list->GetComponent<HellStage>(); }
  // Rows count from 1 and children from 0, so row 7 is child 6. The row must lie between 1 and
  // Cells().
  StageCell* Cell(int row) const {
    Transform* content = Hell()->itemList->transform();
    return content->GetChild(row - 1)->gameObject()->GetComponent<StageCell>();
  }
  int Cells() const { return static_cast<int>(Hell()->itemList->transform()->childCount()); }

  GameObject* list = nullptr;
};

TEST_F(HellStageTest, EveryStageOfTheTableIsListedWithItsBestProgress) {
  // The first and the last row get progress before the cells are built; row 2 gets none and has to
  // read 0%.
  Base::setHellData(1, 35);
  Base::setHellData(19, 100);
  list->SetActive(true);
  ASSERT_EQ(Cells(), 19);
  for (int row = 1; row <= 19; ++row) EXPECT_EQ(Cell(row)->id, row);
  EXPECT_EQ(Cell(1)->rate->text(), "35%");
  EXPECT_EQ(Cell(2)->rate->text(), "0%");
  EXPECT_EQ(Cell(19)->rate->text(), "100%");
  EXPECT_EQ(Cell(1)->name->text(), "Ember Stair");
  EXPECT_EQ(Cell(1)->desc->text(), "A gentle spiral into the fire");
  EXPECT_EQ(Cell(19)->name->text(), "Abyss");

  Base::setHellData(2, 60);
  // No frame runs between the rebuild and the count, so the old cells must already have left the
  // content; if they lingered, the count would exceed 19.
  Hell()->UpdateCells();
  ASSERT_EQ(Cells(), 19) << "a rebuild replaces the cells at once";
  EXPECT_EQ(Cell(2)->rate->text(), "60%");
}

// The table's texts are the keys: a translated stage reads in the player's
// language, one the table does not know reads as written.
TEST_F(HellStageTest, NamesAndDescriptionsAreTranslatedWhereTheTableKnowsThem) {
  // The stream is a temporary and closes at the end of its statement, so the table is complete on
  // disk before Start reads it.
  ScratchDir tables("hell-texts");
  std::ofstream(tables.path() / "GradeSetHell.csv")
      << "id,name,desc,manual,type,color,boost\n"
      << "1,Ember Stair,A gentle spiral into the fire,3:1:0#3:3:40#4:0:80,0,1,0#0#1\n"
      << "2,Glass Well,Nobody has named this one,3:1:0#3:3:40#4:0:80,0,2,0#0#1\n";
  Start("de", {tables.path()});
  list->SetActive(true);
  ASSERT_EQ(Cells(), 2);
  EXPECT_EQ(Cell(1)->name->text(), "Glutstiege");
  EXPECT_EQ(Cell(1)->desc->text(), "Eine sanfte Spirale ins Feuer");
  EXPECT_EQ(Cell(2)->name->text(), "Glass Well");
  EXPECT_EQ(Cell(2)->desc->text(), "Nobody has named this one");
}

// A press goes to the start gate on "mainstart" with the cell's row; a cell of row 0 starts nothing.
TEST_F(HellStageTest, APressedCellStartsItsRowThroughTheGate) {
  list->SetActive(true);
  GameObject::Create(startGameWithAnimation::kObjectName)->AddComponent<startGameWithAnimation>();
  Base::currentTickets = 3;
  // Without spirit the gate stops at its message, after the ticket and the mode.
  Base::currentSpirit = 0;
  // Overwrites the id of a built cell, since the listed rows start at 1 and none of them has row
  // 0.
  Cell(1)->id = 0;
  Cell(1)->GetComponent<SkinStageCheck>()->CallOperation("onClickStageCess");
  EXPECT_EQ(Base::currentTickets, 3);
  EXPECT_EQ(Base::GameMode, 0);
  // Row 7 takes one of the three tickets, in the field and in the store alike, and the mode
  // becomes the row number.
  Cell(7)->GetComponent<SkinStageCheck>()->CallOperation("onClickStageCess");
  EXPECT_EQ(Base::currentTickets, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentTickets), 2);
  EXPECT_EQ(Base::GameMode, 7);
}
}  // namespace
