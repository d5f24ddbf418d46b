#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/OutcomeScreenNames.h"
#include "play/PicMoveByCruve.h"
#include "play/mc.h"
#include "scenes/OutcomeScreens.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::FindDeep;
using GameSceneHarness::Frames;

// The real game scene, started as the start button would, with the fail and win screens a player taps through.
class OutcomeScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(2, 5);
    // Taps reach the buttons only through the UI system, as in the game.
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    ball_ = mc::Instance();
    ASSERT_TRUE(ball_);
    UI::Instance()->GamePlay();
    Frames(2);
  }
  void TearDown() override { GameSceneHarness::Reset(); }

  // A finger tap in the middle of a screen's button, found by its name.
  static void TapButton(const Ref<GameObject>& panel, const char* name) {
    ASSERT_TRUE(panel);
    Transform* t = FindDeep(panel->transform(), name);
    ASSERT_NE(t, nullptr) << name;
    ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << name << " is not on screen";
    GameSceneHarness::Tap(t);
  }
  static bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }
  // A win may offer a newly unlocked skin over the screens; the player says no.
  static void WinAndDeclineAnySkin(mc& ball) {
    ball.Win();
    UI* ui = UI::Instance();
    if (!Shown(ui->messagebox)) return;
    GameSceneHarness::Tap(ui->messageNo->transform());
    ASSERT_FALSE(Shown(ui->messagebox));
  }

  Ref<mc> ball_;
};

TEST_F(OutcomeScreensTest, ScreensStartHiddenAndHoldTheLabelsTheBallWrites) {
  UI* ui = UI::Instance();
  EXPECT_EQ(ui->restartMenu2, ball_->restartMenu2) << "one fail screen for both";
  EXPECT_EQ(ball_->restartMenu, ball_->restartMenu2);
  ASSERT_TRUE(ball_->restartADBTN && ball_->bestUI && ball_->coins && ui->ReviveCount);
  for (const Ref<GameObject>* panel : {&ball_->restartMenu2, &ball_->completeOne, &ball_->finishMenu}) {
    ASSERT_TRUE(*panel);
    EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->name();
  }
  ASSERT_TRUE(ball_->coin2x);
  EXPECT_TRUE(ball_->newRecord && ball_->nowScore && ball_->bestScore && ball_->coinsText && ball_->coinsText2);
  EXPECT_FALSE(ball_->newRecord->gameObject()->activeSelf());
}

TEST_F(OutcomeScreensTest, FailShowsScoreAndBestAndRetryReloadsTheSameLevel) {
  PlayerPrefs::SetInt(PrefKeys::bestScore, 100);
  mc::score = 120;
  ball_->Fail();
  Frames(2);
  ASSERT_TRUE(Shown(ball_->restartMenu2));
  EXPECT_EQ(ball_->nowScore->text(), "120");
  EXPECT_EQ(ball_->bestScore->text(), "120");
  EXPECT_TRUE(ball_->newRecord->gameObject()->activeInHierarchy());

  Ref<Base> before = Base::Instance();
  const int level = Loading::stageNo;
  TapButton(ball_->restartMenu2, OutcomeScreenNames::kRetryButton);
  Frames(30);
  EXPECT_FALSE(before) << "Retry reloads the game scene";
  EXPECT_EQ(Loading::stageNo, level);
  ASSERT_NE(mc::Instance(), nullptr);
  EXPECT_FALSE(mc::Instance()->restartMenu2->activeSelf()) << "the new attempt starts without the fail screen";
}

TEST_F(OutcomeScreensTest, WinScreensPayTheCoinsOnceAndNextLoadsTheNextLevel) {
  const int level = Loading::stageNo;
  mc::stageCoins = 0;
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 10);
  WinAndDeclineAnySkin(*ball_);
  Frames(30);
  ASSERT_TRUE(Shown(ball_->completeOne));
  EXPECT_TRUE(Shown(ball_->coin2x)) << "the doubling is offered";
  const std::string coinLine = ball_->coinsText->text();
  EXPECT_EQ(coinLine, "You Got 3 Coins");

  TapButton(ball_->completeOne, OutcomeScreenNames::kContinueButton);
  Frames(40);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 13);
  EXPECT_FALSE(Shown(ball_->completeOne));
  ASSERT_TRUE(Shown(ball_->finishMenu));
  EXPECT_EQ(ball_->coinsText2->text(), coinLine);

  Ref<Base> before = Base::Instance();
  TapButton(ball_->finishMenu, OutcomeScreenNames::kNextButton);
  Frames(10);
  EXPECT_FALSE(before) << "Next reloads the game scene";
  EXPECT_EQ(Loading::stageNo, level + 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 13) << "the coins were paid once";
}
TEST_F(OutcomeScreensTest, TheFailScreensTokenOfferShowsThePlayersTokens) {
  Base::currentReverseMoney = 7;
  UI::Instance()->updateRivive();
  ball_->Fail();
  Frames(2);
  ASSERT_TRUE(Shown(ball_->restartADBTN));
  EXPECT_EQ(UI::Instance()->ReviveCount->text(), "7");
  EXPECT_TRUE(UI::Instance()->ReviveCount->gameObject()->activeInHierarchy());
}

