/*
 * Follows an attempt from its end to the next start: failing, winning, reviving, restarting,
 * moving to the next stage, paying out coins and pausing. Tests build a tower, attach just the
 * labels, panels and UI they look at, call the ball's methods or touch a piece, then tick frames
 * to let delayed routines run. Results are read from the ball, from statics in mc, Base and
 * Loading, and from the stored preferences. Tests that expect a reload register a counting scene
 * before building the tower, because loading a scene replaces the objects of the current one.
 */
#include <filesystem>
#include <functional>
#include <optional>

#include "McFixture.h"
#include "core/PrefKeys.h"
#include "platform/ads/AdNetwork.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/SkinsListInfo.h"
#include "services/AdsManager.h"
#include "services/LanguageLocalizationManager.h"
#include "support/AdVideo.h"
#include "support/ScratchDir.h"
#include "ui/UI.h"

namespace {
class McOutcomeTest : public McFixture {
 protected:
  // The scene manager is reset because its registered builder holds a pointer to this fixture.
  // Search paths are put back only if a test changed them.
  void TearDown() override {
    McFixture::TearDown();
    SceneManager::Reset();
    if (savedPaths) {
      Resources::SetSearchPaths(*savedPaths);
      Config::Reset();
    }
  }

  // The packaged tables instead of whatever the search paths hold.
  void UseDataTables() {
    // Kept from the first call only, so a repeated call cannot overwrite the original paths with
    // the packaged one.
    if (!savedPaths) savedPaths = Resources::searchPaths();
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
    Config::Reset();
  }
  std::optional<std::vector<std::filesystem::path>> savedPaths;

  // The game scene registered under a name, so reloads can be requested and counted.
  void RegisterGameScene() {
    // The load right below counts as the first build, so scenesBuilt is 1 before a test starts and
    // 2 after one reload.
    SceneManager::SetBuildScene(0, "game", [this] { ++scenesBuilt; });
    ASSERT_TRUE(SceneManager::LoadSceneNow("game"));
  }

  Text* AddLabel(Ref<Text>& field, const char* name) {
    Text* t = GameObject::Create(name)->AddComponent<Text>();
    field = t;
    return t;
  }

  // Tests pass the opposite of the state they expect as the initial one, so a panel that nobody
  // touches fails the check.
  GameObject* AddPanel(Ref<GameObject>& field, const char* name, bool shown) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(shown);
    field = g;
    return g;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Tick(kFrame);
  }

  // The scene's UI with the message box and its Yes/No buttons.
  UI* AddUI() {
    ui = GameObject::Create("UI")->AddComponent<UI>();
    ui->messagebox = GameObject::Create("messagebox");
    ui->messageText = GameObject::Create("messageText", ui->messagebox->transform())->AddComponent<Text>();
    ui->messageICON = GameObject::Create("messageICON", ui->messagebox->transform())->AddComponent<Image>();
    // Both answers get the same shape, a button with a text child, and the pointers let the loop
    // fill the two fields of the UI.
    for (Ref<Button>* b : {&ui->messageYes, &ui->messageNo}) {
      GameObject* button = GameObject::Create("answer", ui->messagebox->transform());
      GameObject::Create("label", button->transform())->AddComponent<Text>();
      *b = button->AddComponent<Button>();
    }
    // Starts closed, so that an open box later means the code under test opened it.
    ui->messagebox->SetActive(false);
    return ui;
  }

  UI* ui = nullptr;

  int scenesBuilt = 0;
};

// A record needs a strictly higher score: 120 beats a stored 100, but an equal 100 does not and
// leaves the new-record label hidden. The best label shows the stored value as it is after the
// failure.
TEST_F(McOutcomeTest, NormalFailKeepsTheBestScore) {
  struct Case {
    int score, storedBest;
    bool record;
    const char* now;
    const char* best;
  };
  BuildScene(4);
  Text* now = AddLabel(ball_->nowScore, "nowScore");
  Text* best = AddLabel(ball_->bestScore, "bestScore");
  Text* record = AddLabel(ball_->newRecord, "newRecord");
  for (const Case& c :
       {Case{120, 100, true, "120", "120"}, Case{80, 100, false, "80", "100"}, Case{100, 100, false, "100", "100"}}) {
    SCOPED_TRACE(c.score);
    record->gameObject()->SetActive(false);
    PlayerPrefs::SetInt(PrefKeys::bestScore, c.storedBest);
    mc::score = c.score;
    ball_->Fail();
    EXPECT_EQ(record->gameObject()->activeSelf(), c.record);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::bestScore), c.record ? c.score : c.storedBest);
    EXPECT_EQ(now->text(), c.now);
    EXPECT_EQ(best->text(), c.best);
  }
}

