/*
 * Drives Input through scripted gestures and hand-built SDL events and checks what polling code
 * sees frame by frame. Scripted calls and translated pointer or key events show up in the button,
 * key and touch queries after the next engine tick, so tests alternate between feeding input and
 * calling Frame(). Positions are in screen pixels from the bottom left, while SDL's count from the
 * top, so y is flipped on the way in. The later tests cover listeners and the mapping from a
 * window with bars to the picture.
 */
#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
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
    // A quit request made by one test must not be seen by the next.
    Application::ClearQuit();
  }
  static void Frame() { Engine::Tick(1.0f / 60); }
  // Primary pointer edges of this frame as "D", "H", "U" letters.
  static std::string Edges() {
    // The letters can combine: a press reads "DH", because the button already counts as held in
    // the frame it goes down. A frame with nothing gives "-".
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

// Both events are queued before one frame, but the release is held back to the next, so code that
// polls once per frame can't miss the tap. The touch is still listed in its Ended frame and gone
// in the one after.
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
  // Unlike a press and release, a move and release share one frame: the Ended touch carries the
  // last 20 pixels of movement as well as the final position.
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
  // Waiting for the button too keeps the loop from stopping while the press is still held. The 300
  // pixels in 3 steps give a press at 100, moves to 200, 300 and 400, then a release at 400: five
  // frames.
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
  // A second finger makes no new press of button 0 and doesn't move the mouse position, which both
  // follow the first finger.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 10, 0));
  ScriptedInput::Release(0);
  // The first frame reports finger 0 as Ended and the second drops it, which frees its id before
  // the next press.
  Frame();
  Frame();
  ScriptedInput::Press(20, 20, 2);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // the freed id is reused
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20, 20));
  // Only two touches exist, so index 5 is out of range and yields a Canceled touch.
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

// Fields not set here stay zero, so the event names no window.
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
    // A held key sends further key-down events with repeat set; counting them would report a new
    // press. The key-up below leaves Escape released before the second key is tried.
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
  // A different button from the real press, so that a copy wrongly let through would show up as
  // button 1.
  fromTouch.button.button = SDL_BUTTON_RIGHT;
  InputSystem::Translate(fromTouch);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  // 80 pixels from the top of a 1280-pixel screen is 1200 from the bottom.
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
  // Finger coordinates are fractions of the window: 0.5 × 720 = 360 and (1 - 0.25) × 1280 = 960.
  // The mouse press still holds touch 0, so the finger is touch 1.
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(360, 960));
}

TEST_F(InputTest, QuitEventAsksTheApplicationToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  InputSystem::Translate(quit);
  // No frame is needed: the request is set as soon as the event is translated.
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
  // Declared before the lambda, which captures it by reference and reads it only at dispatch, once
  // the id has been assigned.
  Input::ListenerId a = 0;
  a = Input::AddEventListener([&](const SDL_Event&) {
    ++first;
    Input::RemoveEventListener(a);
  });
  const auto b = Input::AddEventListener([&](const SDL_Event&) { ++second; });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // Both listeners get this event even though the first removes itself during the call. The second
  // event reaches only the other one, and the third reaches neither.
  Input::DispatchEvent(e);
  Input::DispatchEvent(e);
  Input::RemoveEventListener(b);
  Input::DispatchEvent(e);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(InputTest, WindowPointsMapIntoTheLetterboxedPicture) {
  struct Case {
    const char* what;
    glm::ivec2 screen;
    glm::vec4 area;
    glm::vec2 drawable, fraction, expected;
  };
  // The area is x, y, width and height in drawable pixels. For the left bar, 0.07 × 1000 = 70 lies
  // 70 before the picture's edge at 140, giving -70: points on the bars aren't clamped. In the
  // scaled case, (380 - 200) × 720 / 360 = 360. With no drawable size the area is left out and the
  // fraction applies to the screen itself.
  const Case cases[] = {
      {"wide window: centre", {720, 1280}, {140, 0, 720, 1280}, {1000, 1280}, {0.5f, 0.5f}, {360, 640}},
      {"wide window: picture's top-left corner", {720, 1280}, {140, 0, 720, 1280}, {1000, 1280}, {0.14f, 0}, {0, 1280}},
      {"wide window: picture's right edge", {720, 1280}, {140, 0, 720, 1280}, {1000, 1280}, {0.86f, 0.75f}, {720, 320}},
      {"wide window: left bar", {720, 1280}, {140, 0, 720, 1280}, {1000, 1280}, {0.07f, 0.5f}, {-70, 640}},
      {"tall window: bottom of the picture", {720, 1280}, {0, 160, 720, 1280}, {720, 1600}, {0.25f, 0.9f}, {180, 0}},
      {"tall window: top bar", {720, 1280}, {0, 160, 720, 1280}, {720, 1600}, {0.5f, 0.05f}, {360, 1360}},
      {"scaled picture", {720, 1280}, {200, 0, 360, 640}, {760, 640}, {0.5f, 0.5f}, {360, 640}},
      {"high-density drawable", {1440, 2560}, {280, 0, 1440, 2560}, {2000, 2560}, {0.5f, 0.25f}, {720, 1920}},
      {"no drawable: the whole window", {720, 1280}, {140, 0, 720, 1280}, {0, 0}, {0.5f, 0.25f}, {360, 960}},
  };
  for (const Case& c : cases) {
    Input::SetScreenSize(c.screen.x, c.screen.y);
    Input::SetWindowArea(c.area);
    const glm::vec2 p = Input::WindowToScreen(c.fraction, c.drawable);
    EXPECT_NEAR(p.x, c.expected.x, 0.01f) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 0.01f) << c.what;
  }
}

TEST_F(InputTest, MouseInAWindowWithBarsLandsOnThePictureUnderIt) {
  // A real SDL window on the dummy video driver: events carry its id, as on the desktop.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("bars", 0, 0, 1000, 1280, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  Input::SetWindowArea({140, 0, 720, 1280});
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.windowID = SDL_GetWindowID(window);
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 150;  // 10 pixels into the picture, past the 140-pixel bar
  down.button.y = 40;
  InputSystem::Translate(down);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 3;
  finger.tfinger.fingerId = 1;
  finger.tfinger.windowID = SDL_GetWindowID(window);
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  InputSystem::Translate(finger);
  Frame();
  // The window and video driver go before the checks, as a failed ASSERT returns at once and would
  // skip the cleanup.
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 1240, 0));
  ASSERT_EQ(Input::touchCount(), 2);
  // Half of the 1000-pixel window is 500, less the 140-pixel bar: 360.
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(360, 960));
}

TEST_F(InputTest, BadWindowAreaIsLoggedAndIgnored) {
  Input::SetWindowArea({140, 0, 720, 1280});
  Log::Clear();
  // A negative width and a NaN are both refused. The log was cleared after the good area was set,
  // so the message must come from these calls.
  Input::SetWindowArea({0, 0, -720, 1280});
  Input::SetWindowArea({std::nanf(""), 0, 720, 1280});
  EXPECT_TRUE(Log::Contains("ignored window area"));
  EXPECT_NEAR(Input::WindowToScreen({0.5f, 0.5f}, {1000, 1280}).x, 360, 0.01f) << "the last good area stays";
}

TEST_F(InputTest, BadScreenSizeIsIgnored) {
  Input::SetScreenSize(0, -5);
  // Neither value is taken, so the size from SetUp stays.
  EXPECT_EQ(Input::screenWidth(), 720);
  EXPECT_EQ(Input::screenHeight(), 1280);
}
}  // namespace
