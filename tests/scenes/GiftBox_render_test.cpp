/*
 * Draws the home menu offscreen at a fixed time and checks the gift box by counting pixels near
 * known colours, alongside the texts and coins behind them. SetUp pins the clock before Home loads
 * the menu, so the countdown is the same on every run. One test sees the box shut on a first
 * start; the other stores an old opening time first, opens the box, and follows the reward panel
 * until the menu returns.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progression/NotificationHandler.h"
#include "support/GameSceneHarness.h"
#include "support/OffscreenGl.h"
#include "support/PixelCount.h"
#include "support/SceneShotTest.h"

// The home menu's gift box drawn offscreen: shut with its countdown, ready,
// and the reward panel after an opening; each saved as PNG when its variable
// names a file: TORVEL_GIFTBOX_WAITING_SHOT, TORVEL_GIFTBOX_READY_SHOT,
// TORVEL_GIFTBOX_REWARD_SHOT.
namespace {
using GameSceneHarness::Frames;

const Color kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
const Color kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);
const Color kCard = Colors::FromBytes(0x3d, 0x2c, 0x7a);
// 2026-03-28 12:00 local at UTC+0, and "timeSet" for 25 hours before it.
const DateTime kNow = DateTime::FromFields(2026, 3, 28, 12, 0, 0);
// Goes together with kNow: moving either one alone changes how long ago the box was last opened.
constexpr const char* kDayAndAnHourAgo = "-8584269976854775808";

class GiftBoxRender : public SceneShotTest {
 protected:
  void SetUp() override {
    SceneShotTest::SetUp();
    Clock::Set(kNow);
    Clock::SetUtcOffset(0);
  }
  // May return null when the menu holds no handler, so callers assert on the result before using
  // it.
  NotificationHandler* Home() {
    EXPECT_TRUE(SceneManager::LoadSceneNow("Menu"));
    Frames(30);
    return FindObjectOfType<NotificationHandler>();
  }
};

// The box is the gold disc on the left under the name (centre 120, 460 from the top; 140 across).
TEST_F(GiftBoxRender, AFirstStartShowsTheShutBoxCountingDown) {
  NotificationHandler* box = Home();
  ASSERT_NE(box, nullptr);
  const std::vector<std::uint8_t> px = Shot("TORVEL_GIFTBOX_WAITING_SHOT");
  // Rows count from the bottom of the picture: 460 from the top of 1280 is 820, the middle of 770
  // to 870. The area holds 12000 pixels, of which more than a third must be gold.
  EXPECT_GT(CountNear(px, 60, 770, 180, 870, kGold, 30), 4000) << "the box";
  EXPECT_EQ(box->box_Timer_Text->text(), "23H:59M:59S");
  EXPECT_FALSE(box->gift_Box->GetComponent<Button>()->interactable());
}

TEST_F(GiftBoxRender, ADayAfterTheLastOpeningTheBoxInvitesAndOpensOnTheRewardPanel) {
  // Must be stored before Home, so that the menu finds it when it loads.
  PlayerPrefs::SetString(PrefKeys::timeSet, kDayAndAnHourAgo);
  NotificationHandler* box = Home();
  ASSERT_NE(box, nullptr);
  const std::vector<std::uint8_t> ready = Shot("TORVEL_GIFTBOX_READY_SHOT");
  EXPECT_EQ(box->box_Timer_Text->text(), "Click To Get Reward");
  EXPECT_GT(CountNear(ready, 60, 770, 180, 870, kGold, 30), 4000) << "the box";

  box->gift_Box->GetComponent<Button>()->Press();
  const std::vector<std::uint8_t> reward = Shot("TORVEL_GIFTBOX_REWARD_SHOT");
  // The same area is counted again after the panel closes: no green while the menu is hidden, then
  // over 20000 of its 42000 pixels.
  EXPECT_EQ(CountNear(reward, 150, 370, 570, 470, kGreen, 20), 0) << "the menu hides";
  EXPECT_GT(CountNear(reward, 120, 480, 600, 880, kCard, 12), 40000) << "the reward card";
  EXPECT_GT(CountNear(reward, 100, 440, 620, 580, kGold, 40), 1000) << "the reward text";
  const int coins = PlayerPrefs::GetInt(PrefKeys::TotalCash);
  // The stored total must equal one reward, which relies on the test starting with no coins.
  EXPECT_TRUE(coins == 25 || coins == 50 || coins == 75) << coins;
  // At 60 frames a second this is about 3.3 s, just past the 3 s the reward panel stays up.
  Frames(200);
  const std::vector<std::uint8_t> after = Shot("TORVEL_GIFTBOX_AFTER_SHOT");
  EXPECT_GT(CountNear(after, 150, 370, 570, 470, kGreen, 20), 20000) << "the menu is back after 3 s";
  EXPECT_EQ(box->box_Timer_Text->text(), "23H:59M:59S");
}
}  // namespace