// A failure leaves the ball squashed and frozen on the hazard, hands the
// screen from the in-game bars to the fail screen, prices the revive offer and
// adds the attempt's time to the run's.
TEST_F(McOutcomeTest, AFailureShowsTheFailScreenOverTheSquashedBall) {
  BuildScene(4);
  AddUI();
  GameObject* infoBox = AddPanel(ui->InfoBox, "InfoBox", true);
  GameObject* hellInfoBox = AddPanel(ui->HelInfoBox, "HelInfoBox", true);
  GameObject* gameScence = AddPanel(ui->gameScence, "gameScence", false);
  GameObject* topBanner = AddPanel(ball_->topBanner, "topBanner", true);
  GameObject* coinBtn = AddPanel(ball_->coinBtn, "coinBtn", true);
  GameObject* bestUI = AddPanel(ball_->bestUI, "bestUI", true);
  GameObject* failScreen = AddPanel(ball_->restartMenu2, "restartMenu2", false);
  auto* character = GameObject::Create("character")->AddComponent<Animator>();
  character->AddState("stand", 0.4f, true);
  character->AddState("die", 0.4f);
  ball_->animator = {character};
  PlayerPrefs::SetInt(PrefKeys::Player1, 0);
  PlayerPrefs::SetInt(PrefKeys::ReviveCount, 2);
  Clock::Set(DateTime::FromFields(2026, 5, 1, 12, 0, 0));
  // The attempt starts at 12:00:00 and the clock then moves 7 seconds. With the 2 seconds already
  // collected the run's time becomes 9, and the time of death is stored as 12:00:07.
  mc::startTime = Clock::Now();
  Clock::Advance(7);
  mc::_durTime = 2;
  ball_->currentPlayformId = 2;
  ball_->scoreInRow = 5;

  ball_->Fail();
  EXPECT_EQ(mc::stat, mc::DEAD);
  EXPECT_EQ(ball->transform()->localScale(), glm::vec3(2.3f, 1.7f, 2.3f));
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(ball_->isActive);
  EXPECT_EQ(ball_->scoreInRow, 0);
  for (GameObject* hidden : {infoBox, hellInfoBox, topBanner, coinBtn, bestUI})
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
  EXPECT_TRUE(failScreen->activeSelf());
  EXPECT_TRUE(gameScence->activeSelf());
  EXPECT_TRUE(character->GetCurrentAnimatorStateInfo(0).IsName("die"));
  EXPECT_DOUBLE_EQ(mc::_durTime, 9);
  EXPECT_EQ(ui->_reviveMoneyCount, 3) << "the revive offer is priced: revives used plus one";
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::LastDieTime), "2026-05-01   12:00:07");
}

TEST_F(McOutcomeTest, HellFailShowsProgressPercentAgainstTheStageBest) {
  struct Case {
    int storedBest;
    bool record;
    const char* best;
  };
  // The entries run from index 0 to the finish at 10, and progress is the ball's index over the
  // finish index: 5 / 10 = 50 %.
  BuildScene(9);  // eleven entries: 5 of them passed is 50 %
  AddUI();
  Text* now = AddLabel(ball_->nowScore, "nowScore");
  Text* best = AddLabel(ball_->bestScore, "bestScore");
  Text* record = AddLabel(ball_->newRecord, "newRecord");
  GameObject* adRetry = AddPanel(ball_->restartADBTN, "restartADBTN", true);
  Base::GameMode = 3;
  for (const Case& c : {Case{60, false, "60%"}, Case{40, true, "50%"}}) {
    SCOPED_TRACE(c.storedBest);
    record->gameObject()->SetActive(false);
    record->SetText("");
    // Against a stored best of 60 the 50 % is no record and the best stays. Against 40 it is one,
    // so the best label, the record text and the stored value all move to 50.
    Base::setHellData(3, c.storedBest);
    ball_->currentPlayformId = 5;
    ball_->Fail();
    EXPECT_EQ(now->text(), "50%");
    EXPECT_EQ(best->text(), c.best);
    EXPECT_EQ(record->gameObject()->activeSelf(), c.record);
    EXPECT_EQ(Base::getHellData(3), c.record ? 50 : c.storedBest);
    if (c.record) {
      EXPECT_NE(record->text().find("\n50"), std::string::npos) << record->text();
    }
    EXPECT_FALSE(adRetry->activeSelf());
  }
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::FailCount), 0) << "hell failures are not counted";
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::LastDieTime)) << "a hell stage has no revive offer";
  EXPECT_EQ(RunOutcome::endedAttempts, 2);
}

// Winning stage 4 means level 5 is reached. The stored level rises from 3 to 5 but never drops, so
// a stored 9 survives replaying an earlier stage.
TEST_F(McOutcomeTest, WinStoresTheHighestLevelReached) {
  struct Case {
    int stored, expected;
  };
  BuildScene(4);
  for (const Case& c : {Case{3, 5}, Case{5, 5}, Case{9, 9}}) {
    SCOPED_TRACE(c.stored);
    Loading::stageNo = 4;
    PlayerPrefs::SetInt(PrefKeys::currentLevel, c.stored);
    ball_->Win();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentLevel), c.expected);
  }
}

// The advance after a win clears all seven per-level counters; a hell stage
// advances no level and does not start the next one at once after the reload.
TEST_F(McOutcomeTest, TheAdvanceAfterAWinClearsEveryLevelCounterAndSkipsHellStages) {
  struct Case {
    int gameMode;
    int level;  // after the advance
    bool go2Next;
  };
  const std::string_view counters[] = {PrefKeys::FailCount,     PrefKeys::ReviveCount,    PrefKeys::BoostCount,
                                       PrefKeys::FlashCount,    PrefKeys::ReviveUseCount, PrefKeys::ADReviveUseCount,
                                       PrefKeys::GotPumpinCount};
  for (const Case& c : {Case{0, 1, true}, Case{3, 0, false}}) {
    SCOPED_TRACE(c.gameMode);
    Engine::Shutdown();
    McFixture::SetUp();
    BuildScene(4);
    Base::GameMode = c.gameMode;
    mc::nextRewards = 4;
    for (std::string_view key : counters) PlayerPrefs::SetInt(key, 5);
    ball_->Win();
    Frames(15);  // the routine waits 0.2 s before it advances
    // The default of -1 tells a counter stored as zero from a key that was deleted.
    for (std::string_view key : counters) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
    EXPECT_EQ(Base::currentLevel, c.level);
    EXPECT_EQ(Loading::stageNo, c.level);
    EXPECT_EQ(mc::go2Next, c.go2Next);
    EXPECT_EQ(mc::nextRewards, -1);
  }
}

