#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "progression/SkinSetting.h"
#include "support/GameSceneHarness.h"
#include "support/OverlayShotTest.h"
#include "support/PixelCount.h"
#include "ui/CSCell.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::FindDeep;
using GameSceneHarness::Frames;

const Color kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
const Color kCellColour = Colors::FromBytes(0x4a, 0x37, 0x8f);

Rect WorldRect(const Ref<GameObject>& part) { return static_cast<RectTransform*>(part->transform())->worldRect(); }

// The skin list of a fresh player at level 1 (skin 0 owned and worn), drawn over white at 720x1280.
class SkinListRender : public OverlayShotTest {
 protected:
  SkinListRender() : OverlayShotTest(2) {}
};

TEST_F(SkinListRender, TheMenusSkinButtonShowsAllTwentySkinsWithTheWornOneFramedInGold) {
  GameSceneHarness::CloseCalendar();
  GameSceneHarness::Tap(FindDeep(UI::Instance()->MM->transform(), "SkinButton"));
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_SKINLIST_SHOT");
  auto* list = GameObject::Find(SkinSetting::kObjectName)->GetComponent<SkinSetting>();
  std::vector<CSCell*> cells;
  for (Transform* t : list->itemList->transform()->children()) cells.push_back(t->GetComponent<CSCell>());
  ASSERT_EQ(cells.size(), 20u);
  for (const CSCell* cell : cells) {
    SCOPED_TRACE("skin " + std::to_string(cell->id));
    const Rect c = WorldRect(cell->bgimg);
    // Each cell's ball is drawn: the middle of its icon is not the bare card.
    const Rect i = WorldRect(cell->icon);
    const int x = static_cast<int>(i.x + i.width / 2), y = static_cast<int>(i.y + i.height / 2);
    EXPECT_EQ(CountNear(px, x - 15, y - 15, x + 15, y + 15, kCellColour, 10), 0);
    // Only the worn skin has the gold band along its top edge.
    const int top = static_cast<int>(c.y + c.height);
    const int gold =
        CountNear(px, static_cast<int>(c.x) + 20, top, static_cast<int>(c.x + c.width) - 20, top + 5, kGold, 40);
    if (cell->id == 0) {
      EXPECT_GT(gold, 150);
    } else {
      EXPECT_EQ(gold, 0);
    }
  }
  // Skin 1 needs level 3: a third of its bar is gold, its right half is not.
  const Rect bar = WorldRect(cells[1]->pbar);
  const int bx = static_cast<int>(bar.x), by = static_cast<int>(bar.y), bw = static_cast<int>(bar.width);
  EXPECT_GT(CountNear(px, bx + 4, by + 4, bx + bw / 3 - 4, by + 12, kGold, 40), 80);
  EXPECT_EQ(CountNear(px, bx + bw / 2, by + 4, bx + bw - 4, by + 12, kGold, 40), 0);
  // Skin 12's price is written in gold where the bar would be.
  const Rect price = WorldRect(cells[12]->desc);
  EXPECT_GT(CountNear(px, static_cast<int>(price.x), static_cast<int>(price.y), static_cast<int>(price.x + price.width),
                      static_cast<int>(price.y + price.height), kGold, 60),
            60);
}
}  // namespace
