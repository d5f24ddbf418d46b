/*
 * Loads the real game scene and checks that the advertisement box holds the parts the UI looks up
 * by path, and that its ring turns only while the box is shown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameSceneHarness.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

class AdBoxContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(1, 3);
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    ui_ = UI::Instance();
    // A fatal failure here keeps the test body from running, so Part can rely on the box being
    // there.
    ASSERT_TRUE(ui_ && ui_->ADBox);
  }
  void TearDown() override { GameSceneHarness::Reset(); }
  Transform* Part(const char* path) { return ui_->ADBox->transform()->Find(path); }

  Ref<UI> ui_;
};

// The UI reaches the label and the timer only by their names under the box.
TEST_F(AdBoxContentTest, TheUIFindsTheLabelAndTheTimerByName) {
  Transform* label = Part("revive2/ADLOAD");
  Transform* circle = Part("revive2/CIRCLE");
  ASSERT_TRUE(label && circle);
  Image* timer = circle->gameObject()->GetComponent<Image>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->type(), Image::Type::Filled);
  EXPECT_EQ(timer->fillMethod(), Image::FillMethod::Radial360);
  // A quarter-filled ring and an empty label make it visible that OpenNOADBox sets both.
  timer->SetFillAmount(0.25f);
  label->gameObject()->GetComponent<Text>()->SetText("");
  ui_->OpenNOADBox(3, nullptr);
  EXPECT_FALSE(label->gameObject()->GetComponent<Text>()->text().empty()) << "the UI wrote the loading line";
  EXPECT_FLOAT_EQ(timer->fillAmount(), 1.0f);
}

// A paused game stops scaled time; the ring still turns, in real time, while the box is up.
TEST_F(AdBoxContentTest, TheRingTurnsWhileShownEvenWithTheGamePaused) {
  Transform* circle = Part("revive2/CIRCLE");
  ASSERT_NE(circle, nullptr);
  ui_->OpenADBox();
  Time::SetTimeScale(0);
  const float before = circle->localEulerAngles().z;
  Frames(10);
  // Clockwise turning lowers z, and the angle may wrap below zero. Adding 720 before the remainder
  // keeps the result positive: from 20 to 330 gives 410, which is 50 degrees.
  const float turned = std::fmod(before - circle->localEulerAngles().z + 720.0f, 360.0f);
  EXPECT_NEAR(turned, 50.0f, 1.0f) << "300 degrees a second, clockwise, for ten frames";
  ui_->CloseNOADBox();
  const float closed = circle->localEulerAngles().z;
  Frames(10);
  EXPECT_FLOAT_EQ(circle->localEulerAngles().z, closed) << "a hidden box does not turn";
}
}  // namespace
