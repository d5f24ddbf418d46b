#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "progression/TiliAddChild.h"
#include "scenes/InfoBoxes.h"
#include "support/GameSceneHarness.h"
#include "support/OverlayShotTest.h"
#include "support/PixelCount.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

const Color kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
const Color kInset = Colors::FromBytes(0x2a, 0x1e, 0x58);
const Color kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);

// The resource panel drawn over a white screen at 720x1280; saved when the variable names a file.
class ResourcePanelRender : public OverlayShotTest {
 protected:
  ResourcePanelRender() : OverlayShotTest(2) {}
};

// Three offers one under the other, each with its gold amount and green button, under the gold title.
TEST_F(ResourcePanelRender, TheSpiritPanelShowsThreeOffersUnderItsTitle) {
  GameObject* box = UI::Instance()->secondFuncBox->transform()->Find(InfoBoxes::kResourceBox)->gameObject();
  box->GetComponent<TiliAddChild>()->ShowType(0);
  Frames(3);
  ASSERT_TRUE(box->activeInHierarchy());
  const std::vector<std::uint8_t> px = Draw("TORVEL_RESOURCE_PANEL_SHOT");
  EXPECT_GT(CountNear(px, 200, 1010, 520, 1070, kGold, 40), 300) << "the title in the header";
  // The list starts 140 below the card's top (1110); cells of 240, 20 apart, after 10.
  for (int top : {960, 700, 440}) {
    SCOPED_TRACE(top);
    EXPECT_GT(CountNear(px, 90, top - 230, 630, top - 10, kInset, 10), 40000);
    EXPECT_GT(CountNear(px, 220, top - 160, 380, top - 80, kGold, 40), 400) << "the amount";
    EXPECT_GT(CountNear(px, 460, top - 160, 610, top - 80, kGreen, 20), 5000) << "the button";
  }
  EXPECT_EQ(CountNear(px, 90, 150, 630, 180, kInset, 10), 0) << "no fourth offer";
}
}  // namespace
