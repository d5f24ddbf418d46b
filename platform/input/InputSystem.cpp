#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {
KeyCode MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    default:
      return KeyCode::None;
  }
}

// Drawable size of the window an event came from; none when there is no such window (events made up in tests).
glm::vec2 DrawableSize(Uint32 windowId) {
  int w = 0, h = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GL_GetDrawableSize(window, &w, &h);
  return {w, h};
}

// Window coordinates (points, top-left origin) to screen pixels (bottom-left origin), through the letterbox.
glm::vec2 FromWindow(Uint32 windowId, int x, int y) {
  int ww = 0, wh = 0;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &ww, &wh);
  // Without a window (events made up in tests) the points are taken as screen pixels.
  if (ww <= 0 || wh <= 0) return {float(x), float(Input::screenHeight() - y)};
  return Input::WindowToScreen({float(x) / ww, float(y) / wh}, DrawableSize(windowId));
}

void Pointer(InputEvent::Type type, std::int64_t pointer, glm::vec2 pos) {
  InputEvent e;
  e.type = type;
  e.pointer = pointer;
  e.position = pos;
  Input::Enqueue(e);
}
}  // namespace

InputSystem* InputSystem::Install() {
  if (auto* existing = Engine::GetSystem<InputSystem>()) return existing;
  auto system = std::make_unique<InputSystem>();
  InputSystem* raw = system.get();
  Engine::AddSystem(std::move(system));
  return raw;
}

InputSystem::~InputSystem() { Input::Reset(); }

void InputSystem::PollInput() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      Translate(event);
      Input::DispatchEvent(event);
      // SDL hands the dropped path over to us; listeners copy what they keep.
      if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
    }
  }
  Input::NewFrame();
}

void InputSystem::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    // Phones: the game saves and pauses its timers when sent to the background.
    case SDL_APP_WILLENTERBACKGROUND:
      World::ApplicationPause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      World::ApplicationPause(false);
      break;
    case SDL_MOUSEMOTION:
      // Touches also arrive as fingers; their mouse copies would count twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      {
        const glm::vec2 p = FromWindow(e.motion.windowID, e.motion.x, e.motion.y);
        Pointer(InputEvent::Type::HoverMove, 0, p);
        Pointer(InputEvent::Type::PointerMove, InputEvent::kMousePointer, p);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 p = FromWindow(e.button.windowID, e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT) {
        Pointer(InputEvent::Type::HoverMove, 0, p);
        Pointer(down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, InputEvent::kMousePointer, p);
      } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
        InputEvent b;
        b.type = down ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp;
        b.button = e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        Input::Enqueue(b);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const auto type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                        : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                 : InputEvent::Type::PointerMove;
      // Finger ids are only unique per device; mix the device in. The sign
      // bit stays clear so a finger never collides with the mouse or a scripted finger.
      const std::uint64_t key =
          (static_cast<std::uint64_t>(e.tfinger.touchId) << 20) ^ static_cast<std::uint64_t>(e.tfinger.fingerId);
      const glm::vec2 p = Input::WindowToScreen({e.tfinger.x, e.tfinger.y}, DrawableSize(e.tfinger.windowID));
      Pointer(type, static_cast<std::int64_t>(key & 0x7fffffffffffffffULL), p);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const KeyCode key = MapKey(e.key.keysym.sym);
      if (key == KeyCode::None) break;
      InputEvent k;
      k.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      k.key = key;
      Input::Enqueue(k);
      break;
    }
    default:
      break;
  }
}