TEST_F(McOutcomeTest, WinLabelsTheLevelCoinsAndClearsTheGiftFlagWhenNoBoxIsOpen) {
  BuildScene(4);
  Text* label = AddLabel(ball_->coinsText, "coinsText");
  Text* label2 = AddLabel(ball_->coinsText2, "coinsText2");
  PlayerPrefs::SetInt(PrefKeys::GiftShowFlag, 1);
  // The win adds the level's three coins to the four picked up on the way, which gives the 7 in
  // both labels.
  mc::stageCoins = 4;
  ball_->Win();
  EXPECT_EQ(label->text(), "You Got 7 Coins");
  EXPECT_EQ(label2->text(), "You Got 7 Coins");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::GiftShowFlag), 0);
}

TEST_F(McOutcomeTest, ReviveLiftsBallAndCameraTurnsTheTowerBackAndRescoresTheLayerAbove) {
  BuildScene(6);
  GameObject* camera = GameObject::Create("Main Camera");
  camera->transform()->SetPosition({0, 10, -30});
  base->currentAngle = 75;
  ball_->currentPlayformId = 3;
  ball->transform()->SetPosition({-3, Layer(3)->transform()->position().y + 0.5f, 0});
  const float y = ball->transform()->position().y;
  // Piece 1 of a layer is the hazard, so this contact fails the attempt, while piece 0 is plain.
  Touch(Piece(3, 1));
  ASSERT_EQ(mc::stat, mc::DEAD);
  const int scoreAtFail = mc::score;

  ball_->Revive();
  EXPECT_EQ(mc::stat, mc::PLAYING);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(ball_->isActive);
  EXPECT_EQ(ball_->currentPlayformId, 2) << "one layer back up";
  // Ball and camera rise by the same 20 units, which keeps the ball where it was in the view.
  EXPECT_NEAR(ball->transform()->position().y, y + 20, 1e-4f);
  EXPECT_NEAR(camera->transform()->position().y, 30, 1e-4f);
  EXPECT_EQ(base->currentAngle, 0);
  EXPECT_TRUE(Slot(kShield)->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ReviveCount), 1);
  // The failure squashed the ball, and the revive gives it back its uniform scale.
  EXPECT_EQ(ball->transform()->localScale(), glm::vec3(1.816f));

  // Marks the ball as landed on layer 2, so the drop is scored as the first after a landing and
  // not as part of a run.
  ball_->currentPlatform = Piece(2, 0);
  DropBelow(2);
  EXPECT_EQ(ball_->currentPlayformId, 3);
  // The ball had landed on that layer, so the pass scores L1 = 1.
  EXPECT_EQ(mc::score, scoreAtFail + 1) << "the layer above the failure point scores once more";
}

// A hell stage offers no revive: the call must leave the state, the layer index and the ball's
// height as the failure left them.
TEST_F(McOutcomeTest, ReviveInAHellStageDoesNothing) {
  BuildScene(4);
  Base::GameMode = 2;
  ball_->currentPlayformId = 3;
  ball_->Fail();
  const float y = ball->transform()->position().y;
  ball_->Revive();
  EXPECT_EQ(mc::stat, mc::DEAD);
  EXPECT_EQ(ball_->currentPlayformId, 3);
  EXPECT_EQ(ball->transform()->position().y, y);
}

TEST_F(McOutcomeTest, RestartSetsSpiritToTheEntryCostOnlyWhenThePlayerHasSome) {
  struct Case {
    int spirit, expected;
  };
  UseDataTables();
  RegisterGameScene();
  BuildScene(4);
  // The packaged restart value is 4: assigned whatever the player had, not taken off it.
  for (const Case& c : {Case{5, 4}, Case{2, 4}, Case{0, 0}}) {
    SCOPED_TRACE(c.spirit);
    Base::currentSpirit = c.spirit;
    PlayerPrefs::SetInt(PrefKeys::currentSpirit, c.spirit);
    ball_->Restart();
    EXPECT_EQ(Base::currentSpirit, c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSpirit), c.expected);
  }
}

TEST_F(McOutcomeTest, RestartClearsTheAttemptAndReloadsTheSceneAfterItsWait) {
  RegisterGameScene();
  BuildScene(4);
  for (std::string_view key : {PrefKeys::FailCount, PrefKeys::ReviveCount, PrefKeys::BoostCount, PrefKeys::FlashCount,
                               PrefKeys::ReviveUseCount, PrefKeys::ADReviveUseCount, PrefKeys::GotPumpinCount})
    PlayerPrefs::SetInt(key, 2);
  // Restart raises this count by one, while the failure count goes from 2 to 3 through the Fail
  // below and is then kept by the restart.
  PlayerPrefs::SetInt(PrefKeys::sessionsCount, 4);
  mc::score = 40;
  mc::_durTime = 5;
  ball_->Fail();
  // The reload destroys the ball and leaves ball_ dangling, so a Ref is taken beforehand to see it
  // go.
  const Ref<mc> ballRef = ball_;
  ball_->Restart();

  EXPECT_EQ(mc::stat, mc::WAITTING);
  EXPECT_EQ(mc::score, 0);
  EXPECT_EQ(mc::_durTime, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::sessionsCount), 5);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::FailCount), 3) << "the failures of the attempt stay for the next build";
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::GotPumpinCount), 2);
  for (std::string_view key : {PrefKeys::ReviveCount, PrefKeys::BoostCount, PrefKeys::FlashCount,
                               PrefKeys::ReviveUseCount, PrefKeys::ADReviveUseCount})
    EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
  EXPECT_EQ(RunOutcome::endedAttempts, 1) << "a restart ends no further attempt";

  // Six frames are about a tenth of a second, still inside the wait; the twelve after them bring
  // the total to about 0.3 s.
  Frames(6);
  EXPECT_EQ(scenesBuilt, 1) << "the reload waits 0.2 s";
  Frames(12);
  EXPECT_EQ(scenesBuilt, 2);
  EXPECT_FALSE(ballRef) << "the reload replaced the scene's ball";
}

