/*
 * Checks the frame rate display, which counts frames and passed time and works out new figures
 * once more than two seconds have gone by. It has to measure unscaled time, because it must also
 * work with the time scale at 0. Starting it also empties the timing table of PerformanceRecoder.
 */
#include "services/Fps.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/PerformanceRecoder.h"

namespace {
// A power of two is exact in a float, so 64 frames add up to exactly 2 s and the limit can be
// tested to the frame.
constexpr float kFrame = 1.0f / 32;

class FpsTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
};

TEST_F(FpsTest, StartBecomesTheInstanceAndEmptiesTheTimingTable) {
  PerformanceRecoder::SetStart("UI");
  PerformanceRecoder::SetEnd("UI", 3);
  auto* fps = GameObject::Create("Fps")->AddComponent<Fps>();
  Engine::Tick(kFrame);
  EXPECT_EQ(Fps::instance.get(), fps);
  EXPECT_TRUE(PerformanceRecoder::datas().empty());
}

TEST_F(FpsTest, MeasuresOverTwoSecondsAlsoWhileTheGameIsPaused) {
  for (float scale : {1.0f, 0.0f}) {
    Time::SetTimeScale(scale);
    auto* fps = GameObject::Create("Fps")->AddComponent<Fps>();
    for (int i = 0; i < 64; ++i) Engine::Tick(kFrame);
    EXPECT_EQ(fps->m_FPS, 0.0f) << "not over 2 s yet";
    EXPECT_EQ(fps->label()->text(), "FPS: 0.00, 0.00 ms");
    // Frame 65 brings the time to 2.03125 s, the first value over 2. 65 / 2.03125 gives 32 frames
    // per second, and 1000 / 32 gives 31.25 ms. Count and time then start again from 0.
    Engine::Tick(kFrame);
    EXPECT_FLOAT_EQ(fps->m_FPS, 32.0f) << "time scale " << scale;
    EXPECT_FLOAT_EQ(fps->m_FrameTime, 31.25f);
    EXPECT_EQ(fps->m_FrameCount, 0);
    EXPECT_EQ(fps->timePassed, 0.0f);
    EXPECT_EQ(fps->label()->text(), "FPS: 32.00, 31.25 ms");
    Engine::Shutdown();
  }
}

TEST_F(FpsTest, LabelIsOrangeFortyPixelsNearTheTopMiddle) {
  auto* fps = GameObject::Create("Fps")->AddComponent<Fps>();
  Engine::Tick(kFrame);
  Text* label = fps->label();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->color(), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(label->fontSize(), 40);
  for (const glm::ivec2 screen : {glm::ivec2(720, 1280), glm::ivec2(1080, 1920)}) {
    UiSystem::FitCanvases(screen.x, screen.y);
    const Rect r = static_cast<RectTransform*>(label->transform())->worldRect();
    // The left edge lies 40 pixels left of the middle: x is 320 on a width of 720 and 500 on 1080.
    // The size stays 200 on both, so the label does not scale with the screen.
    EXPECT_NEAR(r.x, screen.x / 2.0f - 40, 1e-3);
    EXPECT_NEAR(r.y + r.height, float(screen.y), 1e-3) << "top edge at the top of the screen";
    EXPECT_NEAR(r.width, 200, 1e-3);
    EXPECT_NEAR(r.height, 200, 1e-3);
  }
}
}  // namespace
