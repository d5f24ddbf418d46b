/*
 * Loads the menu scene offscreen, lets it settle, and judges the picture by counting pixels close
 * to known colours inside fixed rectangles. The same test then starts a rewarded video over that
 * menu, checks its panel and pixels part way through, watches it to the end and walks through the
 * other scenes to see where the banner stays. The steps build on each other, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPanel.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/AdsManager.h"
#include "support/AdVideo.h"
#include "support/GameSceneHarness.h"
#include "support/OffscreenGl.h"
#include "support/PixelCount.h"
#include "support/SceneShotTest.h"

// The ads drawn by the game's renderer offscreen over the home menu: the
// banner at its foot and a rewarded video in progress, each saved as PNG when
// its variable names a file: TORVEL_BANNER_SHOT, TORVEL_AD_PANEL_SHOT.
namespace {
using GameSceneHarness::Frames;

const Color kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);
const Color kBadgeGold = Colors::FromBytes(0xf2, 0xc1, 0x2e);
const Color kWhite = Colors::white;

class AdScreensRender : public SceneShotTest {
 protected:
  void SetUp() override {
    SceneShotTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked about here
    // before the ad settings are touched.
    if (IsSkipped()) return;
    // The packaged videos' length, so the picture shows a countdown under way.
    AdsManager::SetNetworksOff(false);
    AdsManager::UseSettings(AdVideo::Table({{"vexa.video_seconds", "5"}}));
  }
};

TEST_F(AdScreensRender, TheBannerSitsUnderTheHomeMenuAndAVideoCoversItWithItsCountdown) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  Frames(30);
  AdsManager* ads = AdsManager::Instance();
  ASSERT_TRUE(ads->firstNetwork()->bannerVisible());
  const std::vector<std::uint8_t> home = Shot("TORVEL_BANNER_SHOT");
  // Rows count from the bottom of the picture. This box is 60 by 36, about 2160 pixels, so the
  // badge must fill well over half of it.
  EXPECT_GT(CountNear(home, 20, 32, 80, 68, kBadgeGold, 30), 1500) << "the banner's Ad badge at the foot";
  EXPECT_EQ(CountNear(home, 20, 110, 80, 140, kBadgeGold, 30), 0) << "a strip no taller than the banner";
  EXPECT_GT(CountNear(home, 150, 390, 570, 500, kGreen, 20), 20000) << "Play, clear of the banner";

  ASSERT_TRUE(ads->ShowRewardBasedVideo());
  // Ninety frames at 1/60 s are 1.5 s, which leaves 3.5 of the 5 seconds; the countdown rounds up
  // and reads 4.
  Frames(90);
  AdPanel* panel = static_cast<SimulatedAdNetwork*>(ads->firstNetwork())->panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->countdown()->text(), "4") << "a second and a half of five gone";
  EXPECT_FALSE(panel->closeButton()->gameObject()->activeInHierarchy()) << "no way out before the end";
  const std::vector<std::uint8_t> ad = Shot("TORVEL_AD_PANEL_SHOT");
  // The same rectangle held over 20000 green pixels before the video, so a count of zero means the
  // panel hides Play completely.
  EXPECT_EQ(CountNear(ad, 150, 390, 570, 500, kGreen, 20), 0) << "the menu is covered";
  EXPECT_GT(CountNear(ad, 620, 1170, 700, 1250, kWhite, 20), 200) << "the countdown's figure top right";

  ASSERT_TRUE(AdVideo::WatchToEnd());
  for (int scene : {2, 3}) {
    SceneManager::LoadScene(scene);
    Frames(3);
    EXPECT_TRUE(ads->firstNetwork()->bannerVisible()) << "the banner stays under the menus, scene " << scene;
  }
  SceneManager::LoadScene(4);
  Frames(3);
  EXPECT_FALSE(ads->firstNetwork()->bannerVisible()) << "the game scene has no banner";
}
}  // namespace
