/*
 * Drives AdsManager through whole ad views on two simulated networks, "vexa" asked first and
 * "pellam" as the fallback. A request picks a reward kind and opens a view, the network reports
 * its steps while the engine ticks, and the manager pays the target registered for that kind.
 * Payee stands in for such a target and counts payouts apart from view endings, because a
 * completed view may still pay nothing. Settings rows inject the faults, and they have to be in
 * place before the manager sets up its networks. Manager state is static, so the fixture resets it
 * around each test.
 */
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "platform/ads/AdBanner.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPanel.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "services/Debug.h"
#include "support/AdVideo.h"
#include "support/DebugLog.h"

namespace {
// One simulated frame. Time passes only through Engine::Tick, so a wait of 1 s is 60 ticks and
// takes no real second.
constexpr float kFrame = 1.0f / 60;
// Reward kinds by number: 1 revives, 4 doubles the level's coins.
constexpr int kRevive = 1;
constexpr int kDoubling = 4;

// A rule that owns a payout, as the UI and the ball controller do: it
// registers for its kind when it wakes and counts what it is paid and how its
// views ended.
class Payee : public ComponentOf<Payee> {
 public:
  // Awake reads the kind to register, so it has to be set while the object is still inactive, as
  // MakePayee does.
  int kind = kDoubling;
  int paid = 0, endedPaid = 0, endedUnpaid = 0;
  // Answers the manager's question whether the payout is still wanted; false makes a completed
  // view pay nothing.
  bool waiting = true;
  // The callbacks capture this, so the registration must not outlive the component; OnDestroy
  // removes it under the same kind. The last callback reports how the view ended, which is
  // separate from whether this target was paid.
  void Awake() override {
    AdsManager::RegisterRewardTarget(
        kind, this, [this] { ++paid; }, [this] { return waiting; },
        [this](bool wasPaid) { ++(wasPaid ? endedPaid : endedUnpaid); });
  }
  void OnDestroy() override { AdsManager::UnregisterRewardTarget(kind, this); }
};

// Both networks answer a load after 1 s and always fill; a video lasts 2 s, an interstitial 1 s.
std::string Table(const std::map<std::string, std::string>& changes = {}) {
  std::map<std::string, std::string> rows;
  for (const std::string n : {"vexa", "pellam"}) {
    rows[n + ".load_seconds"] = "1";
    rows[n + ".video_seconds"] = "2";
    rows[n + ".interstitial_seconds"] = "1";
  }
  // Applied last, so a test's row replaces the default: {"vexa.load_seconds", "4"} turns the 1 s
  // answer into 4 s and leaves pellam at 1 s.
  for (const auto& [k, v] : changes) rows[k] = v;
  return AdVideo::Table(rows);
}

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Debug::ClearLog();
    AdsManager::ResetClassState();
    AdsManager::UseSettings(Table());
  }
  // Cases in a loop also call this by hand, followed by SetUp, to start over with a fresh engine
  // and manager. Pointers to components from before the call must not be used afterwards.
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    PlayerPrefs::Close();
    AdsManager::ResetClassState();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one: 1.2 s gives 72 frames and 4.2 s gives 252.
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  static Payee* MakePayee(int kind) {
    GameObject* o = GameObject::Create("payee");
    o->SetActive(false);
    Payee* p = o->AddComponent<Payee>();
    p->kind = kind;
    o->SetActive(true);
    return p;
  }
  // A manager set up as the start-up scene does, its first videos loaded.
  static AdsManager* Ready(const std::map<std::string, std::string>& changes = {}) {
    // The settings go in before Instance() can create the manager. The wait of 1.2 s then leaves
    // 12 frames to spare over the 1 s load.
    AdsManager::UseSettings(Table(changes));
    AdsManager* ads = AdsManager::Instance();
    ads->initVexaBanner("vexa-banner");
    ads->initVexaInterstitial("vexa-inter");
    ads->RequestRewardBasedVideo("vexa-video");
    Seconds(1.2f);
    return ads;
  }
  // The cast holds because the networks under these settings are simulated ones; it is static, so
  // another kind of network would not be noticed.
  static AdPanel* Panel(AdNetwork* network) { return static_cast<SimulatedAdNetwork*>(network)->panel(); }
  // Sits through the video and presses its close button once it shows.
  static void WatchToEnd(AdNetwork* network) {
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(network->showing());
    AdPanel* panel = Panel(network);
    // The limit of 600 frames is 10 s, well over the 2 s video, and keeps a view that never
    // finishes from hanging the test.
    for (int i = 0; i < 600 && !panel->finished(); ++i) Frames(1);
    ASSERT_TRUE(panel->closeButton()->gameObject()->activeInHierarchy());
    panel->closeButton()->Press();
    Frames(2);
  }
};

