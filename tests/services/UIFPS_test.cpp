#include "services/UIFPS.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// 1/32 s frames add up exactly, so each display falls on a known frame.
constexpr float kFrame = 1.0f / 32;

class UIFPSTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kFrame);
  }
};

TEST_F(UIFPSTest, WithoutALabelItMakesTheGreenArialOne) {
  GameObject* go = GameObject::CreateWith<RectTransform>("FPS");
  auto* fps = go->AddComponent<UIFPS>();
  Text* t = go->GetComponent<Text>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(fps->_text.get(), t);
  EXPECT_EQ(t->text(), "FPS: 99, 99 ms");
  EXPECT_EQ(t->font(), "Arial");
  EXPECT_EQ(t->fontSize(), 40);
  EXPECT_EQ(t->alignment(), TextAnchor::MiddleLeft);
  EXPECT_EQ(t->color(), Color(0, 1, 0, 1));
  EXPECT_TRUE(t->bold());
  EXPECT_EQ(t->horizontalOverflow(), Text::HorizontalWrap::Overflow);
}

TEST_F(UIFPSTest, ArialIsARealFaceOfItsOwn) {
  GameObject* go = GameObject::CreateWith<RectTransform>("FPS");
  Text* arial = go->AddComponent<UIFPS>()->_text.get();
  Text* fallback = GameObject::CreateWith<RectTransform>("Default")->AddComponent<Text>();
  fallback->SetText(arial->text());
  fallback->SetFontSize(40);
  fallback->SetBold(true);
  // Liberation Sans (Arial's metrics) sets this line narrower than DejaVu Sans.
  EXPECT_GT(arial->preferredWidth(), 0.0f);
  EXPECT_LT(arial->preferredWidth(), fallback->preferredWidth() * 0.95f);
}

TEST_F(UIFPSTest, UsesTheLabelItFinds) {
  GameObject* go = GameObject::CreateWith<RectTransform>("FPS");
  Text* own = go->AddComponent<Text>();
  own->SetText("mine");
  go->AddComponent<UIFPS>();
  EXPECT_EQ(go->GetComponents<Text>().size(), 1u);
  EXPECT_EQ(own->text(), "mine");
}

TEST_F(UIFPSTest, ShowsTheMeanRateOncePerIntervalScaledByTheTimeScale) {
  // The first display divides one frame's rate by the 60 + 1 frames counted: 32 / 61 = 0.52 and
  // 1000 / 61 = 16.39 ms; later ones divide the 32 frames of each second.
  const struct {
    float timeScale;
    const char* first;
    const char* expected;
  } cases[] = {{1.0f, "FPS: 0.52, 16.39 ms", "FPS: 32.00, 31.25 ms"},
               {0.5f, "FPS: 0.26, 16.39 ms", "FPS: 16.00, 31.25 ms"}};
  for (const auto& c : cases) {
    Time::SetTimeScale(c.timeScale);
    GameObject* go = GameObject::CreateWith<RectTransform>("FPS");
    go->AddComponent<UIFPS>();
    Text* t = go->GetComponent<Text>();
    Frames(1);  // the first display comes at once, over the 60 frames it starts with
    EXPECT_EQ(t->text(), c.first);
    Frames(31);
    EXPECT_EQ(t->text(), c.first) << "nothing new before the interval is over";
    Frames(1);
    EXPECT_EQ(t->text(), c.expected);
    Engine::Shutdown();
  }
}
}  // namespace
