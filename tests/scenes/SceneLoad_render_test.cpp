#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "play/OutcomeScreenNames.h"
#include "play/mc.h"
#include "scenes/PauseScreen.h"
#include "scenes/UiKit.h"
#include "support/GameSceneHarness.h"
#include "support/OffscreenGl.h"
#include "support/PixelCount.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::FindDeep;
using GameSceneHarness::Frames;

constexpr int kPixels = 720 * 1280;
const Color kMark = Colors::FromBytes(0xff, 0x00, 0xff);

// The control of that name when it and its panel are on screen, else null.
Transform* On(const Ref<GameObject>& panel, const char* name) {
  if (!panel || !panel->activeInHierarchy()) return nullptr;
  Transform* t = FindDeep(panel->transform(), name);
  return t && t->gameObject()->activeInHierarchy() ? t : nullptr;
}

// The real game scene drawn by the game's own renderer offscreen, frame by frame, while a press loads a
// scene. Each frame read back is one letter: O the old scene's picture (its mark shows), N the new
// scene's (no mark), B all black. The frames are saved as PNG into the folder TORVEL_LOAD_SHOTS names.
class SceneLoadRender : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetSystemLocale("en");
    GameSceneHarness::Prepare(1, 3);
    RenderSystem::Options o;
    o.mode = RenderSystem::Mode::Offscreen;
    renderer_ = RenderSystem::Install(o, false);
    if (renderer_->mode() != RenderSystem::Mode::Offscreen) TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(20);
    ball_ = mc::Instance();
    ASSERT_TRUE(ball_);
  }
  void TearDown() override {
    GameSceneHarness::Reset();
    Screen::Reset();
  }

  // A magenta square in the middle of the screen, over every layer of the scene as it stands: it goes
  // with the scene, so a picture showing it was drawn by the old scene.
  static void MarkTheOldScene() {
    CanvasScaler* canvas = UiKit::ScreenCanvas("OldSceneMark", 30000);
    Image* mark = UiKit::Fill(UiKit::Place("Mark", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}),
                              kMark, 0);
    // Buttons under it still take the press.
    mark->SetRaycastTarget(false);
  }

  static char Classify(const std::vector<std::uint8_t>& px) {
    if (px.size() != kPixels * 4u) return '?';
    if (CountNear(px, 0, 0, 720, 1280, Colors::black, 8) > kPixels * 99 / 100) return 'B';
    return CountNear(px, 300, 580, 420, 700, kMark, 8) > 120 * 120 * 9 / 10 ? 'O' : 'N';
  }

  // Marks the old scene, taps the button (down two frames, then up) and runs frames until the new
  // scene has drawn twice or 60 frames have gone; the letters of every frame from the press on.
  std::string TapAndWatch(Transform* button, const char* shotPrefix) {
    MarkTheOldScene();
    const Rect r = static_cast<const RectTransform*>(button)->worldRect();
    ScriptedInput::Press(r.x + r.width / 2, r.y + r.height / 2);
    std::string letters;
    for (int i = 0; i < 60 && letters.find("NN") == std::string::npos; ++i) {
      if (i == 2) ScriptedInput::Release();
      Engine::Tick(GameSceneHarness::kFrame);
      const std::vector<std::uint8_t> px = renderer_->ReadPixels();
      if (const char* dir = std::getenv("TORVEL_LOAD_SHOTS"))
        Texture2D::SavePNG(std::string(dir) + "/" + shotPrefix + "-" + std::to_string(i) + ".png", 720, 1280, px);
      letters += Classify(px);
    }
    return letters;
  }

  RenderSystem* renderer_ = nullptr;
  Ref<mc> ball_;
};

struct LoadCase {
  const char* name;
  // Brings the old scene to the screen whose button loads; returns that button, null when it is not on screen.
  Transform* (*reach)(mc&);
  // Frames from the press on that still show the old picture: while the finger is down, while a reload
  // waits and in every frame that ends in a load. The new scene's follow.
  int oldFrames;
  // What follows them: the new scene's frames.
  static constexpr const char* kNew = "NN";
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// The message of a skin unlocked by level: its close control opens the skin store.
Transform* SkinMessageClose(mc&) {
  UI* ui = UI::Instance();
  ui->MessageBox("GETSKIN", "", [] { UI::Instance()->OpenSkinBox(); });
  Frames(2);
  return ui->messageClose && ui->messageClose->activeInHierarchy() ? ui->messageClose->transform() : nullptr;
}

Transform* PauseRestart(mc& ball) {
  UI::Instance()->GamePlay();
  Frames(5);
  ball.PauseGame();
  Frames(2);
  return On(ball.pausePanel, PauseScreen::kRestartButton);
}

Transform* FailRetry(mc& ball) {
  UI::Instance()->GamePlay();
  Frames(5);
  ball.Fail();
  Frames(5);
  return On(ball.restartMenu2, OutcomeScreenNames::kRetryButton);
}

// A won level as the player sees it, saying no to a skin offer: the first win screen.
void Win(mc& ball) {
  UI::Instance()->GamePlay();
  Frames(5);
  ball.Win();
  UI* ui = UI::Instance();
  if (ui->messagebox && ui->messagebox->activeInHierarchy()) GameSceneHarness::Tap(ui->messageNo->transform());
  Frames(30);
}

Transform* WinReplay(mc& ball) {
  Win(ball);
  return On(ball.completeOne, OutcomeScreenNames::kReplayButton);
}

Transform* WinNext(mc& ball) {
  Win(ball);
  if (Transform* collect = On(ball.completeOne, OutcomeScreenNames::kContinueButton)) GameSceneHarness::Tap(collect);
  Frames(40);
  return On(ball.finishMenu, OutcomeScreenNames::kNextButton);
}

class SceneLoadByButton : public SceneLoadRender, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SceneLoadByButton, KeepsTheLastPictureUntilTheNewSceneDraws) {
  const LoadCase& c = GetParam();
  Transform* button = c.reach(*ball_);
  ASSERT_NE(button, nullptr) << "the button is not on screen";
  const Ref<Base> before = Base::Instance();
  const std::string letters = TapAndWatch(button, c.name);
  EXPECT_EQ(letters, std::string(static_cast<std::size_t>(c.oldFrames), 'O') + LoadCase::kNew);
  EXPECT_FALSE(before) << "the press loaded a new scene";
}

INSTANTIATE_TEST_SUITE_P(Buttons, SceneLoadByButton,
                         ::testing::Values(
                             // The skin store is one scene down: the level chooser with the skins.
                             LoadCase{"skinStore", SkinMessageClose, 3}, LoadCase{"pauseRestart", PauseRestart, 3},
                             // Retry waits 0.2 s (12 frames) after the release before it reloads.
                             LoadCase{"failRetry", FailRetry, 15}, LoadCase{"winNext", WinNext, 3},
                             LoadCase{"winReplay", WinReplay, 3}),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });
}  // namespace