TEST_F(McOutcomeTest, RestartCountsSessionsFromZeroWithoutAStoredCount) {
  RegisterGameScene();
  BuildScene(4);
  ball_->Restart();
  // With a default of -1 the check also proves that the count was written.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::sessionsCount, -1), 1);
}

// Leaving a hell stage through NextStage resets the mode to 0 but is not treated as a new attempt:
// the spirit is not charged and the boost count keeps its value.
TEST_F(McOutcomeTest, RestartFromAHellStageReturnsToNormalPlay) {
  RegisterGameScene();
  BuildScene(4);
  Base::GameMode = 4;
  Base::currentSpirit = 5;
  PlayerPrefs::SetInt(PrefKeys::BoostCount, 2);
  ball_->NextStage();
  EXPECT_TRUE(Loading::nextStagebool);
  EXPECT_EQ(Base::GameMode, 0);
  EXPECT_EQ(Base::currentSpirit, 5) << "leaving a hell stage charges no spirit";
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BoostCount), 2);
  Frames(18);
  EXPECT_EQ(scenesBuilt, 2);
}

TEST_F(McOutcomeTest, NextStageReloadsAtOnceAndReplayStepsTheStageBack) {
  RegisterGameScene();
  BuildScene(4);
  ball_->currentPlayformId = 5;
  // Layer 5 is the finish of a four-layer tower, so this touch wins and the 15 frames let the
  // delayed advance move the stage to 1.
  Touch(Layer(5)->transform()->GetChild(0)->gameObject());
  Frames(15);
  ASSERT_EQ(Loading::stageNo, 1);
  ball_->NextStage();
  EXPECT_TRUE(Loading::nextStagebool);
  // One frame is enough here, unlike the plain restart with its 0.2 s wait.
  Frames(1);
  EXPECT_EQ(scenesBuilt, 2);
  EXPECT_EQ(Loading::stageNo, 1);

  // The reload destroyed the previous ball, so a new tower is needed before the replay. The replay
  // takes the stage from 1 back to 0, undoing the advance of the win.
  BuildScene(4);
  ball_->RestartAtWin();
  Frames(1);
  EXPECT_EQ(scenesBuilt, 3);
  EXPECT_EQ(Loading::stageNo, 0);
}

// Doubling changes the level's coins, not the total. Before the payout 3 becomes 6 and the total
// then goes from 10 to 16. After it the label goes on to 12 coins while the total stays at 16.
TEST_F(McOutcomeTest, DoublingBeforeThePayoutPaysTwiceAfterItOnlyRelabels) {
  BuildScene(4);
  Text* label = AddLabel(ball_->coinsText, "coinsText");
  Text* total = AddLabel(ball_->coins, "coins");
  GameObject* offer = AddPanel(ball_->coin2x, "coin2x", true);
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 10);
  mc::stageCoins = 3;
  ball_->DoubleCoinsAfterWatchingVideo();
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_EQ(label->text(), "You Got 6 Coins");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 10);
  ball_->CollectStageCoins();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 16);
  EXPECT_EQ(total->text(), "16");
  ball_->DoubleCoinsAfterWatchingVideo();
  EXPECT_EQ(label->text(), "You Got 12 Coins");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 16);
}

// A coin total near the int maximum stops there after wins instead of wrapping negative.
TEST_F(McOutcomeTest, TheCoinTotalAndTheDoublingSaturateAtTheIntMaximum) {
  BuildScene(4);
  AddLabel(ball_->coins, "coins");
  constexpr int kMax = std::numeric_limits<int>::max();
  PlayerPrefs::SetInt(PrefKeys::TotalCash, kMax - 2);
  // For a 32-bit int this is 1,073,741,824, whose double is one more than the maximum, the
  // smallest amount at which doubling has to saturate.
  mc::stageCoins = kMax / 2 + 1;
  ball_->DoubleCoinsAfterWatchingVideo();
  EXPECT_EQ(mc::stageCoins, kMax);
  ball_->CollectStageCoins();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), kMax);
  ball_->Win();
  EXPECT_EQ(mc::stageCoins, kMax) << "the level's three coins are added without wrapping";
}

TEST_F(McOutcomeTest, PayoutMovesToTheSecondWinScreenAfterHalfASecond) {
  BuildScene(4);
  GameObject* first = AddPanel(ball_->completeOne, "completeOne", true);
  GameObject* second = AddPanel(ball_->finishMenu, "finishMenu", false);
  ball_->CollectStageCoins();
  EXPECT_TRUE(mc::collect);
  // 25 frames are just under half a second and 35 are just over it, so the switch is caught
  // between the two checks.
  Frames(25);
  EXPECT_TRUE(first->activeSelf());
  Frames(10);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
}