TEST_F(AdsManagerTest, AWatchedVideoPaysItsKindOnceAndTheNextPressPlaysAgain) {
  Payee* doubler = MakePayee(kDoubling);
  AdsManager* ads = Ready();
  ASSERT_TRUE(ads->WatchVideoToDoubleCoins());
  EXPECT_EQ(doubler->paid, 0) << "nothing pays before the video ends";
  ASSERT_NO_FATAL_FAILURE(WatchToEnd(ads->firstNetwork()));
  EXPECT_EQ(doubler->paid, 1);
  EXPECT_EQ(doubler->endedPaid, 1);
  EXPECT_EQ(PlayerPrefs::GetString("GetReward"), "true");

  // No view is open for either call. One comes right after the close and the other a second later,
  // so the refusal has to hold beyond the moment of the payout.
  ads->GiveReward();
  Seconds(1);
  ads->GiveReward();
  EXPECT_EQ(doubler->paid, 1) << "a completion without a view on screen pays nothing";

  Seconds(1.2f);  // the next video has loaded after the close
  ASSERT_TRUE(ads->WatchVideoToDoubleCoins());
  ASSERT_NO_FATAL_FAILURE(WatchToEnd(ads->firstNetwork()));
  EXPECT_EQ(doubler->paid, 2);
}

// Each case injects one misbehaviour of the first network; the second has nothing.
TEST_F(AdsManagerTest, AMisbehavingNetworkNeverPaysTwiceNorWithoutACompletedView) {
  struct Case {
    const char* setting;
    const char* log;
    int paid;
  };
  // A duplicated reward still pays the first time, hence 1. A late one arrives after the view has
  // closed, hence 0. Each case must also leave its own log line, which shows that the fault really
  // happened.
  for (const Case& c : {Case{"vexa.duplicate_reward", "a second reward notification within the latch time", 1},
                        Case{"vexa.late_reward", "a reward notification with no video on screen", 0}}) {
    SCOPED_TRACE(c.setting);
    Payee* doubler = MakePayee(kDoubling);
    // With pellam unable to fill, a payout can only come from the misbehaving network.
    AdsManager* ads = Ready({{c.setting, "1"}, {"pellam.fill_rate", "0"}});
    ASSERT_TRUE(ads->WatchVideoToDoubleCoins());
    ASSERT_NO_FATAL_FAILURE(WatchToEnd(ads->firstNetwork()));
    // Leaves time for a notification that comes after the close; counting at once would miss it.
    Seconds(1);
    EXPECT_EQ(doubler->paid, c.paid);
    EXPECT_TRUE(DebugLog::Has(c.log));
    TearDown();
    SetUp();
  }
}

// Handlers registered again with each request would log each step more than once per view.
TEST_F(AdsManagerTest, TheHandlersAreRegisteredOnceAndLogEveryStepOfAView) {
  MakePayee(kDoubling);
  AdsManager* ads = Ready();
  for (int view = 0; view < 3; ++view) {
    SCOPED_TRACE(view);
    // Cleared for each view, so a count of 1 means once in this view. The Loaded line belongs to
    // the next video, which is requested at the close, and so the check waits 1.2 s.
    Debug::ClearLog();
    ASSERT_TRUE(ads->WatchVideoToDoubleCoins());
    ASSERT_NO_FATAL_FAILURE(WatchToEnd(ads->firstNetwork()));
    Seconds(1.2f);
    for (const char* line :
         {"HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
          "HandleRewardBasedVideoRewarded event received for 1 Reward", "HandleRewardBasedVideoClosed event received",
          "HandleRewardBasedVideoLoaded event received."})
      EXPECT_EQ(DebugLog::LinesWith(line), 1) << line;
  }
}

