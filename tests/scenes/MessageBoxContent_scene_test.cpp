/*
 * Checks the yes/no question box and the skin pictures in a loaded game scene: which sprite an
 * icon id brings, how the two answers behave under a held finger, and whether the pictures can be
 * told apart. The scene is loaded anew for each test. The first two tests work on the shared UI
 * instance and must open the box before they read its parts; the last reads the pictures' pixels
 * directly and needs no box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/ScriptedInput.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SkinBoxIcons.h"
#include "support/GameSceneHarness.h"
#include "ui/UI.h"

namespace {
class MessageBoxContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(1, 3);
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    GameSceneHarness::Frames(1);
  }
  void TearDown() override { GameSceneHarness::Reset(); }
};

// A win offers skin s with icon id s + 1: the question shows that skin's picture, never another icon.
TEST_F(MessageBoxContentTest, TheNewSkinQuestionShowsThePictureOfThatSkin) {
  UI* ui = UI::Instance();
  ASSERT_TRUE(ui && ui->messageICON);
  struct Case {
    int iconid;
    std::shared_ptr<Sprite> shown;
  };
  // Ids 1 to 20 stand for skins 0 to 19, so both ends and one between are tried. 21 is the first
  // id past the skins and brings the star.
  for (const Case& c : {Case{1, SkinBoxIcons::Icon(0)}, Case{8, SkinBoxIcons::Icon(7)},
                        Case{20, SkinBoxIcons::Icon(19)}, Case{21, SpriteAtlas::Find("star")}}) {
    ui->MessageBoxYes_No("?", "", nullptr, nullptr, c.iconid);
    // This compares pointers, so the box must show the very sprite object that the lookup returns,
    // not an equal copy.
    EXPECT_EQ(ui->messageICON->sprite(), c.shown) << "icon id " << c.iconid;
    ui->CloseMessageBox(0);
  }
}

// Holding a finger on either answer darkens it, and the two stay one size side by side.
TEST_F(MessageBoxContentTest, TheTwoAnswersStayOneSizeWhileEitherIsHeld) {
  UI* ui = UI::Instance();
  ui->MessageBoxYes_No("Wear it now?", "", nullptr, nullptr, 0);
  GameSceneHarness::Frames(1);
  auto* yes = static_cast<RectTransform*>(ui->messageYes->transform());
  auto* no = static_cast<RectTransform*>(ui->messageNo->transform());
  // Taken before any press, as the size that both buttons are held to below.
  const Rect rest = yes->worldRect();
  EXPECT_EQ(no->worldRect().width, rest.width);
  EXPECT_EQ(no->worldRect().height, rest.height);
  for (RectTransform* held : {yes, no}) {
    SCOPED_TRACE(held->gameObject()->name());
    const Rect r = held->worldRect();
    ScriptedInput::Press(r.x + r.width / 2, r.y + r.height / 2);
    GameSceneHarness::Frames(3);
    // Without a press that landed, the unchanged sizes below would prove nothing.
    ASSERT_TRUE(static_cast<Button*>(held == yes ? ui->messageYes.get() : ui->messageNo.get())->isPressed());
    EXPECT_NE(held->gameObject()->GetComponent<Image>()->transitionTint(), Colors::white) << "a press shows";
    for (RectTransform* b : {yes, no}) {
      EXPECT_FLOAT_EQ(b->worldRect().width, rest.width) << b->gameObject()->name();
      EXPECT_FLOAT_EQ(b->worldRect().height, rest.height) << b->gameObject()->name();
    }
    // Slid off the button before letting go: no answer is given.
    ScriptedInput::MoveTo(r.x - 200, r.y + r.height / 2);
    // A frame with the finger at the new place comes before the release, so the button sees it
    // leave first.
    GameSceneHarness::Frames(1);
    ScriptedInput::Release();
    GameSceneHarness::Frames(2);
  }
  // The box still being open after both slides shows that neither counted as an answer.
  EXPECT_TRUE(ui->messagebox->activeSelf());
}

// Twenty skins, twenty different balls: no two pictures share their body colour.
TEST_F(MessageBoxContentTest, EverySkinsPictureHasABodyColourOfItsOwn) {
  std::vector<Color> bodies;
  for (int skin = 0; skin < SkinBoxIcons::kSkins; ++skin) {
    const Texture2D& t = *SkinBoxIcons::Icon(skin)->texture();
    // Samples the middle column at three quarters of the height: (32, 48) in a 64 x 64 picture.
    const Color c = t.GetPixel(t.width() / 2, t.height() * 3 / 4);
    // A nearly opaque pixel shows that the sample hit the ball and not a clear part around it.
    EXPECT_GT(c.a, 0.9f) << "skin " << skin;
    for (std::size_t other = 0; other < bodies.size(); ++other) {
      const Color& o = bodies[other];
      // The three channel differences are added up, from 0 for equal colours to 3 for black
      // against white. 0.05 is about 13 steps of 255 in all, and each picture is held against
      // every earlier one.
      EXPECT_GT(std::fabs(c.r - o.r) + std::fabs(c.g - o.g) + std::fabs(c.b - o.b), 0.05f)
          << "skins " << other << " and " << skin;
    }
    bodies.push_back(c);
  }
}
}  // namespace