// The reward kind is recorded when the video is asked for, even though none is ready, but the
// coins must not change until a video has actually been rewarded.
TEST_F(McOutcomeTest, TheDoubleCoinsVideoAsksForTheDoublingRewardButIsNeverReadyAndPaysNothing) {
  BuildScene(4);
  mc::stageCoins = 3;
  ball_->WatchVideoToDoubleReward();
  EXPECT_EQ(AdsManager::Instance()->rewardNumber, 4) << "reward kind 4 doubles the level's coins";
  Frames(2);
  EXPECT_EQ(mc::stageCoins, 3);
}

TEST_F(McOutcomeTest, PauseStopsGameTimeAndResumeRestoresIt) {
  BuildScene(4);
  GameObject* pause = AddPanel(ball_->pausePanel, "pausePanel", false);
  GameObject* inGame = AddPanel(ball_->gameScenePanel, "gameScenePanel", true);
  GameObject* banner = AddPanel(ball_->topBanner, "topBanner", true);
  ball_->PauseGame();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_FALSE(inGame->activeSelf());
  EXPECT_FALSE(banner->activeSelf());
  ball_->ResumeGame();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_TRUE(inGame->activeSelf());
  EXPECT_TRUE(banner->activeSelf());
}

// The current level is the index of the next price, and having exactly the price is enough: 10
// buys the first decoration and leaves 0, while 9 buys nothing. At level 1 the price is 20, so 50
// leaves 30. At level 2 nothing is bought, either because there is no third decoration to show or
// because there is no third price.
TEST_F(McOutcomeTest, LevelUpBuysTheNextDecorationOnlyWhenAffordableAndPriced) {
  struct Case {
    int currency, level;
    std::vector<int> prices;
    int expectedLevel, expectedCurrency;
  };
  BuildScene(4);
  for (const Case& c : {Case{10, 0, {10, 20}, 1, 0}, Case{9, 0, {10, 20}, 0, 9}, Case{50, 1, {10, 20}, 2, 30},
                        Case{50, 2, {10, 20, 5}, 2, 50}, Case{50, 2, {10, 20}, 2, 50}}) {
    SCOPED_TRACE(testing::Message() << c.currency << " at " << c.level);
    ball_->objects.clear();
    for (int i = 0; i < 2; ++i) {
      GameObject* decoration = GameObject::Create("decoration");
      decoration->SetActive(false);
      ball_->objects.push_back(decoration);
    }
    ball_->currency = c.currency;
    ball_->currentObjectLevel = c.level;
    ball_->currencyList = c.prices;
    ball_->LevelUp();
    EXPECT_EQ(ball_->currentObjectLevel, c.expectedLevel);
    EXPECT_EQ(ball_->currency, c.expectedCurrency);
    if (c.expectedLevel != c.level) {
      EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentObjectLevel), c.expectedLevel);
      EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currency), c.expectedCurrency);
      // Level n shows decoration n - 1, since the level counts decorations from one.
      EXPECT_TRUE(ball_->objects[static_cast<std::size_t>(c.expectedLevel - 1)]->activeSelf());
    }
  }
}
TEST_F(McOutcomeTest, FailAsksForARatingOnlyAtTheNamedRestartCounts) {
  struct Case {
    int sessions;
    bool asks;
  };
  BuildScene(4);
  AddUI();
  for (const Case& c : {Case{5, true}, Case{6, false}, Case{25, true}, Case{4, false}, Case{500, true}}) {
    SCOPED_TRACE(c.sessions);
    PlayerPrefs::SetInt(PrefKeys::sessionsCount, c.sessions);
    // The UI's counter keeps growing over the rows, so each row checks the difference. The state
    // is set back to playing because the previous row's failure left it dead.
    const int before = ui->rateUsRequests();
    mc::stat = mc::PLAYING;
    ball_->Fail();
    EXPECT_EQ(ui->rateUsRequests() - before, c.asks ? 1 : 0);
  }
}

// The earlier attempts' time and this attempt's count to the second's
// fraction: 3.5 s of play is long enough for the box, exactly 3 s is not.
TEST_F(McOutcomeTest, RestartOpensTheAdBoxAfterMoreThanThreeSecondsAboveTheProtectedLevels) {
  struct Case {
    int level;
    double earlier;
    double attempt;
    bool opens;
  };
  UseDataTables();
  ASSERT_EQ(Config::Variable(Config::ProtectLevel), 3);
  RegisterGameScene();
  BuildScene(4);
  AddUI();
  Clock::Set(DateTime::FromFields(2026, 5, 1, 12, 0, 0));
  for (const Case& c : {Case{5, 0, 2.9, false}, Case{5, 0, 3.5, true}, Case{5, 0, 3, false}, Case{5, 0, 4, true},
                        Case{5, 1.5, 1.5, false}, Case{5, 1.6, 1.5, true}, Case{5, 3.9, 0, true}, Case{2, 0, 10, false},
                        Case{3, 0, 10, true}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.earlier << " s + " << c.attempt << " s");
    Base::currentLevel = c.level;
    mc::startTime = Clock::Now();
    Clock::Advance(c.attempt);
    mc::_durTime = c.earlier;
    // The box sets this to 0, so a different value beforehand shows whether this very restart
    // opened it.
    ui->ADTYPE = -1;
    ball_->Restart();
    EXPECT_EQ(ui->ADTYPE == 0, c.opens);
  }
}