TEST_F(OutcomeScreensTest, TwoTokensBuyARevive) {
  Base::currentReverseMoney = 3;
  ball_->Fail();
  Frames(2);
  const GameObject* target = GameObject::FindWithTag("reveiveTargetPos");
  ASSERT_NE(target, nullptr);
  const glm::vec3 counter = target->transform()->position();
  TapButton(ball_->restartADBTN, OutcomeScreenNames::kReviveTokensButton);
  EXPECT_EQ(mc::stat, mc::PLAYING);
  EXPECT_FALSE(Shown(ball_->restartMenu2));
  EXPECT_EQ(Base::currentReverseMoney, 1);
  // The two tokens fly off to the token counter, on the layer above every screen, and are gone within a second.
  GameObject* layer = GameObject::Find("Canvas");
  ASSERT_NE(layer, nullptr);
  auto flying = [layer] {
    std::vector<PicMoveByCruve*> out;
    for (Transform* child : layer->transform()->children())
      if (auto* f = child->gameObject()->GetComponent<PicMoveByCruve>(); f && child->gameObject()->activeSelf())
        out.push_back(f);
    return out;
  };
  ASSERT_EQ(flying().size(), 1u);
  EXPECT_EQ(flying().front()->m_targetPos, counter);
  Frames(60);
  EXPECT_TRUE(flying().empty());
}

// The small Replay link under Continue: the same level again, the advance of the win undone.
TEST_F(OutcomeScreensTest, ReplayPlaysTheLevelJustWonAgain) {
  const int level = Loading::stageNo;
  WinAndDeclineAnySkin(*ball_);
  Frames(30);
  Ref<Base> before = Base::Instance();
  TapButton(ball_->completeOne, OutcomeScreenNames::kReplayButton);
  Frames(5);
  EXPECT_FALSE(before) << "the scene reloaded";
  EXPECT_EQ(Loading::stageNo, level);
}

// The coin flight moves children 1 to 9 of the screen named "CompletePanelOne" onto its child 16.
TEST_F(OutcomeScreensTest, TheFirstWinScreenHasTheChildrenTheCoinFlightNeeds) {
  WinAndDeclineAnySkin(*ball_);
  GameObject* panel = GameObject::Find("CompletePanelOne");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel, ball_->completeOne.get());
  Transform* t = panel->transform();
  ASSERT_GE(t->childCount(), 17);
  EXPECT_EQ(t->GetChild(0)->gameObject()->name(), "Card");
  for (int i = 1; i <= 9; ++i) EXPECT_NE(t->GetChild(i)->gameObject()->GetComponent<Image>(), nullptr) << "coin " << i;
  // The parts a player reads and presses come after the coins, and the counter's label sits by the target.
  for (GameObject* part : {ball_->coin2x.get(), FindDeep(t, OutcomeScreenNames::kContinueButton)->gameObject(),
                           FindDeep(t, OutcomeScreenNames::kReplayButton)->gameObject()})
    EXPECT_GT(part->transform()->GetSiblingIndex(), 9) << part->name();
  const glm::vec3 target = t->GetChild(16)->position();
  const glm::vec3 label = ball_->coins->transform()->position();
  EXPECT_LT(glm::distance(target, label), 200.0f);
  EXPECT_GT(target.y, 1000.0f) << "the counter sits at the top of the screen";
}

// The scene is laid out for the screen it loads on, so the size is set first.
class CoinFlightTest : public OutcomeScreensTest, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  void SetUp() override {
    const glm::ivec2 size = GetParam();
    Screen::SetSize(size.x, size.y, Rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
    OutcomeScreensTest::SetUp();
  }
  void TearDown() override {
    OutcomeScreensTest::TearDown();
    Screen::Reset();
  }
};

// The coins must reach the counter while the screen is still up: Continue hides it half a second later.
TEST_P(CoinFlightTest, ContinueFliesTheNineCoinsIntoTheCounterBeforeTheScreenCloses) {
  WinAndDeclineAnySkin(*ball_);
  Frames(40);
  Transform* t = GameObject::Find("CompletePanelOne")->transform();
  const glm::vec3 target = t->GetChild(16)->position();
  for (int i = 1; i <= 9; ++i) EXPECT_GT(glm::distance(t->GetChild(i)->position(), target), 100.0f) << "coin " << i;
  TapButton(ball_->completeOne, OutcomeScreenNames::kContinueButton);
  // Where the coins are in the last frame the screen is up.
  std::array<float, 9> left{};
  for (int frame = 0; frame < 60 && Shown(ball_->completeOne); ++frame) {
    for (int i = 1; i <= 9; ++i) left[i - 1] = glm::distance(t->GetChild(i)->position(), target);
    Frames(1);
  }
  EXPECT_FALSE(Shown(ball_->completeOne)) << "the screen gives way to the second one";
  for (int i = 1; i <= 9; ++i) EXPECT_LT(left[i - 1], 0.5f) << "coin " << i;
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, CoinFlightTest,
                         ::testing::Values(glm::ivec2{720, 1280}, glm::ivec2{1080, 2400}));
}  // namespace
