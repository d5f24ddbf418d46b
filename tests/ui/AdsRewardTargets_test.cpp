#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "support/AdVideo.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"
#include "ui/UI.h"

namespace {

// The ad facade pays what the game scene's rules registered with it: the UI
// revives the ball, the ball controller doubles the level's coins.
class AdsRewardTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Debug::ClearLog();
    ClassState::ResetAll();
    mc::stat = mc::DEAD;
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    PlayerPrefs::Close();
    ClassState::ResetAll();
  }
  // The scene's UI over its fail screen, and the ball that failed; returns the fail screen.
  static GameObject* FailedRound() {
    UI* ui = GameObject::Create("UI")->AddComponent<UI>();
    ui->restartMenu2 = GameObject::Create("restartMenu2");
    GameObject::Create("ball")->AddComponent<mc>();
    return ui->restartMenu2.get();
  }
};

TEST_F(AdsRewardTargetsTest, TheReviveRewardReachesTheScenesUIAndRevivesTheBall) {
  GameObject* failScreen = FailedRound();
  AdsManager* ads = AdVideo::Ready();
  ASSERT_TRUE(ads->ShowRewardedVideoToRevive());
  EXPECT_EQ(mc::stat, mc::DEAD) << "nothing pays before the video ends";

  ASSERT_TRUE(AdVideo::WatchToEnd());
  EXPECT_FALSE(failScreen->activeSelf());
  EXPECT_EQ(mc::stat, mc::PLAYING);
}

// A revive video that ends after the ball came back another way (tokens) revives nothing.
TEST_F(AdsRewardTargetsTest, ARevivePaysNothingOnceTheBallIsNoLongerDead) {
  GameObject* failScreen = FailedRound();
  AdsManager* ads = AdVideo::Ready();
  ASSERT_TRUE(ads->ShowRewardedVideoToRevive());
  mc::stat = mc::PLAYING;
  ASSERT_TRUE(AdVideo::WatchToEnd());
  EXPECT_TRUE(failScreen->activeSelf()) << "the payout did not run";
  EXPECT_TRUE(DebugLog::Has("reward kind 1 no longer waited for"));
}

TEST_F(AdsRewardTargetsTest, TheDoubledCoinsReachTheBallControllerUntilItIsDestroyed) {
  mc::stat = mc::EVENT;  // the win screens wait for the doubling
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<mc>();
  mc::stageCoins = 3;
  AdsManager::Instance()->TestDoubleCoins();
  EXPECT_EQ(mc::stageCoins, 6);

  Destroy(ball);
  Engine::Tick(1.0f / 60);
  AdsManager::Instance()->TestDoubleCoins();
  EXPECT_EQ(mc::stageCoins, 6);
  EXPECT_TRUE(DebugLog::Has("doubled coins were paid but the scene has no ball controller"));
}

}  // namespace
