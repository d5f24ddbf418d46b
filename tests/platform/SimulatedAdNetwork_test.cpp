/*
 * Drives the simulated ad network through load, show, reward and close in simulated time, and
 * checks the settings parser separately on plain text. The fixture pumps engine and network
 * together, so the durations in the settings turn into frame counts at 60 per second. Callbacks
 * append to a list of strings, and comparing that list checks both which notifications came and
 * their order. Events are set before the load starts, and a full-screen ad has to be loaded before
 * it can be shown.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdPanel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// In frames these durations are 30 for a load, 120 for a video and 60 for an interstitial; the
// frame counts in the tests depend on them.
AdNetworkSettings Settings() {
  AdNetworkSettings s;
  s.name = "sim";
  s.bannerUnit = "b";
  s.interstitialUnit = "i";
  s.rewardedUnit = "r";
  s.loadSeconds = 0.5f;
  s.videoSeconds = 2;
  s.interstitialSeconds = 1;
  return s;
}

// Records every notification of the rewarded format in the order it came.
AdEvents Recorder(std::vector<std::string>& seen) {
  // The callbacks hold the vector by reference, so it must be alive whenever one of them runs.
  // Failure messages are kept as part of the entry, while the reward's amount and label are
  // dropped.
  AdEvents e;
  e.loaded = [&seen] { seen.push_back("loaded"); };
  e.failedToLoad = [&seen](const std::string& m) { seen.push_back("failedToLoad " + m); };
  e.opened = [&seen] { seen.push_back("opened"); };
  e.started = [&seen] { seen.push_back("started"); };
  e.rewarded = [&seen](double, const std::string&) { seen.push_back("rewarded"); };
  e.closed = [&seen] { seen.push_back("closed"); };
  e.failedToShow = [&seen](const std::string& m) { seen.push_back("failedToShow " + m); };
  return e;
}

class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetHeadless(true);
    AudioSystem::Install();
    Screen::SetSize(720, 1280, Rect{0, 0, 720, 1280});
    UiSystem::Install();
  }
  void TearDown() override {
    network_.reset();
    Engine::Shutdown();
    // Headless mode is a static setting, so it is put back here rather than carried into later
    // tests of the same process.
    Application::SetHeadless(false);
    Screen::Reset();
  }
  // Frames of the engine with the network pumped in each, as the ad facade does.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Engine::Tick(kFrame);
      network_->Update(kFrame);
    }
  }
  std::unique_ptr<SimulatedAdNetwork> network_ = std::make_unique<SimulatedAdNetwork>(Settings());
};

TEST_F(SimulatedAdNetworkTest, AVideoReportsAsAnSdkDoesAndHoldsTheGamesSoundWhileItShows) {
  std::vector<std::string> seen;
  network_->SetEvents(AdFormat::Rewarded, Recorder(seen));
  EXPECT_FALSE(network_->Show(AdFormat::Rewarded)) << "nothing loaded yet";
  network_->Load(AdFormat::Rewarded, "r", {});
  // 29 frames are 0.483 s, just short of the half second; two more make 0.517 s, with a spare
  // frame for rounding in the summed steps.
  Frames(29);
  EXPECT_TRUE(seen.empty()) << "the load takes half a second";
  Frames(2);
  ASSERT_TRUE(network_->IsLoaded(AdFormat::Rewarded));

  AudioSource* music = GameObject::Create("music")->AddComponent<AudioSource>();
  // Ten seconds of mono sound outlast the whole test, so a clip that ran out cannot be mistaken
  // for one that is held.
  music->SetClip(AudioClip::Create("tone", std::vector<float>(44100 * 10, 0.1f), 1, 44100));
  music->Play();
  Frames(6);
  ASSERT_TRUE(network_->Show(AdFormat::Rewarded));
  EXPECT_FALSE(network_->IsLoaded(AdFormat::Rewarded)) << "an ad shows once";
  EXPECT_TRUE(AudioSystem::current()->suspended());
  const float held = music->time();
  AdPanel* panel = network_->panel();
  ASSERT_NE(panel, nullptr);
  // 66 frames are 1.1 s of the 2 s video. The remaining 0.9 s reads as "1" on the countdown.
  Frames(66);
  EXPECT_NEAR(music->time(), held, 0.01) << "the game's sound waits for the ad";
  EXPECT_EQ(panel->countdown()->text(), "1");
  EXPECT_FALSE(panel->closeButton()->gameObject()->activeInHierarchy()) << "no close before the countdown ends";
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opened", "started"}));

  // Together with the 66 frames before, this makes 122, or 2.03 s, just past the video's end. The
  // reward has come by now, before the close button is pressed.
  Frames(56);
  EXPECT_TRUE(panel->closeButton()->gameObject()->activeInHierarchy());
  EXPECT_EQ(seen.back(), "rewarded");
  panel->closeButton()->Press();
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opened", "started", "rewarded", "closed"}));
  EXPECT_FALSE(network_->showing());
  EXPECT_FALSE(AudioSystem::current()->suspended());
  // Six frames are 0.1 s; asking for half of that leaves room for the audio clock's granularity.
  Frames(6);
  EXPECT_GT(music->time(), held + 0.05f) << "the sound goes on where it was";
}

TEST_F(SimulatedAdNetworkTest, InjectedFailuresLateAndDuplicateRewardsComeAsConfigured) {
  struct Case {
    void (*configure)(AdNetworkSettings&);
    std::vector<std::string> seen;
  };
  const std::vector<Case> cases = {
      {[](AdNetworkSettings& s) { s.fillRate = 0; }, {"failedToLoad No fill"}},
      {[](AdNetworkSettings& s) { s.failLoads = 1; }, {"failedToLoad Internal error (injected)"}},
      {[](AdNetworkSettings& s) { s.failShows = 1; }, {"loaded", "failedToShow Internal error (injected)"}},
      {[](AdNetworkSettings& s) { s.duplicateReward = true; },
       {"loaded", "opened", "started", "rewarded", "rewarded", "closed"}},
      {[](AdNetworkSettings& s) { s.lateReward = true; }, {"loaded", "opened", "started", "closed", "rewarded"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // Each case changes a fresh copy of the settings and gets its own network, so an injected
    // failure does not leak into the next case.
    AdNetworkSettings s = Settings();
    cases[i].configure(s);
    network_ = std::make_unique<SimulatedAdNetwork>(s);
    std::vector<std::string> seen;
    network_->SetEvents(AdFormat::Rewarded, Recorder(seen));
    network_->Load(AdFormat::Rewarded, "r", {});
    Frames(31);
    // A failed load leaves nothing to show, so the list already holds its full result. The inner
    // check of showing() guards the panel access in case a show was accepted but no ad is up.
    if (network_->Show(AdFormat::Rewarded)) {
      Frames(122);
      if (network_->showing()) network_->panel()->closeButton()->Press();
      // The frames after the press give the late reward time to arrive behind "closed".
      Frames(2);
    }
    EXPECT_EQ(seen, cases[i].seen);
  }
}

TEST_F(SimulatedAdNetworkTest, TheAdPanelTakesEveryPressAndTheBannerOnlyShowsOnceLoaded) {
  network_->Load(AdFormat::Interstitial, "i", {});
  // The early request is remembered: the banner appears once its load is done, without a second
  // Show. The interstitial loads during the same 31 frames.
  network_->Show(AdFormat::Banner);
  EXPECT_FALSE(network_->bannerVisible()) << "asked for before its load";
  network_->Load(AdFormat::Banner, "b", {});
  Frames(31);
  EXPECT_TRUE(network_->bannerVisible());
  network_->HideBanner();
  EXPECT_FALSE(network_->bannerVisible());

  ASSERT_TRUE(network_->Show(AdFormat::Interstitial));
  Frames(1);
  // The point is the centre of the 720 × 1280 screen set by the fixture.
  Graphic* top = EventSystem::RaycastTop({360, 640});
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->gameObject()->name(), "Backdrop") << "the game under the ad gets no press";
}

TEST(AdNetworkSettings, ReadsEveryValueAndNamesTheFirstMissingOrBrokenOne) {
  const std::string good =
      "name,value\nsim.enabled,1\nsim.banner_unit,b\nsim.interstitial_unit,i\nsim.rewarded_unit,r\n"
      "sim.load_seconds,1.5\nsim.fill_rate,0.25\nsim.fail_loads,2\nsim.fail_shows,1\nsim.duplicate_reward,1\n"
      "sim.late_reward,0\nsim.video_seconds,5\nsim.interstitial_seconds,3\n";
  std::string problem;
  const auto s = AdNetworkSettings::Parse(good, "sim", problem);
  ASSERT_TRUE(s) << problem;
  EXPECT_FLOAT_EQ(s->loadSeconds, 1.5f);
  EXPECT_FLOAT_EQ(s->fillRate, 0.25f);
  EXPECT_EQ(s->failLoads, 2);
  EXPECT_TRUE(s->duplicateReward);
  EXPECT_EQ(s->rewardedUnit, "r");
  struct Case {
    std::string from, to, problem;
  };
  // Each case makes one edit to the good table. An empty value and a missing row are both reported
  // as "no …", and the messages leave out the "sim." prefix.
  for (const Case& c : {Case{"sim.enabled,1", "sim.enabled,0", "switched off"},
                        Case{"sim.fail_loads,2", "sim.fail_loads,-1", "fail_loads \"-1\" is not a valid value"},
                        Case{"sim.late_reward,0", "sim.late_reward,yes", "late_reward \"yes\" is not a valid value"},
                        Case{"sim.rewarded_unit,r", "sim.rewarded_unit,", "no rewarded_unit"},
                        Case{"sim.video_seconds,5\n", "", "no video_seconds"}}) {
    std::string table = good;
    // The text to replace must occur in the table: otherwise find gives npos and replace throws.
    table.replace(table.find(c.from), c.from.size(), c.to);
    std::string why;
    EXPECT_FALSE(AdNetworkSettings::Parse(table, "sim", why));
    EXPECT_EQ(why, c.problem);
  }
}
}  // namespace
