/*
 * Checks how RectTransform turns anchors, pivot, size and anchored position into world rectangles,
 * and how Canvas and CanvasScaler choose the scale. FitToScreen sets the screen size and with it
 * the scale factor; elements are then read through worldRect, whose x and y are the lower-left
 * corner in pixels. Later changes to a parent, a position or the hierarchy must show in the next
 * read, without a frame being run in between.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace {
// The cast is unchecked, so this is just for objects created with a RectTransform, as Child does.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

class UiLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    scaler = canvasObject->AddComponent<CanvasScaler>();
  }
  void TearDown() override { Engine::Shutdown(); }

  GameObject* Child(const char* name, Transform* parent = nullptr) {
    return GameObject::CreateWith<RectTransform>(name, parent ? parent : canvasObject->transform());
  }

  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
};

// Takes the lower-left corner and the size, not two corners.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}
}  // namespace

TEST_F(UiLayoutTest, CornerAnchoredAndStretchedElementsFollowTheScreenAtTwoSizes) {
  auto* corner = Rt(Child("TopRight"));
  corner->SetAnchors({1, 1}, {1, 1});
  // With pivot and anchor both in the top right corner, the position is the gap between the two
  // corners. At 1080 wide the right edge is 1080 - 20 * 1.5 = 1050 and the left edge 900.
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({100, 50});
  corner->SetAnchoredPosition({-20, -30});
  auto* panel = Rt(Child("Panel"));
  panel->Stretch();
  // On a stretched element the size delta is added to the parent's size: -40 leaves a margin of 20
  // on each side.
  panel->SetSizeDelta({-40, -40});
  auto* inPanel = Rt(Child("BottomCentre", panel));
  inPanel->SetAnchors({0.5f, 0}, {0.5f, 0});
  inPanel->SetPivot({0.5f, 0});
  inPanel->SetSizeDelta({200, 80});
  inPanel->SetAnchoredPosition({0, 10});

  struct Case {
    int w, h;
    float scale;
  };
  // Matching the width: the reference 720 wide maps to 720 and 1080 pixels.
  for (const Case c : {Case{720, 1280, 1.0f}, Case{1080, 1920, 1.5f}}) {
    SCOPED_TRACE(c.w);
    // The elements were set up once, before the loop; the new screen size alone has to move them.
    canvas->FitToScreen(c.w, c.h);
    const float s = c.scale;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), s);
    ExpectRect(corner->worldRect(), c.w - (20 + 100) * s, c.h - (30 + 50) * s, 100 * s, 50 * s);
    ExpectRect(panel->worldRect(), 20 * s, 20 * s, c.w - 40 * s, c.h - 40 * s);
    // The bottom margin of the panel, 20, plus the element's own offset of 10 gives 30 units.
    ExpectRect(inPanel->worldRect(), c.w * 0.5f - 100 * s, 30 * s, 200 * s, 80 * s);
  }
}

TEST_F(UiLayoutTest, MatchingHeightOnAWideScreenScalesByHeight) {
  scaler->SetMatchWidthOrHeight(1);
  canvas->FitToScreen(1280, 640);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  // The canvas is measured in units: 1280 / 0.5 = 2560 wide and 640 / 0.5 = 1280 high.
  EXPECT_NEAR(Rt(canvasObject)->size().x, 2560, 0.01f);
  EXPECT_NEAR(Rt(canvasObject)->size().y, 1280, 0.01f);
  scaler->SetMatchWidthOrHeight(0.5f);
  canvas->FitToScreen(1440, 1280);
  // The width ratio is 1440 / 720 = 2 and the height ratio 1280 / 1280 = 1. Halfway is their
  // geometric mean, 1.414, not the average of 1.5.
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-4f);
}

TEST_F(UiLayoutTest, OutsideMovesReparentingAndCopiesKeepTheLayoutConsistent) {
  canvas->FitToScreen(720, 1280);
  auto* box = Rt(Child("Box"));
  box->SetSizeDelta({100, 100});
  box->SetAnchoredPosition({10, 20});
  // Moving through the plain transform updates the anchored position.
  box->SetPosition(box->position() + glm::vec3(5, -5, 0));
  EXPECT_EQ(box->anchoredPosition(), glm::vec2(15, 15));

  auto* holder = Rt(Child("Holder"));
  holder->SetAnchors({0, 0}, {0, 0});
  holder->SetPivot({0, 0});
  holder->SetSizeDelta({300, 200});
  holder->SetAnchoredPosition({0, 0});
  auto* stretched = Rt(Child("Fill", holder));
  stretched->Stretch();
  ExpectRect(stretched->worldRect(), 0, 0, 300, 200);
  holder->SetSizeDelta({400, 100});
  ExpectRect(stretched->worldRect(), 0, 0, 400, 100);

  // Reparenting without keeping the world pose keeps the layout values.
  box->SetParent(holder, false);
  EXPECT_EQ(box->anchoredPosition(), glm::vec2(15, 15));
  // The centre of the 400 by 100 holder is (200, 50); adding the offset of 15 and subtracting half
  // the box gives (165, 15).
  ExpectRect(box->worldRect(), 200 + 15 - 50, 50 + 15 - 50, 100, 100);

  // A copy placed under another parent is laid out for that parent's size.
  GameObject* copy = Instantiate(holder->gameObject(), canvasObject->transform());
  auto* copyFill = static_cast<RectTransform*>(copy->transform()->Find("Fill"));
  ASSERT_NE(copyFill, nullptr);
  ExpectRect(copyFill->worldRect(), 0, 0, 400, 100);
  // Resizing the copy must reach its own child and leave the original's child alone.
  Rt(copy)->SetSizeDelta({50, 60});
  ExpectRect(copyFill->worldRect(), 0, 0, 50, 60);
  ExpectRect(stretched->worldRect(), 0, 0, 400, 100);
}

TEST_F(UiLayoutTest, HitTestFollowsScaleAndSurvivesAFlattenedZScale) {
  canvas->FitToScreen(720, 1280);
  auto* box = Rt(Child("Box"));
  box->SetSizeDelta({100, 100});
  EXPECT_TRUE(box->ContainsScreenPoint({360 + 45, 640}));
  // A z scale of 0 makes the full matrix impossible to invert, so the hit test has to work without
  // that axis. Half scale leaves 25 pixels on each side of 360: 380 is inside, 390 is not.
  box->SetLocalScale({0.5f, 0.5f, 0});
  EXPECT_TRUE(box->ContainsScreenPoint({360 + 20, 640}));
  EXPECT_FALSE(box->ContainsScreenPoint({360 + 30, 640}));
}
