/*
 * Tests a component that writes a plus sign and its reward count into the label on its button's
 * second child, and logs a message when there is none.
 */
#include "services/RewardButton.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"
#include "support/DebugLog.h"

namespace {
class RewardButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::ClearLog(); }
  void TearDown() override { Engine::Shutdown(); }
};

// Both children carry a label, so the empty first one proves that the choice goes by position. The
// first button keeps the component's default count, shown as "+5". The bare button has no
// children, so its count of 9 appears nowhere and its name is logged.
TEST_F(RewardButtonTest, TheSecondChildsLabelShowsPlusTheCountAndANoLabelButtonIsLogged) {
  GameObject* button = GameObject::CreateWith<RectTransform>("offer");
  Text* first = GameObject::CreateWith<RectTransform>("icon", button->transform())->AddComponent<Text>();
  Text* second = GameObject::CreateWith<RectTransform>("amount", button->transform())->AddComponent<Text>();
  button->AddComponent<RewardButton>();
  GameObject* bare = GameObject::CreateWith<RectTransform>("bare");
  bare->AddComponent<RewardButton>()->rewardCount = 9;
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(second->text(), "+5");
  EXPECT_EQ(first->text(), "");
  EXPECT_TRUE(DebugLog::Has("RewardButton: bare has no label on its second child"));
}
}  // namespace
