#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace {
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InputSystem::Install();
    Input::SetScreenSize(720, 1280);
  }
  void TearDown() override {
    Engine::Shutdown();
    Application::ClearQuit();
  }
  static void Frame() { Engine::Tick(1.0f / 60); }
  // Primary pointer edges of this frame as "D", "H", "U" letters.
  static std::string Edges() {
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += 'D';
    if (Input::GetMouseButton(0)) s += 'H';
    if (Input::GetMouseButtonUp(0)) s += 'U';
    return s.empty() ? "-" : s;
  }
};

TEST_F(InputTest, PressHoldReleaseEdgesOverFrames) {
  std::vector<std::string> seen;
  ScriptedInput::Press(100, 200);
  Frame();
  seen.push_back(Edges());
  Frame();
  seen.push_back(Edges());
  ScriptedInput::Release();
  Frame();
  seen.push_back(Edges());
  Frame();
  seen.push_back(Edges());
  EXPECT_EQ(seen, (std::vector<std::string>{"DH", "H", "U", "-"}));
}

TEST_F(InputTest, TapWithinOneFrameIsDownThenUpNextFrame) {
  ScriptedInput::Press(10, 10);
  ScriptedInput::Release();
  Frame();
  EXPECT_EQ(Edges(), "DH");
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Edges(), "U");
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, DragReportsPhasesDeltasAndPosition) {
  ScriptedInput::Press(100, 300);
  Frame();
  ScriptedInput::MoveTo(130, 310);
  Frame();
  const Touch moved = Input::GetTouch(0);
  Frame();
  const Touch still = Input::GetTouch(0);
  ScriptedInput::MoveTo(150, 310);
  ScriptedInput::Release();
  Frame();
  const Touch ended = Input::GetTouch(0);

  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.deltaPosition, glm::vec2(30, 10));
  EXPECT_EQ(still.phase, TouchPhase::Stationary);
  EXPECT_EQ(still.deltaPosition, glm::vec2(0, 0));
  EXPECT_EQ(ended.phase, TouchPhase::Ended);
  EXPECT_EQ(ended.deltaPosition, glm::vec2(20, 0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(150, 310, 0));
}

TEST_F(InputTest, ScriptedDragSequenceSpreadsOverFrames) {
  ScriptedInput::Drag(100, 500, 400, 500, 3);
  std::vector<float> xs;
  std::vector<std::string> edges;
  while (!ScriptedInput::idle() || Input::GetMouseButton(0)) {
    Frame();
    xs.push_back(Input::mousePosition().x);
    edges.push_back(Edges());
  }
  EXPECT_EQ(xs, (std::vector<float>{100, 200, 300, 400, 400}));
  EXPECT_EQ(edges, (std::vector<std::string>{"DH", "H", "H", "H", "U"}));
}

TEST_F(InputTest, FingersGetStableIdsAndTheFirstStaysPrimary) {
  ScriptedInput::Press(10, 10, 0);
  Frame();
  ScriptedInput::Press(500, 500, 1);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 10, 0));
  ScriptedInput::Release(0);
  Frame();
  Frame();
  ScriptedInput::Press(20, 20, 2);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // the freed id is reused
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20, 20));
  EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, BackKeyIsDownForOneFrame) {
  ScriptedInput::BackKey();
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

TEST_F(InputTest, DeviceBackAndEscapeKeysMapToEscapeAndRepeatsAreIgnored) {
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    InputSystem::Translate(KeyEvent(SDL_KEYDOWN, sym));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << sym;
    InputSystem::Translate(KeyEvent(SDL_KEYDOWN, sym, 1));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << sym;
    InputSystem::Translate(KeyEvent(SDL_KEYUP, sym));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << sym;
  }
}

TEST_F(InputTest, DeviceMouseAndFingerEventsUseBottomLeftPixels) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 80;
  InputSystem::Translate(down);
  SDL_Event fromTouch = down;  // SDL's mouse copy of a finger: ignored
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  fromTouch.button.button = SDL_BUTTON_RIGHT;
  InputSystem::Translate(fromTouch);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 1200, 0));

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 3;
  finger.tfinger.fingerId = 1;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  InputSystem::Translate(finger);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(360, 960));
}

TEST_F(InputTest, QuitEventAsksTheApplicationToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  InputSystem::Translate(quit);
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(InputTest, PointerOverUIFlagLastsOneFrame) {
  Frame();
  Input::SetPointerOverUI(true);
  EXPECT_TRUE(Input::IsPointerOverUI());
  Frame();
  EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(InputTest, ListenersReceiveEventsAndMayRemoveThemselves) {
  int first = 0, second = 0;
  Input::ListenerId a = 0;
  a = Input::AddEventListener([&](const SDL_Event&) {
    ++first;
    Input::RemoveEventListener(a);
  });
  const auto b = Input::AddEventListener([&](const SDL_Event&) { ++second; });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  Input::DispatchEvent(e);
  Input::DispatchEvent(e);
  Input::RemoveEventListener(b);
  Input::DispatchEvent(e);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(InputTest, BadScreenSizeIsIgnored) {
  Input::SetScreenSize(0, -5);
  EXPECT_EQ(Input::screenWidth(), 720);
  EXPECT_EQ(Input::screenHeight(), 1280);
}
}  // namespace