// A failure adds its attempt's time with the fraction, and the restart after
// a revive counts it with its own attempt.
TEST_F(McOutcomeTest, AFailuresTimeCountsToTheFractionTowardsTheAdBoxOfTheRestartAfterARevive) {
  struct Case {
    double beforeFailing, afterReviving;
    bool opens;
  };
  UseDataTables();
  RegisterGameScene();
  BuildScene(4);
  AddUI();
  Base::currentLevel = 5;
  Clock::Set(DateTime::FromFields(2026, 5, 1, 12, 0, 0));
  for (const Case& c : {Case{2.5, 1, true}, Case{2.4, 0.5, false}}) {
    SCOPED_TRACE(testing::Message() << c.beforeFailing << " s, then " << c.afterReviving << " s");
    mc::_durTime = 0;
    mc::startTime = Clock::Now();
    Clock::Advance(c.beforeFailing);
    ball_->Fail();
    EXPECT_DOUBLE_EQ(mc::_durTime, c.beforeFailing);
    ball_->Revive();
    Clock::Advance(c.afterReviving);
    ui->ADTYPE = -1;
    ball_->Restart();
    EXPECT_EQ(ui->ADTYPE == 0, c.opens);
  }
}

// Stage 6 is the one exception among the three stages tried: the move to the next stage goes ahead
// there without the ad box.
TEST_F(McOutcomeTest, NextStageOpensTheAdBoxExceptAfterStageSix) {
  RegisterGameScene();
  BuildScene(4);
  AddUI();
  for (int stage : {5, 6, 7}) {
    SCOPED_TRACE(stage);
    Loading::stageNo = stage;
    ui->ADTYPE = -1;
    ball_->NextStage();
    EXPECT_EQ(ui->ADTYPE == 0, stage != 6);
  }
}

TEST_F(McOutcomeTest, ANewSkinIsOfferedAndEitherAnswerAdvancesTheLevelOnceAfterIt) {
  UseDataTables();
  RegisterGameScene();
  for (bool wear : {true, false}) {
    SCOPED_TRACE(wear ? "yes" : "no");
    BuildScene(4);
    AddUI();
    // Levels are counted from zero here, so 2 is the third level and meets the condition of skin
    // 1.
    Base::currentLevel = 2;  // skin 1 opens at level 3
    Base::currentSkin = 0;
    Base::strSkin = "10000000000000000000";
    Loading::stageNo = 2;
    ball_->Win();
    ASSERT_TRUE(ui->messagebox->activeSelf()) << "the offer is open";
    EXPECT_TRUE(ui->messageICON->gameObject()->activeSelf());
    EXPECT_TRUE(Base::hasGotSkin(1));
    // Well past the usual 0.2 s wait, so an unchanged stage shows that the advance is held by the
    // open offer and not merely delayed.
    Frames(30);
    EXPECT_EQ(Loading::stageNo, 2) << "the advance waits for the answer";
    EXPECT_EQ(Base::currentLevel, 2);

    Button* answer = wear ? ui->messageYes.get() : ui->messageNo.get();
    answer->Press();
    EXPECT_FALSE(ui->messagebox->activeSelf());
    // A second press on the closed box must not start another advance, or the stage would end at 4
    // instead of 3.
    answer->Press();
    Frames(30);
    EXPECT_EQ(Loading::stageNo, 3) << "one advance however often the answer runs";
    EXPECT_EQ(Base::currentLevel, 3);
    EXPECT_EQ(Base::currentSkin, wear ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSkin), wear ? 1 : 0);
    // The first answer left a worn skin, an unlocked skin and a higher level in the store. The
    // second one starts from an empty store and a newly registered scene.
    Engine::Shutdown();
    PlayerPrefs::OpenInMemory();
    Time::SetFixedDeltaTime(kFrame);
    RegisterGameScene();
  }
}

TEST_F(McOutcomeTest, AWinOnTheFinishAdvancesTheLevelOnceAfterAFifthOfASecond) {
  BuildScene(4);
  ball_->currentPlayformId = 5;
  Touch(Layer(5)->transform()->GetChild(0)->gameObject());
  ASSERT_EQ(mc::stat, mc::EVENT);
  // The win has already started the routine. If this call started a second one, the level would
  // end at 2 instead of 1.
  ball_->NextLevel();  // a second start does nothing
  // Ten frames are about 0.17 s and twenty about 0.33 s, one check on either side of the wait.
  Frames(10);
  EXPECT_EQ(Base::currentLevel, 0) << "the advance waits 0.2 s";
  EXPECT_EQ(Loading::stageNo, 0);
  Frames(10);
  EXPECT_EQ(Base::currentLevel, 1);
  EXPECT_EQ(Loading::stageNo, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentLevel), 1);
}

TEST_F(McOutcomeTest, AWinWhileABoxIsOpenStillAdvancesTheLevel) {
  UseDataTables();
  BuildScene(4);
  AddUI();
  // The message box is already taken, so the skin offer cannot be shown. The win must then advance
  // without waiting for an answer that would never come.
  ui->MessageBox("something else", "");
  Base::currentLevel = 2;
  Loading::stageNo = 2;
  ball_->Win();
  Frames(30);
  EXPECT_EQ(Loading::stageNo, 3);
  EXPECT_TRUE(Base::hasGotSkin(1)) << "the skin is unlocked, only not worn";
  EXPECT_EQ(Base::currentSkin, 0);
}

