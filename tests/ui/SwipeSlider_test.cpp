/*
 * Drives a SwipeSlider with scripted presses and engine ticks, then checks where its Scrollbar
 * settles, how the pages scale and how steps are counted. The fixture gives it five pages and a
 * bar, and a test acts by swiping, by setting the bar under a held press or by calling the arrow
 * methods. Nothing moves until Frames ticks the engine, so each check follows enough frames for
 * the easing to end.
 */
#include "ui/SwipeSlider.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace {
class SwipeSliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InputSystem::Install();
    bar_ = GameObject::CreateWith<RectTransform>("Bar")->AddComponent<Scrollbar>();
    bar_->SetSize(0.25f);
    GameObject* list = GameObject::Create("Pages");
    for (int i = 0; i < 5; ++i) GameObject::Create("Page" + std::to_string(i), list->transform());
    slider_ = list->AddComponent<SwipeSlider>();
    slider_->scrollbar = bar_;
  }
  void TearDown() override {
    ScriptedInput::Clear();
    Input::Reset();
    Engine::Shutdown();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(1.0f / 60);
  }
  // The player drags the bar to value and lets go.
  void SwipeTo(float value) {
    // Press, move and release get a frame each, so the slider meets the new value while the press
    // is still held.
    ScriptedInput::Press(10, 10);
    Frames(1);
    bar_->SetValue(value);
    Frames(1);
    ScriptedInput::Release();
    Frames(1);
  }
  glm::vec3 PageScale(int i) const { return slider_->transform()->GetChild(i)->localScale(); }

  Scrollbar* bar_ = nullptr;
  SwipeSlider* slider_ = nullptr;
};

// Five pages sit 1 / (5 - 1) = 0.25 apart and a release goes to the nearest: 0.1 is under the
// midpoint 0.125 and falls back to 0, 0.2 goes on to 0.25.
TEST_F(SwipeSliderTest, FivePagesSnapToQuarterSteps) {
  const struct {
    float released, page;
  } cases[] = {{0.0f, 0.0f}, {0.1f, 0.0f},  {0.2f, 0.25f}, {0.3f, 0.25f}, {0.4f, 0.5f},
               {0.6f, 0.5f}, {0.7f, 0.75f}, {0.8f, 0.75f}, {0.9f, 1.0f},  {1.0f, 1.0f}};
  for (const auto& c : cases) {
    SwipeTo(c.released);
    // At a tenth per frame, 200 frames leave 0.9^200 of the distance, far below the tolerance.
    Frames(200);
    EXPECT_NEAR(bar_->value(), c.page, 1e-4) << "released at " << c.released;
  }
  EXPECT_EQ(slider_->pos, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(SwipeSliderTest, EasingMovesATenthOfTheWayPerFrame) {
  SwipeTo(0.4f);
  const float before = bar_->value();
  Frames(1);
  EXPECT_NEAR(bar_->value(), before + (0.5f - before) * 0.1f, 1e-6);
}

TEST_F(SwipeSliderTest, FrontPageGrowsToFullSizeAndTheOthersShrink) {
  SwipeTo(0.55f);
  Frames(200);
  for (int i = 0; i < 5; ++i) {
    const float expected = i == 2 ? 1.0f : 0.8f;
    EXPECT_NEAR(PageScale(i).x, expected, 1e-4) << "page " << i;
    EXPECT_NEAR(PageScale(i).y, expected, 1e-4) << "page " << i;
    EXPECT_EQ(PageScale(i).z, 0.0f) << "page " << i;
  }
}

TEST_F(SwipeSliderTest, ArrowsMoveOnePageAndStopAtTheEnds) {
  Frames(1);
  EXPECT_EQ(slider_->step, 1);
  slider_->NextList();
  Frames(200);
  EXPECT_NEAR(bar_->value(), 0.25f, 1e-4);
  EXPECT_EQ(slider_->step, 2);

  SwipeTo(1.0f);
  Frames(200);
  // Read instead of fixed, because the swipe before it counts steps too.
  const int step = slider_->step;
  slider_->NextList();
  EXPECT_EQ(slider_->step, step) << "no page after the last";
  slider_->PreviousList();
  Frames(200);
  EXPECT_NEAR(bar_->value(), 0.75f, 1e-4);
}

TEST_F(SwipeSliderTest, DraggingForwardCountsSteps) {
  Frames(1);
  ScriptedInput::Press(10, 10);
  for (float v : {0.1f, 0.2f, 0.3f}) {
    bar_->SetValue(v);
    Frames(1);
  }
  // Three frames of rising value add three to the initial 1, though 0.3 is still nearest the
  // second page.
  EXPECT_EQ(slider_->step, 4);
  bar_->SetValue(0.2f);
  Frames(1);
  EXPECT_EQ(slider_->step, 3);
}

TEST_F(SwipeSliderTest, ASinglePageOwnsTheWholeBar) {
  // Goes from the last page down so the remaining indices stay valid.
  for (int i = 4; i >= 1; --i) Destroy(slider_->transform()->GetChild(i)->gameObject());
  Frames(1);
  SwipeTo(0.7f);
  Frames(200);
  EXPECT_NEAR(bar_->value(), 0.0f, 1e-4);
  EXPECT_NEAR(PageScale(0).x, 1.0f, 1e-4);
}
}  // namespace
