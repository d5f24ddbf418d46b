/*
 * Runs the loading screen frame by frame to check when its ad panel appears and when the next
 * scene takes over. Make loads a scene and builds a fresh screen in it; the Frames calls that
 * follow add up to the time passed. The stored NoAds value and the scene index decide about the
 * panel, while the move to the next scene comes either way.
 */
#include "ui/Loading.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/ClassState.h"
#include "support/EmptyScenesTest.h"

namespace {

class LoadingTest : public EmptyScenesTest {
 protected:
  // The loading screen in the scene of that build index, with its ad panel and bar.
  Loading& Make(int scene) {
    SceneManager::LoadSceneNow("Scene" + std::to_string(scene));
    GameObject* root = GameObject::Create("Loading");
    // Inactive until panel and bar are wired, so the component wakes with both in place.
    root->SetActive(false);
    loading_ = root->AddComponent<Loading>();
    loading_->adPanel = GameObject::Create("AdPanel", root->transform());
    GameObject* bar = GameObject::CreateWith<RectTransform>("Bar", root->transform());
    auto* fill = bar->AddComponent<Image>();
    fill->SetType(Image::Type::Filled);
    loading_->progressBar = fill;
    root->SetActive(true);
    return *loading_;
  }
  bool AdShown() const { return loading_->adPanel->activeSelf(); }
  Loading* loading_ = nullptr;
};

TEST_F(LoadingTest, TheStartUpSceneShowsItsAdPanelAfter3SecondsAndTheHomeMenuAfter7Point8) {
  Make(0);
  // At 60 frames a second 178 frames are 2.97 s and 182 are 3.03 s, either side of the 3 s mark.
  Frames(178);
  EXPECT_FALSE(AdShown());
  Frames(4);
  EXPECT_TRUE(AdShown());
  // Half way through the bar is half full.
  Frames(52);
  EXPECT_NEAR(loading_->progressBar->fillAmount(), 0.5f, 0.01f);
  // This makes 466 frames, 7.77 s; the 3 below reach 7.82 s.
  Frames(232);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(LoadingTest, APlayerWhoBoughtNoAdsNeverSeesTheAdPanel) {
  PlayerPrefs::SetInt(PrefKeys::NoAds, 1);
  Make(0);
  Frames(400);
  EXPECT_FALSE(AdShown());
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  Frames(80);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(LoadingTest, OutsideTheStartUpSceneThereIsNoAdPanelButTheNextSceneStillComes) {
  Make(3);
  Frames(400);
  EXPECT_FALSE(AdShown());
  Frames(80);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 4);
}
}  // namespace