TEST_F(McOutcomeTest, WearingASkinShowsItsModelAndStoresItAndAnUnknownOneChangesNothing) {
  GameObject* holder = GameObject::Create(SkinsListInfo::kObjectName);
  // The holder is kept inactive while its models are added, so the list becomes active only once
  // it is complete.
  holder->SetActive(false);
  auto* list = holder->AddComponent<SkinsListInfo>();
  for (int i = 0; i < 3; ++i) {
    GameObject* model = GameObject::Create("skin" + std::to_string(i), holder->transform());
    model->SetActive(i == 0);
    list->Skins.emplace_back(model);
  }
  holder->SetActive(true);
  Base::UISetSkin(2);
  EXPECT_FALSE(list->Skins[0]->activeSelf());
  EXPECT_TRUE(list->Skins[2]->activeSelf());
  EXPECT_EQ(Base::currentSkin, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSkin), 2);
  // One past the last of the three models and one below the first: both must leave the shown
  // model, the current skin and the stored one alone.
  for (int bad : {3, -1}) {
    Base::UISetSkin(bad);
    EXPECT_TRUE(list->Skins[2]->activeSelf()) << bad;
    EXPECT_EQ(Base::currentSkin, 2) << bad;
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSkin), 2) << bad;
  }
  // The worn skin is static and would otherwise carry over into later tests.
  Base::currentSkin = 0;
}

TEST_F(McOutcomeTest, WinningAndThePauseControlAskForAnInterstitial) {
  BuildScene(4);
  AdsManager* ads = AdsManager::Instance();
  ball_->Win();
  EXPECT_EQ(ads->interstitialRequests(), 1);
  ball_->PauseGame();
  EXPECT_EQ(ads->interstitialRequests(), 2);
}

// The pause's interstitial may come a moment late while the game stays paused,
// but not once the player has resumed: it would cover play.
TEST_F(McOutcomeTest, ThePausesLateInterstitialShowsOnlyWhileTheGameIsStillPaused) {
  for (bool resume : {false, true}) {
    SCOPED_TRACE(resume ? "resumed" : "still paused");
    BuildScene(4);
    // The ad takes one second to load, so it cannot be ready at the moment of the pause.
    AdsManager* ads = AdVideo::Ready({{"vexa.load_seconds", "1"}});
    ads->initVexaInterstitial("vexa-inter");
    mc::stat = mc::PLAYING;
    ball_->PauseGame();
    // The request is remembered as a flag, and the ad is shown on arrival if the game is still
    // paused by then.
    EXPECT_TRUE(ads->showVexaInsterstitial) << "nothing loaded yet";
    if (resume) ball_->ResumeGame();
    // 70 frames are a little more than the second the load takes. In the paused case game time
    // stands still, yet the ad must still arrive.
    AdVideo::Frames(70);
    EXPECT_EQ(ads->interstitialsShown(), resume ? 0 : 1);
    // A shown ad is used up and no longer counts as loaded. After a resume it was not shown, so it
    // remains loaded for a later request.
    EXPECT_EQ(ads->firstNetwork()->IsLoaded(AdFormat::Interstitial), resume) << "a late one is cached";
    // Ends one case and prepares the next by hand. The pair must stay in this order, because the
    // framework itself runs one SetUp before the loop and one TearDown after it.
    TearDown();
    SetUp();
  }
}

// Going to the background pauses only a round in play, and only if there is a pause screen from
// which the player can resume. Any other combination keeps the time scale at 1.
TEST_F(McOutcomeTest, LosingFocusPausesARoundInPlayWithoutAnInterstitial) {
  struct Case {
    mc::userstat state;
    bool panel;
    bool pauses;
  };
  BuildScene(4);
  AdsManager* ads = AdsManager::Instance();
  for (const Case& c : {Case{mc::PLAYING, true, true}, Case{mc::DEAD, true, false}, Case{mc::WAITTING, true, false},
                        Case{mc::EVENT, true, false}, Case{mc::PLAYING, false, false}}) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << (c.panel ? "" : " without a pause screen"));
    ball_->pausePanel = nullptr;
    if (c.panel) AddPanel(ball_->pausePanel, "pausePanel", false);
    // A paused row leaves the time scale at 0, so it is restored before the next one.
    Time::SetTimeScale(1);
    mc::stat = c.state;
    World::ApplicationPause(true);
    EXPECT_EQ(Time::timeScale(), c.pauses ? 0 : 1);
    if (c.panel) {
      EXPECT_EQ(ball_->pausePanel->activeSelf(), c.pauses);
    }
    World::ApplicationPause(false);
    EXPECT_EQ(Time::timeScale(), c.pauses ? 0 : 1) << "coming back leaves the pause screen to the player";
  }
  EXPECT_EQ(ads->interstitialRequests(), 0);
}

// What a power cut can leave of the save: the file itself, without the
// write-ahead log whose last frames may not have reached the disk.
int MainFileInt(const std::filesystem::path& file, std::string_view key) {
  ScratchDir copy("powercut");
  std::filesystem::copy_file(file, copy.path() / "settings.db");
  SettingsStore s;
  s.Open(copy.path() / "settings.db");
  return s.GetInt(key, -1);
}

