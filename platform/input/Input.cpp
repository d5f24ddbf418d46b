/*
 * Turns queued input events into a per-frame picture of touches, mouse buttons and keys. Events
 * wait in a queue until NewFrame clears the last frame's edges, applies what it can and rebuilds
 * the touch list; the query methods then read that result, so their answers hold until the next
 * NewFrame. The first contact to go down also acts as mouse button 0. Raw SDL events take a
 * separate path, straight to registered listeners. All of it shares one static state.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/input/ScriptedInput.h"

namespace {
constexpr int kButtons = 3;

struct Contact {
  std::int64_t pointer = 0;
  int fingerId = 0;
  glm::vec2 position{0, 0};
  // Position at the start of the frame, from which the touch's delta is measured.
  glm::vec2 previous{0, 0};
  bool began = false;
  // A released contact stays in the list for the rest of its frame so the release can be read; the
  // next NewFrame drops it.
  bool ended = false;
};

struct Listener {
  Input::ListenerId id;
  // Shared so that DispatchEvent's copy keeps a function alive even if it removes itself while
  // running.
  std::shared_ptr<std::function<void(const SDL_Event&)>> fn;
};

// The state of a key or mouse button over frames.
struct Switch {
  // held lasts from press to release, while down and up are true only in the frame of the change.
  bool held = false;
  bool down = false;
  bool up = false;
};

struct State {
  std::deque<InputEvent> queue;
  std::vector<Contact> contacts;
  std::vector<Touch> touches;
  std::optional<std::int64_t> primary;
  glm::vec2 hover{0, 0};
  Switch buttons[kButtons];  // index 0 unused: the primary contact is button 0
  std::vector<std::pair<KeyCode, Switch>> keys;
  int width = 720, height = 1280;
  // Lower-left x and y, then width and height, in drawable pixels; a zero size means no area is
  // set.
  glm::vec4 windowArea{0};
  bool overUI = false;
  std::vector<Listener> listeners;
  Input::ListenerId nextListener = 1;
};

State& S() {
  static State s;
  return s;
}

Contact* FindContact(std::int64_t pointer) {
  for (Contact& c : S().contacts)
    if (c.pointer == pointer) return &c;
  return nullptr;
}

const Contact* Primary() { return S().primary ? FindContact(*S().primary) : nullptr; }

// Adds an entry on first use, which may move the vector, so the reference must not be kept across
// another call.
Switch& KeySwitch(KeyCode key) {
  for (auto& [k, sw] : S().keys)
    if (k == key) return sw;
  S().keys.emplace_back(key, Switch{});
  return S().keys.back().second;
}

// Gives the lowest number not in use: with 0 and 2 taken it returns 1. A released contact holds
// its number until it is dropped.
int FreeFingerId() {
  for (int id = 0;; ++id)
    if (std::none_of(S().contacts.begin(), S().contacts.end(), [&](const Contact& c) { return c.fingerId == id; }))
      return id;
}

// Applies one event; false when it is a second edge of the same pointer, key
// or button in this frame and must wait for the next one.
bool Apply(const InputEvent& e, std::set<std::int64_t>& pointerEdges, std::set<int>& switchEdges) {
  State& s = S();
  switch (e.type) {
    case InputEvent::Type::PointerDown: {
      if (FindContact(e.pointer)) return true;  // already down: a duplicate press
      if (!pointerEdges.insert(e.pointer).second) return false;
      s.contacts.push_back({e.pointer, FreeFingerId(), e.position, e.position, true, false});
      // Only a press that finds no primary takes the role; a second finger already down is not
      // promoted when the first lifts.
      if (!s.primary) s.primary = e.pointer;
      return true;
    }
    case InputEvent::Type::PointerMove:
      // Moves of a pointer that is not down, or has just been released, are dropped.
      if (Contact* c = FindContact(e.pointer); c && !c->ended) c->position = e.position;
      return true;
    case InputEvent::Type::PointerUp: {
      Contact* c = FindContact(e.pointer);
      if (!c || c->ended) return true;
      if (!pointerEdges.insert(e.pointer).second) return false;
      c->position = e.position;
      c->ended = true;
      return true;
    }
    case InputEvent::Type::HoverMove:
      s.hover = e.position;
      return true;
    case InputEvent::Type::ButtonDown:
    case InputEvent::Type::ButtonUp: {
      if (e.button < 1 || e.button >= kButtons) return true;
      const bool press = e.type == InputEvent::Type::ButtonDown;
      Switch& sw = s.buttons[e.button];
      if (sw.held == press) return true;
      // Buttons share the set with keys: 1 and 2 become -2 and -3, apart from any key code of zero
      // or above.
      if (!switchEdges.insert(-1 - e.button).second) return false;
      sw.held = press;
      (press ? sw.down : sw.up) = true;
      return true;
    }
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp: {
      const bool press = e.type == InputEvent::Type::KeyDown;
      Switch& sw = KeySwitch(e.key);
      // A repeated key-down while the key is held changes nothing and gives no new down edge.
      if (sw.held == press) return true;
      if (!switchEdges.insert(static_cast<int>(e.key)).second) return false;
      sw.held = press;
      (press ? sw.down : sw.up) = true;
      return true;
    }
  }
  return true;
}

const Switch* FindKey(KeyCode key) {
  for (const auto& [k, sw] : S().keys)
    if (k == key) return &sw;
  return nullptr;
}
}  // namespace

void Input::NewFrame() {
  ScriptedInput::Advance();
  State& s = S();
  // Whoever tracks the UI has to set this again after each NewFrame.
  s.overUI = false;
  std::erase_if(s.contacts, [](const Contact& c) { return c.ended; });
  // Must follow the erase, so that the primary is still readable in the frame of its release.
  if (s.primary && !FindContact(*s.primary)) s.primary.reset();
  for (Contact& c : s.contacts) {
    c.began = false;
    c.previous = c.position;
  }
  for (Switch& b : s.buttons) b.down = b.up = false;
  for (auto& [k, sw] : s.keys) sw.down = sw.up = false;

  // Draining stops at the first event that has to wait, and everything behind it waits too, which
  // keeps the order. A press and release of a key queued together thus read as down in this frame
  // and up in the next.
  std::set<std::int64_t> pointerEdges;
  std::set<int> switchEdges;
  while (!s.queue.empty() && Apply(s.queue.front(), pointerEdges, switchEdges)) s.queue.pop_front();

  s.touches.clear();
  for (const Contact& c : s.contacts) {
    Touch t;
    t.fingerId = c.fingerId;
    t.position = c.position;
    // Several moves in one frame add up: from x 10 through 12 to 15 gives a delta of 5. A new
    // touch reports zero even if it moved already.
    t.deltaPosition = c.began ? glm::vec2(0, 0) : c.position - c.previous;
    if (c.began)
      t.phase = TouchPhase::Began;
    else if (c.ended)
      t.phase = TouchPhase::Ended;
    else
      t.phase = c.position != c.previous ? TouchPhase::Moved : TouchPhase::Stationary;
    s.touches.push_back(t);
  }
  std::sort(s.touches.begin(), s.touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

void Input::Enqueue(const InputEvent& event) { S().queue.push_back(event); }

// Screen size, listeners and the listener id counter are kept; held keys and buttons are forgotten
// without an up edge.
void Input::Reset() {
  State& s = S();
  s.queue.clear();
  s.contacts.clear();
  s.touches.clear();
  s.primary.reset();
  s.hover = {0, 0};
  for (Switch& b : s.buttons) b = {};
  s.keys.clear();
  s.overUI = false;
  s.windowArea = glm::vec4(0);
  ScriptedInput::Clear();
}

bool Input::GetMouseButtonDown(int button) {
  if (button == 0) {
    const Contact* p = Primary();
    return p && p->began;
  }
  return button > 0 && button < kButtons && S().buttons[button].down;
}

bool Input::GetMouseButton(int button) {
  if (button == 0) {
    const Contact* p = Primary();
    // In the frame of release this is already false while GetMouseButtonUp is true, as with the
    // other buttons.
    return p && !p->ended;
  }
  return button > 0 && button < kButtons && S().buttons[button].held;
}

bool Input::GetMouseButtonUp(int button) {
  if (button == 0) {
    const Contact* p = Primary();
    return p && p->ended;
  }
  return button > 0 && button < kButtons && S().buttons[button].up;
}

glm::vec3 Input::mousePosition() {
  const Contact* p = Primary();
  // Hover is used only when no primary contact exists, so the release frame still gives the
  // contact's last position.
  const glm::vec2 pos = p ? p->position : S().hover;
  return {pos.x, pos.y, 0};
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::WarningOnce("input:touchindex", "input: GetTouch(" + std::to_string(index) + ") with " +
                                             std::to_string(touchCount()) + " touches; an empty touch is returned");
    return {};
  }
  return S().touches[index];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetKeyDown(KeyCode key) {
  // Queries use FindKey, which adds no entry for a key that was never pressed.
  const Switch* sw = FindKey(key);
  return sw && sw->down;
}

bool Input::GetKey(KeyCode key) {
  const Switch* sw = FindKey(key);
  return sw && sw->held;
}

bool Input::GetKeyUp(KeyCode key) {
  const Switch* sw = FindKey(key);
  return sw && sw->up;
}

void Input::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning("input: ignored screen size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  S().width = width;
  S().height = height;
}

void Input::SetWindowArea(const glm::vec4& area) {
  // Comparisons with NaN are false, so the sign test below would let it through.
  const bool finite = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.z) && std::isfinite(area.w);
  if (!finite || area.z < 0 || area.w < 0) {
    Log::Warning("input: ignored window area " + std::to_string(area.x) + "," + std::to_string(area.y) + " " +
                 std::to_string(area.z) + "x" + std::to_string(area.w));
    return;
  }
  S().windowArea = area;
}

glm::vec2 Input::WindowToScreen(const glm::vec2& fraction, const glm::vec2& drawableSize) {
  const State& s = S();
  const glm::vec2 screen(s.width, s.height);
  const glm::vec4& a = s.windowArea;
  // Without an area the window maps to the whole screen, with y flipped to point up: (0.5, 0.25)
  // on 720x1280 gives (360, 960).
  if (a.z <= 0 || a.w <= 0 || drawableSize.x <= 0 || drawableSize.y <= 0)
    return {fraction.x * screen.x, (1.0f - fraction.y) * screen.y};
  // Drawable pixels from the lower left, then into the picture: the bars lie outside it.
  const glm::vec2 pixel(fraction.x * drawableSize.x, (1.0f - fraction.y) * drawableSize.y);
  // With a 1600x640 drawable and a picture 360x640 at x 620, (0.5, 0.25) is pixel (800, 480); less
  // the offset and scaled by 2 it gives (360, 960). Points in the bars come out below 0 or beyond
  // the screen size.
  return (pixel - glm::vec2(a.x, a.y)) * screen / glm::vec2(a.z, a.w);
}

int Input::screenWidth() { return S().width; }
int Input::screenHeight() { return S().height; }

void Input::SetPointerOverUI(bool over) { S().overUI = over; }
bool Input::IsPointerOverUI() { return S().overUI; }

Input::ListenerId Input::AddEventListener(std::function<void(const SDL_Event&)> listener) {
  State& s = S();
  const ListenerId id = s.nextListener++;
  s.listeners.push_back({id, std::make_shared<std::function<void(const SDL_Event&)>>(std::move(listener))});
  return id;
}

Input::ListenerId Input::AddFileDropListener(std::function<void(const std::string& path)> listener) {
  // Wraps the callback in an ordinary event listener, so the returned id works with
  // RemoveEventListener.
  return AddEventListener([listener = std::move(listener)](const SDL_Event& e) {
    if (e.type == SDL_DROPFILE && e.drop.file) listener(e.drop.file);
  });
}

void Input::RemoveEventListener(ListenerId id) {
  std::erase_if(S().listeners, [&](const Listener& l) { return l.id == id; });
}

void Input::DispatchEvent(const SDL_Event& event) {
  // Copy: a listener may add or remove listeners while it runs.
  const std::vector<Listener> listeners = S().listeners;
  for (const Listener& l : listeners) {
    // Checks the live list, so a listener removed by an earlier one is skipped; one added during
    // the loop first hears the next event.
    const bool stillListening =
        std::any_of(S().listeners.begin(), S().listeners.end(), [&](const Listener& x) { return x.id == l.id; });
    if (stillListening && *l.fn) (*l.fn)(event);
  }
}
