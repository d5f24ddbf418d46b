#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "support/DebugLog.h"
#include "ui/UI.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Debug::ClearLog();
    mc::stat = mc::DEAD;
    mc::stageCoins = 0;
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    PlayerPrefs::Close();
    mc::stat = mc::WAITTING;
    mc::stageCoins = 0;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kFrame);
  }
};

TEST_F(AdsManagerTest, NotificationsWithinHalfASecondPayOnceAndTheKindStays) {
  GameObject::Create("ball")->AddComponent<mc>();
  AdsManager* ads = AdsManager::Instance();
  ads->WatchVideoToDoubleCoins();
  mc::stageCoins = 3;

  ads->GiveReward();
  EXPECT_EQ(mc::stageCoins, 6);
  Frames(10);
  ads->GiveReward();
  EXPECT_EQ(mc::stageCoins, 6) << "a second notification of the same view pays nothing";
  EXPECT_FALSE(ads->rewarded_bool);

  Frames(25);  // past 0.5 s since the payout
  EXPECT_TRUE(ads->rewarded_bool);
  ads->GiveReward();
  EXPECT_EQ(mc::stageCoins, 12) << "a later completion pays the same kind again";
}

TEST_F(AdsManagerTest, TheReviveRewardReachesTheScenesUIAndRevivesTheBall) {
  GameObject* root = GameObject::Create("UI");
  UI* ui = root->AddComponent<UI>();
  GameObject* failScreen = GameObject::Create("restartMenu2");
  ui->restartMenu2 = failScreen;
  GameObject::Create("ball")->AddComponent<mc>();
  AdsManager* ads = AdsManager::Instance();
  ads->WatchVideoToDoubleCoins();
  ads->ShowRewardedVideoToRevive();
  EXPECT_EQ(ads->rewardNumber, AdsManager::kReviveReward);
  EXPECT_EQ(mc::stat, mc::DEAD) << "no network: asking for a video pays nothing";

  ads->GiveReward();
  EXPECT_FALSE(failScreen->activeSelf());
  EXPECT_EQ(mc::stat, mc::PLAYING);
}

TEST_F(AdsManagerTest, TheDevelopmentHooksPayWithoutTheLatch) {
  GameObject::Create("ball")->AddComponent<mc>();
  AdsManager* ads = AdsManager::Instance();
  mc::stageCoins = 2;
  ads->TestDoubleCoins();
  ads->TestDoubleCoins();
  EXPECT_EQ(mc::stageCoins, 8);
  EXPECT_TRUE(ads->rewarded_bool);
}

TEST_F(AdsManagerTest, EveryRequestSaysOnceThatThereIsNoNetwork) {
  AdsManager* ads = AdsManager::Instance();
  for (int i = 0; i < 3; ++i) {
    ads->ShowInterstitail();
    ads->showBanner();
  }
  EXPECT_EQ(DebugLog::LinesWith("no ad network yet: ShowInterstitail"), 1);
  EXPECT_EQ(DebugLog::LinesWith("no ad network yet: showBanner"), 1);
  EXPECT_EQ(ads->interstitialRequests(), 3);
  struct Case {
    void (AdsManager::*request)();
    int kind;
  };
  for (const Case& c :
       {Case{&AdsManager::WatchVideoToGetCoins, 2}, Case{&AdsManager::ShowRewardedVideToUnlockSong, 3},
        Case{&AdsManager::WatchVideoToDoubleCoins, 4}, Case{&AdsManager::ShowRewardedVideoToRevive, 1}}) {
    (ads->*c.request)();
    EXPECT_EQ(ads->rewardNumber, c.kind);
  }
}

TEST_F(AdsManagerTest, TheFirstManagerSurvivesSceneLoadsAndALaterCopyRemovesItself) {
  SceneManager::SetBuildScene(0, "game", [] { GameObject::Create("AdsManager")->AddComponent<AdsManager>(); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("game"));
  AdsManager* first = AdsManager::Instance();
  first->rewardNumber = AdsManager::kDoubleCoinsReward;
  first->rewarded_bool = false;
  const Ref<AdsManager> firstRef = first;

  SceneManager::LoadScene(0);
  Frames(2);
  ASSERT_TRUE(firstRef) << "the manager survived the load";
  EXPECT_EQ(AdsManager::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<AdsManager>(true).size(), 1u) << "the reloaded scene's copy removed itself";
  EXPECT_EQ(first->rewardNumber, AdsManager::kDoubleCoinsReward);
  EXPECT_FALSE(first->rewarded_bool);
}

TEST_F(AdsManagerTest, InstanceMakesAManagerWhenNoSceneHasOne) {
  AdsManager* made = AdsManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(AdsManager::Instance(), made);
  EXPECT_EQ(FindObjectsOfType<AdsManager>(true).size(), 1u);
}
}  // namespace
