/*
 * Checks where a grid puts its children: rows fill from the top left, the block of used columns is
 * centred in the width inside the padding, and inactive children take no cell. A test changes the
 * grid's size or children, then runs Layout() or an engine tick before reading positions. Children
 * start at 20×20, so a 100×50 size shows that the grid has set it.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A 330-wide grid of 100×50 cells, 5 apart, inside 10 (sides), 8 (top) and 4 (bottom) of padding.
class GridLayoutGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* root = GameObject::CreateWith<RectTransform>("Grid");
    Rt(root)->SetSizeDelta({330, 400});
    grid = root->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({5, 5});
    grid->SetPadding({10, 10, 8, 4});
  }
  void TearDown() override { Engine::Shutdown(); }

  RectTransform* Cell() {
    auto* rt = Rt(GameObject::CreateWith<RectTransform>("Cell", grid->transform()));
    rt->SetSizeDelta({20, 20});
    return rt;
  }

  GridLayoutGroup* grid = nullptr;
};

TEST_F(GridLayoutGroupTest, CellsFillRowsFromTheTopLeftAndSkipHiddenChildren) {
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(Cell());
  cells[2]->gameObject()->SetActive(false);
  grid->Layout();

  EXPECT_EQ(grid->columns(), 3);
  // The 310 units inside the side padding hold exactly three cells and two gaps. Columns start at
  // 10 + 105 per step and rows at -8 - 55 per step, y being negative downwards. The third entry
  // only fills the hidden cell's slot, so the fourth child takes the third column.
  const glm::vec2 places[] = {{10, -8}, {115, -8}, {0, 0}, {220, -8}, {10, -63}, {115, -63}};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i == 2) continue;
    EXPECT_EQ(cells[i]->anchoredPosition(), places[i]) << i;
    EXPECT_EQ(cells[i]->size(), glm::vec2(100, 50)) << i;
    EXPECT_EQ(cells[i]->pivot(), glm::vec2(0, 1)) << i;
  }
  EXPECT_EQ(cells[2]->anchoredPosition(), glm::vec2(0, 0)) << "a hidden child keeps its place";
  EXPECT_EQ(grid->preferredHeight(), 8 + 50 + 5 + 50 + 4);
}

TEST_F(GridLayoutGroupTest, AWiderGridTakesMoreColumnsAndCentresTheBlock) {
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Cell());
  Rt(grid->gameObject())->SetSizeDelta({450, 400});
  grid->Layout();
  // 430 inside the padding holds four cells and three gaps (415): 7.5 spare on each side.
  EXPECT_EQ(grid->columns(), 4);
  EXPECT_EQ(cells[0]->anchoredPosition(), glm::vec2(17.5f, -8));
  EXPECT_EQ(cells[3]->anchoredPosition(), glm::vec2(332.5f, -8));
  EXPECT_EQ(cells[4]->anchoredPosition(), glm::vec2(17.5f, -63));

  // Two cells make a block of two, centred.
  for (int i = 2; i < 5; ++i) cells[static_cast<std::size_t>(i)]->gameObject()->SetActive(false);
  grid->Layout();
  // Two cells and a gap take 205 of the 430 units; half of the spare 225 plus the left padding
  // gives 122.5.
  EXPECT_EQ(cells[0]->anchoredPosition(), glm::vec2(122.5f, -8));
  EXPECT_EQ(cells[1]->anchoredPosition(), glm::vec2(227.5f, -8));
}

TEST_F(GridLayoutGroupTest, AChildAddedBetweenFramesIsPlacedByTheNextFrame) {
  RectTransform* first = Cell();
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(first->anchoredPosition(), glm::vec2(115, -8)) << "alone, in the middle";
  RectTransform* late = Cell();
  EXPECT_EQ(late->anchoredPosition(), glm::vec2(0, 0));
  Engine::Tick(1.0f / 60);
  // With two cells, 105 of the 310 units are spare, so the first moves left from 115 to 10 + 52.5.
  EXPECT_EQ(first->anchoredPosition(), glm::vec2(62.5f, -8));
  EXPECT_EQ(late->anchoredPosition(), glm::vec2(167.5f, -8));
}

TEST_F(GridLayoutGroupTest, ANarrowGridStillHasOneColumnAndAnEmptyOneOnlyPadding) {
  Rt(grid->gameObject())->SetSizeDelta({50, 400});
  EXPECT_EQ(grid->columns(), 1);
  EXPECT_EQ(grid->preferredHeight(), 12);
  RectTransform* cell = Cell();
  grid->Layout();
  // Only 30 units are left inside the padding, less than a cell, yet the cell starts at the
  // padding and isn't centred to a negative offset.
  EXPECT_EQ(cell->anchoredPosition(), glm::vec2(10, -8));
}
}  // namespace
