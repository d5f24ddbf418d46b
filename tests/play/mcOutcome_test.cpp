#include "McFixture.h"
#include "core/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "ui/UI.h"

namespace {
class McOutcomeTest : public McFixture {
 protected:
  void TearDown() override {
    McFixture::TearDown();
    SceneManager::Reset();
    Base::currentSpirit = 0;
    Loading::nextStagebool = false;
  }

  // The game scene registered under a name, so reloads can be requested and counted.
  void RegisterGameScene() {
    SceneManager::SetBuildScene(0, "game", [this] { ++scenesBuilt; });
    ASSERT_TRUE(SceneManager::LoadSceneNow("game"));
  }

  Text* AddLabel(Ref<Text>& field, const char* name) {
    Text* t = GameObject::Create(name)->AddComponent<Text>();
    field = t;
    return t;
  }

  GameObject* AddPanel(Ref<GameObject>& field, const char* name, bool shown) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(shown);
    field = g;
    return g;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Tick(kFrame);
  }

  int scenesBuilt = 0;
};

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
  for (const Case& c : {Case{120, 100, true, "120", "120"}, Case{80, 100, false, "80", "100"},
                        Case{100, 100, false, "100", "100"}}) {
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

TEST_F(McOutcomeTest, HellFailShowsProgressPercentAgainstTheStageBest) {
  struct Case {
    int storedBest;
    bool record;
    const char* best;
  };
  BuildScene(9);  // eleven entries: 5 of them passed is 50 %
  Text* now = AddLabel(ball_->nowScore, "nowScore");
  Text* best = AddLabel(ball_->bestScore, "bestScore");
  Text* record = AddLabel(ball_->newRecord, "newRecord");
  GameObject* adRetry = AddPanel(ball_->restartADBTN, "restartADBTN", true);
  Base::GameMode = 3;
  for (const Case& c : {Case{60, false, "60%"}, Case{40, true, "50%"}}) {
    SCOPED_TRACE(c.storedBest);
    record->gameObject()->SetActive(false);
    record->SetText("");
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
  EXPECT_EQ(RunOutcome::endedAttempts, 2);
}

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

TEST_F(McOutcomeTest, WinLabelsTheLevelCoinsAndClearsTheGiftFlagWhenNoBoxIsOpen) {
  BuildScene(4);
  Text* label = AddLabel(ball_->coinsText, "coinsText");
  Text* label2 = AddLabel(ball_->coinsText2, "coinsText2");
  PlayerPrefs::SetInt(PrefKeys::GiftShowFlag, 1);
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
  Touch(Piece(3, 1));
  ASSERT_EQ(mc::stat, mc::DEAD);
  const int scoreAtFail = mc::score;

  ball_->Revive();
  EXPECT_NEAR(ball->transform()->position().y, y + 20, 1e-4f);
  EXPECT_NEAR(camera->transform()->position().y, 30, 1e-4f);
  EXPECT_EQ(base->currentAngle, 0);
  EXPECT_TRUE(Slot(mc::kReviveEffect)->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ReviveCount), 1);
  EXPECT_EQ(ball->transform()->localScale(), glm::vec3(1.816f));

  ball_->currentPlatform = Piece(2, 0);
  DropBelow(2);
  EXPECT_EQ(ball_->currentPlayformId, 3);
  EXPECT_GT(mc::score, scoreAtFail) << "the layer above the failure point scores once more";
}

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
  RegisterGameScene();
  BuildScene(4);
  for (const Case& c : {Case{5, Config::Variable(Config::EnterUseSpirit)}, Case{0, 0}}) {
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
  PlayerPrefs::SetInt(PrefKeys::sessionsCount, 4);
  mc::score = 40;
  mc::_durTime = 5;
  ball_->Fail();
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
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::sessionsCount, -1), 1);
}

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
  Touch(Layer(5)->transform()->GetChild(0)->gameObject());
  Frames(15);
  ASSERT_EQ(Loading::stageNo, 1);
  ball_->NextStage();
  EXPECT_TRUE(Loading::nextStagebool);
  Frames(1);
  EXPECT_EQ(scenesBuilt, 2);
  EXPECT_EQ(Loading::stageNo, 1);

  BuildScene(4);
  ball_->RestartAtWin();
  Frames(1);
  EXPECT_EQ(scenesBuilt, 3);
  EXPECT_EQ(Loading::stageNo, 0);
}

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

TEST_F(McOutcomeTest, PayoutMovesToTheSecondWinScreenAfterHalfASecond) {
  BuildScene(4);
  GameObject* first = AddPanel(ball_->completeOne, "completeOne", true);
  GameObject* second = AddPanel(ball_->finishMenu, "finishMenu", false);
  ball_->CollectStageCoins();
  EXPECT_TRUE(mc::collect);
  Frames(25);
  EXPECT_TRUE(first->activeSelf());
  Frames(10);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
}

TEST_F(McOutcomeTest, TheDoubleCoinsVideoIsNeverReadyAndPaysNothing) {
  BuildScene(4);
  mc::stageCoins = 3;
  ball_->WatchVideoToDoubleReward();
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
      EXPECT_TRUE(ball_->objects[static_cast<std::size_t>(c.expectedLevel - 1)]->activeSelf());
    }
  }
}
}  // namespace
