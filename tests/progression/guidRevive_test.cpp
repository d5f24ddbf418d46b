/*
 * Checks the first-revive guide in two halves: the texts that Init writes, and what a click on the
 * guide's button changes. The click is judged by its effects on the shared AdsManager, on the
 * guide object and on PlayerPrefs, so each test starts from a fresh store and reset class state.
 */
#include "progression/guidRevive.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/FirstReviveInit.h"
#include "services/AdsManager.h"
#include "support/ClassState.h"
#include "ui/UI.h"

namespace {
class FirstReviveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    ClassState::ResetAll();
  }
  void TearDown() override {
    // The engine shuts down while the store is still open, so objects that go away can still reach
    // it.
    Engine::Shutdown();
    SceneManager::Reset();
    PlayerPrefs::Close();
    ClassState::ResetAll();
  }
  static Text* Label(const char* name) { return GameObject::CreateWith<RectTransform>(name)->AddComponent<Text>(); }
};

TEST_F(FirstReviveTest, InitShowsTheShareCutTowardZeroAndThePrice) {
  struct Case {
    float per;
    int pay;
    const char* perText;
    const char* payText;
  };
  // 99.99 must not round up to 100%, and a price of 0 keeps its minus sign.
  const Case cases[] = {
      {79.9f, 3, "79%", "(-3)"},
      {80.0f, 2, "80%", "(-2)"},
      {99.99f, 0, "99%", "(-0)"},
  };
  auto* init = GameObject::CreateWith<RectTransform>("Guide")->AddComponent<FirstReviveInit>();
  init->m_per = Label("per");
  init->m_pay = Label("pay");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.per);
    init->Init(c.per, c.pay);
    EXPECT_EQ(init->m_per->text(), c.perText);
    EXPECT_EQ(init->m_pay->text(), c.payText);
  }
}

TEST_F(FirstReviveTest, TheGuidesButtonAsksForARevivingVideoPutsTheGuideAwayAndRemembersIt) {
  GameObject::CreateWith<RectTransform>("UI")->AddComponent<UI>();
  // Starting from the coins reward makes the change to the revive reward visible.
  AdsManager::Instance()->rewardNumber = AdsManager::kCoinsReward;
  GameObject* guide = GameObject::CreateWith<RectTransform>("FirstRevive");
  // The button is a child of the guide, and the click has to hide the parent, not just the button
  // itself.
  GameObject* button = GameObject::CreateWith<RectTransform>("guidRevive", guide->transform());
  ASSERT_TRUE(button->AddComponent<guidRevive>()->CallOperation("OnClick"));
  EXPECT_EQ(AdsManager::Instance()->rewardNumber, AdsManager::kReviveReward);
  EXPECT_FALSE(guide->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayerFirst80PerDie), 1);
}
}  // namespace
