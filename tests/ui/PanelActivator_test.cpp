/*
 * Checks that a panel hides its image and its listed objects when shown and reveals them 1.5 s
 * later. Time moves only through Engine::Tick at 60 frames a second, so the delay ends around the
 * 90th tick. Hiding the panel and showing it again starts the wait afresh.
 */
#include "ui/PanelActivator.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
class PanelActivatorTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
};

TEST_F(PanelActivatorTest, RevealsAfterOneAndAHalfRealSecondsAtAnyTimeScale) {
  // With scale 0 game time stands still, so a delay counted in scaled time would never end and the
  // later checks would fail.
  for (float scale : {1.0f, 0.0f}) {
    Time::SetTimeScale(scale);
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel");
    Image* image = panel->AddComponent<Image>();
    GameObject* a = GameObject::Create("A", panel->transform());
    // This object is not a child of the panel, which shows that listed objects may sit anywhere.
    GameObject* b = GameObject::Create("B");
    panel->SetActive(false);
    auto* activator = panel->AddComponent<PanelActivator>();
    activator->objects = {a, b};
    panel->SetActive(true);

    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    for (int i = 0; i < 84; ++i) Engine::Tick(1.0f / 60);  // 1.4 s
    EXPECT_FALSE(a->activeSelf()) << "time scale " << scale;
    for (int i = 0; i < 8; ++i) Engine::Tick(1.0f / 60);  // 1.53 s
    EXPECT_TRUE(image->enabled()) << "time scale " << scale;
    EXPECT_TRUE(a->activeSelf()) << "time scale " << scale;
    EXPECT_TRUE(b->activeSelf()) << "time scale " << scale;
    Engine::Shutdown();
  }
}

TEST_F(PanelActivatorTest, ShowingThePanelAgainRestartsTheDelay) {
  GameObject* panel = GameObject::Create("Panel");
  GameObject* a = GameObject::Create("A");
  auto* activator = panel->AddComponent<PanelActivator>();
  activator->objects = {a};
  for (int i = 0; i < 100; ++i) Engine::Tick(1.0f / 60);
  // The object has to be visible here, or finding it hidden after the panel is shown again would
  // prove nothing.
  ASSERT_TRUE(a->activeSelf());

  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_FALSE(a->activeSelf());
  // 60 ticks are 1 s and 92 are 1.53 s, counted from the second showing. Had the first wait of 100
  // ticks carried over, the object would already be visible at this check.
  for (int i = 0; i < 60; ++i) Engine::Tick(1.0f / 60);
  EXPECT_FALSE(a->activeSelf());
  for (int i = 0; i < 32; ++i) Engine::Tick(1.0f / 60);
  EXPECT_TRUE(a->activeSelf());
}
}  // namespace
