/*
 * Tests the sharing notice and the opening of links with the application in headless mode, so
 * results are read back from what the classes recorded. The fixture resets those static records
 * before each test and registers two empty scenes, which let a scene load happen while a toast
 * exists. Time passes only through engine ticks of a sixtieth of a second.
 */
#include "platform/device/ShareSheet.h"

#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Browser.h"
#include "platform/ui/Toast.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class ShareSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetHeadless(true);
    ShareSheet::Reset();
    Browser::Reset();
    SceneManager::SetBuildScene(0, "A", [] {});
    SceneManager::SetBuildScene(1, "B", [] {});
    SceneManager::LoadSceneNow("A");
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
  }
};

TEST_F(ShareSheetTest, SharingKeepsTheTextAndOneToastSaysSoUntilItFades) {
  EXPECT_TRUE(ShareSheet::Share("Torvel\nhttps://a.example/x", "Link copied"));
  EXPECT_EQ(ShareSheet::lastShared(), "Torvel\nhttps://a.example/x");
  Toast* toast = Toast::Current();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->showing());
  EXPECT_EQ(toast->text(), "Link copied");

  // A second notice replaces the first on the same toast, also after a scene load.
  for (int i = 0; i < 60; ++i) Engine::Tick(kFrame);
  SceneManager::LoadSceneNow("B");
  Toast::Show("Again");
  EXPECT_EQ(Toast::Current(), toast);
  EXPECT_EQ(toast->text(), "Again");
  EXPECT_EQ(FindObjectsOfType<Toast>(true).size(), 1u);
  // 140 frames are 2.33 s and 160 are 2.67 s, which brackets the toast's 2.5 s. Counted from the
  // first notice the earlier check would fall at 3.33 s, so the second notice has to restart the
  // timer.
  for (int i = 0; i < 140; ++i) Engine::Tick(kFrame);
  EXPECT_TRUE(toast->showing()) << "2.5 s from the second notice";
  for (int i = 0; i < 20; ++i) Engine::Tick(kFrame);
  EXPECT_FALSE(toast->showing());
}

TEST_F(ShareSheetTest, AHeadlessRunNamesTheAddressButOpensNoBrowser) {
  EXPECT_TRUE(Browser::OpenURL("https://a.example/privacy"));
  EXPECT_EQ(Browser::lastURL(), "https://a.example/privacy");
}
}  // namespace
