/*
 * Fails a real level at a chosen share of its height and checks when the revive guide appears on
 * the fail screen. Setup goes through the menu into play, because a failure needs a built tower
 * and a live ball. FailAt sets the layer reached and triggers the failure; the tests then read the
 * guide's texts or tap its controls. Stored preferences and the static game mode decide whether
 * the guide may show, so tests set or inspect them around each failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/mc.h"
#include "progression/Activity7dayPanel.h"
#include "scenes/FirstReviveGuideContent.h"
#include "services/AdsManager.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

// The real game scene: a level started from the menu and failed at a chosen layer.
class FirstReviveGuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(2, 5);
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    GameSceneHarness::CloseCalendar();
    UI::Instance()->GamePlay();
    Frames(3);
    ball_ = mc::Instance();
    ASSERT_TRUE(ball_);
    last_ = static_cast<int>(Base::Instance()->platforms.size()) - 1;
    // With at least 10 layers, rounding up adds less than 10 points, so the 70 % case below still
    // stays under 80 %.
    ASSERT_GE(last_, 10) << "a level long enough to fail at 79 and 80 %";
  }
  void TearDown() override { GameSceneHarness::Reset(); }
  // Fails with the next layer at that share of the tower, rounded up to a whole layer.
  void FailAt(int percent) {
    // Adding 99 before the integer division rounds up: with last_ = 12 and 80 %, (960 + 99) / 100
    // gives layer 10, about 83 %.
    ball_->currentPlayformId = (last_ * percent + 99) / 100;
    ball_->Fail();
    Frames(2);
  }
  GameObject* Guide() const {
    // Looked up anew on each call; a missing panel gives null, which GuideShown treats as not
    // shown.
    Transform* t = ball_->restartMenu2->transform()->Find(FirstReviveGuideContent::kPanel);
    return t ? t->gameObject() : nullptr;
  }
  bool GuideShown() const { return Guide() && Guide()->activeInHierarchy(); }

  mc* ball_ = nullptr;
  int last_ = 0;
};

TEST_F(FirstReviveGuideTest, AFailurePastEightyPercentGetsTheGuideWithItsShareAndPrice) {
  FailAt(80);
  ASSERT_TRUE(GuideShown());
  const std::string share = Guide()->transform()->Find("Card/m_per")->gameObject()->GetComponent<Text>()->text();
  ASSERT_EQ(share.back(), '%');
  // stoi stops at the percent sign, so "83%" is read as 83.
  EXPECT_GE(std::stoi(share), 80);
  EXPECT_LT(std::stoi(share), 100);
  EXPECT_EQ(Guide()->transform()->Find("guidRevive/Price/m_pay")->gameObject()->GetComponent<Text>()->text(), "(-2)");
}

TEST_F(FirstReviveGuideTest, WhenTheGuideStaysAway) {
  struct Case {
    const char* name;
    int percent, gameMode, used, revives;
  };
  // Each row breaks one condition while the others would allow the guide. The rows share one
  // loaded scene, so all three stored or static values are written again for every row.
  const Case cases[] = {
      {"below 80 %", 70, 0, 0, 0},
      {"a hell stage, where a video revive is ignored", 95, 1, 0, 0},
      {"the guide was used before", 95, 0, 1, 0},
      {"a revive already used in this attempt", 95, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Base::GameMode = c.gameMode;
    PlayerPrefs::SetInt(PrefKeys::PlayerFirst80PerDie, c.used);
    PlayerPrefs::SetInt(PrefKeys::ReviveCount, c.revives);
    FailAt(c.percent);
    EXPECT_TRUE(ball_->restartMenu2->activeInHierarchy());
    EXPECT_FALSE(GuideShown());
    // Hidden again so that the next row's fail screen can only come from its own failure.
    ball_->restartMenu2->SetActive(false);
  }
}

TEST_F(FirstReviveGuideTest, ItsButtonAsksForTheRevivingVideoOnceAndTheGuideNeverComesBack) {
  // Starts from a different reward, so finding the revive reward later proves that the tap
  // requested it.
  AdsManager::Instance()->rewardNumber = AdsManager::kCoinsReward;
  FailAt(90);
  ASSERT_TRUE(GuideShown());
  GameSceneHarness::Tap(Guide()->transform()->Find(FirstReviveGuideContent::kButton));
  EXPECT_FALSE(GuideShown());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayerFirst80PerDie), 1);
  EXPECT_EQ(AdsManager::Instance()->rewardNumber, AdsManager::kReviveReward);
  EXPECT_TRUE(ball_->restartMenu2->activeInHierarchy()) << "no video here: the fail screen stays";

  ball_->restartMenu2->SetActive(false);
  // A share of 95 % would qualify by itself; the stored flag is what now keeps the guide away.
  FailAt(95);
  EXPECT_FALSE(GuideShown());
}

TEST_F(FirstReviveGuideTest, DecliningPutsTheGuideAwayUnusedAndTheFailScreenIsThere) {
  FailAt(85);
  ASSERT_TRUE(GuideShown());
  GameSceneHarness::Tap(Guide()->transform()->Find(std::string("Card/") + FirstReviveGuideContent::kDecline));
  EXPECT_FALSE(GuideShown());
  EXPECT_TRUE(ball_->restartMenu2->activeInHierarchy());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayerFirst80PerDie), 0);
}
}  // namespace