// Each end of a level (the win, its payout, the fail) and each pause (the
// pause button, the game going to the background in any state) puts what the
// game has saved so far into the file itself.
TEST_F(McOutcomeTest, LevelEndsAndPausesPutTheSaveBeyondAPowerCut) {
  struct Case {
    const char* name;
    std::string_view key;
    int expected;
    std::function<void(mc*)> act;
  };
  ScratchDir data("checkpoint");
  const std::filesystem::path file = data.path() / "settings.db";
  // Replaces the fixture's in-memory store with a real file, since there is nothing to checkpoint
  // in memory.
  ASSERT_TRUE(PlayerPrefs::Open(file));
  BuildScene(4);
  // The rows run in order on one store and one ball, so each act sets the values it depends on.
  // The expected numbers differ from those stored before, which keeps an earlier checkpoint from
  // passing for the current one.
  const Case cases[] = {
      {"win", PrefKeys::currentLevel, 5,
       [](mc* ball) {
         Loading::stageNo = 4;
         PlayerPrefs::SetInt(PrefKeys::currentLevel, 3);
         ball->Win();
       }},
      {"payout", PrefKeys::TotalCash, 16,
       [](mc* ball) {
         PlayerPrefs::SetInt(PrefKeys::TotalCash, 10);
         mc::stageCoins = 6;
         ball->CollectStageCoins();
       }},
      {"fail", PrefKeys::bestScore, 120,
       [](mc* ball) {
         PlayerPrefs::SetInt(PrefKeys::bestScore, 100);
         mc::score = 120;
         ball->Fail();
       }},
      {"pause button", PrefKeys::TotalCash, 21,
       [](mc* ball) {
         PlayerPrefs::SetInt(PrefKeys::TotalCash, 21);
         ball->PauseGame();
       }},
      {"background on the menu", PrefKeys::TotalCash, 22,
       [](mc*) {
         // In this state going to the background does not pause the game, yet the save must still
         // reach the file.
         mc::stat = mc::WAITTING;
         PlayerPrefs::SetInt(PrefKeys::TotalCash, 22);
         World::ApplicationPause(true);
         World::ApplicationPause(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act(ball_);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.expected) << "the case does not write what it checks";
    EXPECT_EQ(MainFileInt(file, c.key), c.expected);
  }
  // The control for the rows above: without a checkpoint the file keeps the 22 of the last row,
  // which shows that the helper really leaves the log out.
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 30);
  EXPECT_EQ(MainFileInt(file, PrefKeys::TotalCash), 22) << "a plain write stays in the log until the next checkpoint";
}

TEST_F(McOutcomeTest, TheSignInCompletionIsLogged) {
  BuildScene(1);
  for (bool ok : {true, false}) {
    ball_->AuthCallback(ok);
    EXPECT_TRUE(DebugLog::Has(std::string("Authentication finished: ") + (ok ? "True" : "False")));
  }
}

// The outcome texts come from the localization table in the player's language.
class McOutcomeTextsTest : public McOutcomeTest {
 protected:
  void SetUp() override {
    McOutcomeTest::SetUp();
    UseDataTables();
    LanguageLocalizationManager::RegisterTemplate();
  }
  // The language and the built templates are global, so both are put back for the tests that
  // follow.
  void TearDown() override {
    McOutcomeTest::TearDown();
    Resources::ClearBuiltTemplates();
    Application::SetSystemLocale("en");
  }
  static void Speak(const char* language) { Application::SetSystemLocale(language); }
};

// In English the win screens and the hell-stage counter read exactly "You Got
// n Coins" and "REMAIN: n"; other languages translate them.
TEST_F(McOutcomeTextsTest, CoinsAndRemainingEntriesReadTheFixedEnglishTextsAndAreTranslated) {
  struct Case {
    const char* language;
    const char* coins;
    const char* remain;
  };
  for (const Case& c :
       {Case{"en", "You Got 8 Coins", "REMAIN: 5"}, Case{"de", "Du hast 8 Münzen erhalten!", "ÜBRIG: 5"}}) {
    SCOPED_TRACE(c.language);
    Engine::Shutdown();  // the table loads in the language of the case
    McFixture::SetUp();
    Speak(c.language);
    BuildScene(9);
    Text* coinsLabel = AddLabel(ball_->coinsText, "coinsText");
    Text* coinsLabel2 = AddLabel(ball_->coinsText2, "coinsText2");
    AddUI();
    ui->HELLREMAINTEXT = GameObject::Create("remain")->AddComponent<Text>();
    // Doubling 4 gives the 8 coins of both captions. The hell counter shows the finish index minus
    // the ball's index, 10 - 5 = 5, and is refreshed by the frame ticked below.
    mc::stageCoins = 4;
    ball_->DoubleCoinsAfterWatchingVideo();
    EXPECT_EQ(coinsLabel->text(), c.coins);
    EXPECT_EQ(coinsLabel2->text(), c.coins);
    Base::GameMode = 2;
    ball_->currentPlayformId = 5;
    Frames(1);
    EXPECT_EQ(ui->HELLREMAINTEXT->text(), c.remain);
  }
}

// The caption is looked up by the stage's English name. A name the table does not know is shown
// unchanged, whatever the language.
TEST_F(McOutcomeTextsTest, HellStageNamesAreLocalizedWhenTheTableKnowsThem) {
  struct Case {
    const char* language;
    const char* name;
    const char* shown;
  };
  for (const Case& c : {Case{"de", "Abyss", "Abgrund"}, Case{"ru", "Devil's Ladder", "Чёртова лестница"},
                        Case{"en", "Abyss", "Abyss"}, Case{"de", "Unnamed Depths", "Unnamed Depths"}}) {
    SCOPED_TRACE(std::string(c.language) + " " + c.name);
    Speak(c.language);
    EXPECT_EQ(Base::HellStageCaption(c.name), c.shown);
    Engine::Shutdown();  // the next case loads the table in its own language
  }
}
}  // namespace
