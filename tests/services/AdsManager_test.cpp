#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "services/Debug.h"
#include "support/DebugLog.h"

namespace {
constexpr float kFrame = 1.0f / 60;
// Reward kinds by number: 1 revives, 4 doubles the level's coins.
constexpr int kRevive = 1;
constexpr int kDoubling = 4;

// A rule that owns a payout, as the UI and the ball controller do: it
// registers for its kind when it wakes and counts what it is paid.
class Payee : public ComponentOf<Payee> {
 public:
  int kind = kDoubling;
  int paid = 0;
  void Awake() override {
    AdsManager::RegisterRewardTarget(kind, this, [this] { ++paid; });
  }
  void OnDestroy() override { AdsManager::UnregisterRewardTarget(kind, this); }
};

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Debug::ClearLog();
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    PlayerPrefs::Close();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kFrame);
  }
  static Payee* MakePayee(int kind) {
    GameObject* o = GameObject::Create("payee");
    o->SetActive(false);
    Payee* p = o->AddComponent<Payee>();
    p->kind = kind;
    o->SetActive(true);
    return p;
  }
};

TEST_F(AdsManagerTest, NotificationsWithinHalfASecondPayOnceAndTheKindStays) {
  Payee* doubler = MakePayee(kDoubling);
  AdsManager* ads = AdsManager::Instance();
  ads->WatchVideoToDoubleCoins();

  ads->GiveReward();
  EXPECT_EQ(doubler->paid, 1);
  Frames(10);
  ads->GiveReward();
  EXPECT_EQ(doubler->paid, 1) << "a second notification of the same view pays nothing";
  EXPECT_FALSE(ads->rewarded_bool);

  Frames(25);  // past 0.5 s since the payout
  EXPECT_TRUE(ads->rewarded_bool);
  ads->GiveReward();
  EXPECT_EQ(doubler->paid, 2) << "a later completion pays the same kind again";
}

TEST_F(AdsManagerTest, EachKindPaysItsOwnTarget) {
  Payee* reviver = MakePayee(kRevive);
  Payee* doubler = MakePayee(kDoubling);
  AdsManager* ads = AdsManager::Instance();
  ads->WatchVideoToDoubleCoins();
  ads->ShowRewardedVideoToRevive();
  EXPECT_EQ(reviver->paid, 0) << "no network: asking for a video pays nothing";

  ads->GiveReward();
  EXPECT_EQ(reviver->paid, 1);
  EXPECT_EQ(doubler->paid, 0);
}

TEST_F(AdsManagerTest, ADestroyedTargetIsWarnedAboutAndAStaleUnregisterKeepsTheNewerTarget) {
  Payee* old = MakePayee(kRevive);
  Destroy(old->gameObject());
  Frames(1);
  AdsManager::Instance()->TestRevive();
  EXPECT_TRUE(DebugLog::Has("a revive was paid but the scene has no UI"));

  Payee* first = MakePayee(kDoubling);
  Payee* second = MakePayee(kDoubling);
  AdsManager::UnregisterRewardTarget(kDoubling, first);
  AdsManager::Instance()->TestDoubleCoins();
  EXPECT_EQ(first->paid, 0);
  EXPECT_EQ(second->paid, 1) << "the newer registration stays and pays";
}

TEST_F(AdsManagerTest, TheDevelopmentHooksPayWithoutTheLatch) {
  Payee* doubler = MakePayee(kDoubling);
  AdsManager* ads = AdsManager::Instance();
  ads->TestDoubleCoins();
  ads->TestDoubleCoins();
  EXPECT_EQ(doubler->paid, 2);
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
  first->rewardNumber = kDoubling;
  first->rewarded_bool = false;
  const Ref<AdsManager> firstRef = first;

  SceneManager::LoadScene(0);
  Frames(2);
  ASSERT_TRUE(firstRef) << "the manager survived the load";
  EXPECT_EQ(AdsManager::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<AdsManager>(true).size(), 1u) << "the reloaded scene's copy removed itself";
  EXPECT_EQ(first->rewardNumber, kDoubling);
  EXPECT_FALSE(first->rewarded_bool);
}

TEST_F(AdsManagerTest, InstanceMakesAManagerWhenNoSceneHasOne) {
  AdsManager* made = AdsManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(AdsManager::Instance(), made);
  EXPECT_EQ(FindObjectsOfType<AdsManager>(true).size(), 1u);
}
}  // namespace
