/*
 * Checks the start-up component against a simulated ad network. A static flag lets the first
 * initializer set the networks up and makes later ones skip that part, while the time scale goes
 * back to 1 for both. The fixture hands AdsManager its ad table before a component exists, and the
 * tests read the load counts from the network behind the manager.
 */
#include "services/AdsInitializer.h"

#include <gtest/gtest.h>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AnalyticsSession.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "support/AdVideo.h"

namespace {
class AdsInitializerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    AdsManager::ResetClassState();
    // True means the set-up is still to be done. The first initializer turns it false, so without
    // this reset the next test would find its networks never set up.
    AdsInitializer::initializeOnce = true;
    AdsManager::UseSettings(AdVideo::Table());
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    PlayerPrefs::Close();
    AdsManager::ResetClassState();
    AdsInitializer::initializeOnce = true;
    Time::SetTimeScale(1);
  }
  // The object stays inactive while ApplySettings fills the fields, so the component wakes with
  // its ad units in place.
  static AdsInitializer* Make() {
    GameObject* o = GameObject::Create("AdsInitializer");
    o->SetActive(false);
    auto* init = o->AddComponent<AdsInitializer>();
    AdsInitializer::ApplySettings(*init);
    o->SetActive(true);
    return init;
  }
};

// The component sits in scenes that load again: only the first sets the networks up.
TEST_F(AdsInitializerTest, TheNetworksAreSetUpOncePerProcessAndTimeRunsAgain) {
  Time::SetTimeScale(0);
  AdsInitializer* first = Make();
  EXPECT_EQ(first->BannerId, "vexa-banner") << "the ad units come from the ad table";
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(AdsInitializer::initializeOnce);
  auto* vexa = static_cast<SimulatedAdNetwork*>(AdsManager::Instance()->firstNetwork());
  for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) EXPECT_EQ(vexa->loadsStarted(f), 1);

  // Stopped again so that the check below proves the second initializer restores time by itself.
  Time::SetTimeScale(0);
  Make();
  EXPECT_EQ(Time::timeScale(), 1);
  for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
    EXPECT_EQ(vexa->loadsStarted(f), 1) << "a second initializer sets nothing up again";

  AdVideo::Frames(2);
  ASSERT_TRUE(first->CallOperation("showVexaBanner"));
  AdVideo::Frames(1);
  EXPECT_TRUE(vexa->bannerVisible());
  ASSERT_TRUE(first->CallOperation("hideVexaBanner"));
  EXPECT_FALSE(vexa->bannerVisible());
}

TEST_F(AdsInitializerTest, AnalyticsTrackingFollowsTheApplicationsPauseAndResume) {
  AdsManager::Instance();
  AdVideo::Frames(1);
  World::ApplicationPause(true);
  EXPECT_TRUE(AnalyticsSession::suspended());
  World::ApplicationPause(false);
  EXPECT_FALSE(AnalyticsSession::suspended());
}
}  // namespace