TEST_F(AdsManagerTest, TheSecondNetworkPaysWhenTheFirstHasNothingAndTheFirstIsAskedAgain) {
  Payee* reviver = MakePayee(kRevive);
  AdsManager* ads = Ready({{"vexa.fill_rate", "0"}});
  EXPECT_TRUE(DebugLog::Has("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
  auto* first = static_cast<SimulatedAdNetwork*>(ads->firstNetwork());
  // Taken before the press, so the comparison below sees just the load that the press starts.
  const int loads = first->loadsStarted(AdFormat::Rewarded);

  ASSERT_TRUE(ads->ShowRewardedVideoToRevive());
  EXPECT_TRUE(ads->secondNetwork()->showing());
  EXPECT_EQ(first->loadsStarted(AdFormat::Rewarded), loads + 1) << "the press asks the first network again";
  ASSERT_NO_FATAL_FAILURE(WatchToEnd(ads->secondNetwork()));
  EXPECT_EQ(reviver->paid, 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("GetReward")) << "only the first network's reward is stored";
}

TEST_F(AdsManagerTest, AFailedLoadIsAskedAgainOnlyAtTheNextPress) {
  Payee* doubler = MakePayee(kDoubling);
  // The first load fails and later ones fill. With the second network disabled, the press has
  // nothing to fall back on.
  AdsManager* ads = Ready({{"vexa.fail_loads", "1"}, {"pellam.enabled", "0"}});
  auto* first = static_cast<SimulatedAdNetwork*>(ads->firstNetwork());
  Seconds(5);
  EXPECT_EQ(first->loadsStarted(AdFormat::Rewarded), 1) << "a failed load is only logged";

  // The press returns false but also starts load number 2, which is ready when the player presses
  // again 1.2 s later.
  EXPECT_FALSE(ads->WatchVideoToDoubleCoins()) << "no network has a video";
  EXPECT_EQ(first->loadsStarted(AdFormat::Rewarded), 2);
  Seconds(1.2f);
  ASSERT_TRUE(ads->WatchVideoToDoubleCoins()) << "the player tries again";
  ASSERT_NO_FATAL_FAILURE(WatchToEnd(first));
  EXPECT_EQ(doubler->paid, 1);
}

TEST_F(AdsManagerTest, AFailedShowPaysNothingEndsTheViewAndReloads) {
  Payee* doubler = MakePayee(kDoubling);
  AdsManager* ads = Ready({{"vexa.fail_shows", "1"}, {"pellam.fill_rate", "0"}});
  auto* first = static_cast<SimulatedAdNetwork*>(ads->firstNetwork());
  // The press still returns true, because the video was loaded and the failure is reported only
  // afterwards. That report ends the view unpaid and starts the second load, so the next press can
  // play.
  ASSERT_TRUE(ads->WatchVideoToDoubleCoins());
  Frames(2);
  EXPECT_FALSE(first->showing());
  EXPECT_EQ(doubler->endedUnpaid, 1);
  EXPECT_TRUE(DebugLog::Has("the video could not be shown"));
  EXPECT_EQ(first->loadsStarted(AdFormat::Rewarded), 2);
  Seconds(1.2f);
  ASSERT_TRUE(ads->WatchVideoToDoubleCoins());
  ASSERT_NO_FATAL_FAILURE(WatchToEnd(first));
  EXPECT_EQ(doubler->paid, 1);
}

TEST_F(AdsManagerTest, ATargetThatNoLongerWaitsGetsNothing) {
  Payee* reviver = MakePayee(kRevive);
  AdsManager* ads = Ready();
  ASSERT_TRUE(ads->ShowRewardedVideoToRevive());
  // The target is asked when the reward arrives and not at the press, so a change during the video
  // still counts.
  reviver->waiting = false;  // the ball was revived with tokens meanwhile
  ASSERT_NO_FATAL_FAILURE(WatchToEnd(ads->firstNetwork()));
  EXPECT_EQ(reviver->paid, 0);
  EXPECT_EQ(reviver->endedPaid, 1) << "the view itself completed";
}

TEST_F(AdsManagerTest, FillRateZeroOnBothNetworksShowsAndPaysNothing) {
  Payee* doubler = MakePayee(kDoubling);
  AdsManager* ads = Ready({{"vexa.fill_rate", "0"}, {"pellam.fill_rate", "0"}});
  EXPECT_FALSE(ads->IsRewardedVideoReady());
  EXPECT_FALSE(ads->WatchVideoToDoubleCoins());
  // Long enough for another load to be answered, so a view that opened late would be seen too.
  Seconds(3);
  EXPECT_FALSE(ads->AdShowing());
  EXPECT_EQ(doubler->paid, 0);
}

TEST_F(AdsManagerTest, TheDeferredInterstitialShowsOnceWhenItLoadsAndTheNextIsOnlyCached) {
  AdsManager* ads = AdsManager::Instance();
  ads->initVexaInterstitial("vexa-inter");
  // Nothing has loaded yet, so the request is only remembered in the flag. The load uses it up and
  // clears it, which is why the interstitial after it stays cached.
  ads->ShowInterstitail();
  EXPECT_TRUE(ads->showVexaInsterstitial);
  Seconds(1.2f);
  EXPECT_EQ(ads->interstitialsShown(), 1);
  EXPECT_FALSE(ads->showVexaInsterstitial);
  // The helper also serves interstitials, since they show on the same panel with the same close
  // button.
  ASSERT_NO_FATAL_FAILURE(WatchToEnd(ads->firstNetwork()));

  Seconds(1.2f);  // the close asked for the next one
  EXPECT_TRUE(ads->firstNetwork()->IsLoaded(AdFormat::Interstitial));
  EXPECT_EQ(ads->interstitialsShown(), 1) << "the next interstitial waits for its moment";
  ads->ShowInterstitail();
  EXPECT_EQ(ads->interstitialsShown(), 2) << "a loaded one shows at once";
}

// A deferred interstitial must not show late, nor over play (the game resumed meanwhile).
TEST_F(AdsManagerTest, ADeferredInterstitialThatLoadsLateOrDuringPlayIsOnlyCached) {
  struct Case {
    const char* loadSeconds;
    bool inPlay;
  };
  // Each case has a single cause. A load of 4 s comes too late with no play going on; a load of 1
  // s would be in time, as in the test above, but meets running play.
  for (const Case& c : {Case{"4", false}, Case{"1", true}}) {
    SCOPED_TRACE(c.loadSeconds);
    AdsManager::UseSettings(Table({{"vexa.load_seconds", c.loadSeconds}}));
    bool inPlay = false;
    GameObject* ball = GameObject::Create("ball");
    // The payee is here only as the owner of the check. The lambda holds a reference to a local of
    // this loop turn, so TearDown has to run before the turn ends.
    AdsManager::RegisterPlayCheck(ball->AddComponent<Payee>(), [&inPlay] { return inPlay; });
    AdsManager* ads = AdsManager::Instance();
    ads->initVexaInterstitial("vexa-inter");
    ads->ShowInterstitail();
    // Set after the request, so the manager has to ask again when the ad loads; an answer taken at
    // the request would be false in both cases.
    inPlay = c.inPlay;
    // 252 frames cover the 4 s load as well, so the ad is known to be cached and not merely still
    // on its way.
    Seconds(4.2f);
    EXPECT_TRUE(ads->firstNetwork()->IsLoaded(AdFormat::Interstitial));
    EXPECT_EQ(ads->interstitialsShown(), 0);
    EXPECT_FALSE(ads->AdShowing());
    TearDown();
    SetUp();
  }
}

TEST_F(AdsManagerTest, NoAdsKeepsInterstitialsAndTheBannerAwayButNotTheVideos) {
  Payee* doubler = MakePayee(kDoubling);
  AdsManager* ads = Ready();
  ads->showBanner();
  Frames(1);
  ASSERT_TRUE(ads->firstNetwork()->bannerVisible());

  // Only the preference changes; the manager has to notice it by itself within the next frame.
  PlayerPrefs::SetInt("NoAds", 1);
  Frames(1);
  EXPECT_FALSE(ads->firstNetwork()->bannerVisible()) << "a visible banner goes at once";
  ads->showBanner();
  ads->ShowInterstitail();
  Frames(2);
  EXPECT_FALSE(ads->firstNetwork()->bannerVisible());
  EXPECT_EQ(ads->interstitialsShown(), 0);

  ASSERT_TRUE(ads->WatchVideoToDoubleCoins()) << "a video the player asks for still plays";
  ASSERT_NO_FATAL_FAILURE(WatchToEnd(ads->firstNetwork()));
  EXPECT_EQ(doubler->paid, 1);
}

TEST_F(AdsManagerTest, ABannerAskedForBeforeTheSetUpShowsOnceItHasLoaded) {
  AdsManager* ads = AdsManager::Instance();
  // Asked before the network has an ad unit. The wish is kept through the set-up and the load, and
  // hideBanner later takes effect without a frame in between.
  ads->showBanner();
  ads->initVexaBanner("vexa-banner");
  EXPECT_FALSE(ads->firstNetwork()->bannerVisible());
  Seconds(1.2f);
  EXPECT_TRUE(ads->firstNetwork()->bannerVisible());
  ads->hideBanner();
  EXPECT_FALSE(ads->firstNetwork()->bannerVisible());
}

TEST_F(AdsManagerTest, ABrokenOrMissingNetworkSettingTurnsThatNetworkOffLoggedOnce) {
  struct Case {
    const char* setting;
    const char* value;
    const char* log;
  };
  // The three ways a row can be wrong: text that is no number, a "-" that counts as a missing row,
  // and a number out of range, as 1.5 is for a fill rate.
  for (const Case& c :
       {Case{"vexa.fill_rate", "lots", "ad network vexa is off (fill_rate \"lots\" is not a valid value"},
        Case{"vexa.load_seconds", "-", "ad network vexa is off (no load_seconds"},
        Case{"vexa.fill_rate", "1.5", "ad network vexa is off (fill_rate \"1.5\""}}) {
    SCOPED_TRACE(c.log);
    AdsManager* ads = Ready({{c.setting, c.value}});
    // Repeated requests run into the disabled network each time, yet the log line may appear just
    // once.
    for (int i = 0; i < 3; ++i) ads->ShowRewardBasedVideo();
    EXPECT_FALSE(ads->firstNetwork()->enabled());
    EXPECT_TRUE(ads->secondNetwork()->enabled()) << "the other network is untouched";
    EXPECT_EQ(DebugLog::LinesWith(c.log), 1);
    TearDown();
    SetUp();
  }
}

TEST_F(AdsManagerTest, TheDevelopmentHooksPayWithoutTheLatch) {
  Payee* doubler = MakePayee(kDoubling);
  AdsManager* ads = AdsManager::Instance();
  // No view is open, so a normal completion would pay nothing here. Both calls pay, back to back,
  // because the hooks go around that check and the latch.
  ads->TestDoubleCoins();
  ads->TestDoubleCoins();
  EXPECT_EQ(doubler->paid, 2);
  EXPECT_TRUE(ads->rewarded_bool);
}

TEST_F(AdsManagerTest, EachRequestSetsItsRewardKind) {
  AdsManager* ads = AdsManager::Instance();
  struct Case {
    bool (AdsManager::*request)();
    int kind;
  };
  // The result of the request is ignored: no video has been requested, and the kind has to be set
  // even so. Neighbouring kinds differ, so a request that left the old number would fail.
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
  // Marks the manager with values that a fresh copy would not be expected to share, so the checks
  // after the load can tell the survivor from a replacement.
  first->rewardNumber = kDoubling;
  first->rewarded_bool = false;
  // A Ref can be tested after its object is destroyed, whereas the raw pointer would dangle. It is
  // checked first, before anything reads through first.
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
