/*
 * Exercises the UI as a player would, by feeding scripted pointer input or SDL events in and
 * ticking the engine, then reading clicks, positions and texts back. The fixture builds one canvas
 * of 720 × 1280, and the helpers place boxes on it by their offset from the centre. Pointer input
 * takes effect on the next tick, while SDL events handed to Input act at once. Clearing the
 * scripted input after each test keeps a press that is still held from reaching the next one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {
// Counts clicks through a named operation, as a scene binding would.
class ClickCounter final : public ComponentOf<ClickCounter> {
 public:
  // Registering the method under a string is what lets AddOperation bind to it by name later.
  ClickCounter() { RegisterOperation("Count", &ClickCounter::Count); }
  void Count() { ++count; }
  int count = 0;
};

class UiEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiSystem::Install();
    root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    UiSystem::FitCanvases(720, 1280);
  }
  void TearDown() override {
    ScriptedInput::Clear();
    Engine::Shutdown();
  }

  // Positions are offsets from the parent's centre until a test changes the anchors, so {0, 0} on
  // the canvas is screen point (360, 640). The Image gives the box something for the pointer to
  // hit.
  RectTransform* Box(const char* name, glm::vec2 pos, glm::vec2 size, Transform* parent = nullptr) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent ? parent : root->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    go->AddComponent<Image>();
    return rt;
  }
  Button* MakeButton(const char* name, glm::vec2 pos, glm::vec2 size, int* clicks) {
    auto* b = Box(name, pos, size)->gameObject()->AddComponent<Button>();
    // The listener keeps the bare pointer, so the counter must outlive any click on the button.
    b->onClick().AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Presses and releases at a screen point (canvas centre is 360, 640).
  void Tap(glm::vec2 p) {
    // Press and release each need a tick of their own to be noticed; the last tick lets the
    // release pass before another tap begins.
    ScriptedInput::Press(p.x, p.y);
    Engine::Tick(1.0f / 60);
    ScriptedInput::Release();
    Engine::Tick(1.0f / 60);
    Engine::Tick(1.0f / 60);
  }

  GameObject* root = nullptr;
};
}  // namespace

TEST_F(UiEventsTest, AClickGoesOnlyToTheTopmostElementUnderThePointer) {
  int below = 0, above = 0, aside = 0;
  MakeButton("Below", {0, 0}, {200, 200}, &below);
  MakeButton("Above", {50, 0}, {200, 200}, &above);  // later sibling: drawn on top
  MakeButton("Aside", {0, 300}, {100, 100}, &aside);
  // Below spans x 260 to 460 and Above 310 to 510, so x 430 is inside both and x 280 is inside
  // Below alone.
  Tap({360 + 70, 640});  // inside both
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  Tap({360 - 80, 640});  // only the lower one
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
  Tap({10, 10});  // nothing
  EXPECT_EQ(below + above + aside, 2);

  // A label on a button does not steal its click; a graphic that ignores rays lets it through.
  auto* label = Box("Label", {0, 0}, {50, 50}, root->transform()->Find("Above"));
  label->gameObject()->AddComponent<Text>()->SetText("OK");
  Tap({360 + 50, 640});
  EXPECT_EQ(above, 2);
  // Glass is centred on Above and larger than it, so whether the tap gets through depends on its
  // raycast flag alone.
  auto* glass = Box("Glass", {50, 0}, {300, 300});
  glass->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
  Tap({360 + 50, 640});
  EXPECT_EQ(above, 3);
  // A raycast target on top blocks what lies below.
  glass->gameObject()->GetComponent<Image>()->SetRaycastTarget(true);
  // Glass has no button, yet it still takes the press, so the count stays at 3.
  Tap({360 + 50, 640});
  EXPECT_EQ(above, 3);
}

TEST_F(UiEventsTest, APressTakenByTheUiIsReportedToGameInput) {
  int clicks = 0;
  MakeButton("B", {0, 0}, {200, 200}, &clicks);
  ScriptedInput::Press(360, 640);
  Engine::Tick(1.0f / 60);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::IsPointerOverUI());
  // The flag holds through the frame of the release and drops one frame later, so game code that
  // reacts to the release can still tell that the UI had it.
  Engine::Tick(1.0f / 60);
  EXPECT_TRUE(Input::IsPointerOverUI());
  ScriptedInput::Release();
  Engine::Tick(1.0f / 60);
  EXPECT_TRUE(Input::IsPointerOverUI());
  Engine::Tick(1.0f / 60);
  EXPECT_FALSE(Input::IsPointerOverUI());
  // This point is outside the button and the canvas itself has no graphic, so the press belongs to
  // the game.
  ScriptedInput::Press(20, 20);
  Engine::Tick(1.0f / 60);
  EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(UiEventsTest, ADisabledButtonIgnoresClicksAndLooksDisabled) {
  int clicks = 0;
  Button* b = MakeButton("B", {0, 0}, {200, 200}, &clicks);
  b->SetInteractable(false);
  Tap({360, 640});
  EXPECT_EQ(clicks, 0);
  auto* image = b->GetComponent<Image>();
  EXPECT_LT(image->transitionTint().a, 1.0f);
  // Calling Press directly obeys the interactable flag too, not just clicks that come from the
  // pointer.
  b->Press();
  EXPECT_EQ(clicks, 0);
  b->SetInteractable(true);
  EXPECT_EQ(image->transitionTint(), Colors::white);
  Tap({360, 640});
  EXPECT_EQ(clicks, 1);
  // Pressed look: tinted and shrunk while held, back after.
  ScriptedInput::Press(360, 640);
  Engine::Tick(1.0f / 60);
  EXPECT_LT(b->transform()->localScale().x, 1.0f);
  EXPECT_NE(image->transitionTint(), Colors::white);
  ScriptedInput::Release();
  Engine::Tick(1.0f / 60);
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(b->transform()->localScale().x, 1.0f);
  EXPECT_EQ(image->transitionTint(), Colors::white);
}

TEST_F(UiEventsTest, ReplacingListenersRunsOnlyTheNewOneAndBindingsFollowCopies) {
  int first = 0, second = 0;
  Button* b = MakeButton("B", {0, 0}, {200, 200}, &first);
  auto* counter = root->AddComponent<ClickCounter>();
  b->onClick().AddOperation(counter, "Count");
  // This drops both kinds of listener: the counter given to MakeButton and the named operation.
  b->onClick().RemoveAllListeners();
  b->onClick().AddListener([&second] { ++second; });
  Tap({360, 640});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(counter->count, 0);

  // A listener removed by id stops; one that removes listeners mid-click is safe.
  const auto id = b->onClick().AddListener([&] { b->onClick().RemoveAllListeners(); });
  // The counting listener was added first, so it runs once more before the other empties the list
  // under the running call. Removing the stale id afterwards has to be harmless.
  b->Press();
  EXPECT_EQ(second, 2);
  EXPECT_EQ(b->onClick().listenerCount(), 0);
  b->onClick().RemoveListener(id);

  // An operation binding inside a copied tree points at the copy.
  GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", root->transform());
  auto* own = panel->AddComponent<ClickCounter>();
  auto* inner = Box("Inner", {0, 0}, {100, 100}, panel->transform())->gameObject()->AddComponent<Button>();
  inner->onClick().AddOperation(own, "Count");
  // The binding's target lies inside the copied tree, so it is redirected to the copy's own
  // counter and the original stays at 0.
  GameObject* copy = Instantiate(panel, root->transform());
  copy->transform()->Find("Inner")->gameObject()->GetComponent<Button>()->Press();
  EXPECT_EQ(copy->GetComponent<ClickCounter>()->count, 1);
  EXPECT_EQ(own->count, 0);
}

TEST_F(UiEventsTest, DraggingScrollsTheContentAndInertiaStopsByItself) {
  Time::SetFixedDeltaTime(1.0f / 60);
  RectTransform* view = Box("View", {0, 0}, {400, 400});
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = Box("Content", {0, 0}, {400, 2000}, view);
  // Anchors and pivot at the top make y = 0 the start of the content, with y growing as it scrolls
  // up. The end is at 2000 − 400 = 1600.
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  int clicks = 0;
  RectTransform* itemRect = Box("Item", {0, 0}, {300, 100}, content);
  itemRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  // The item's centre is 100 below the view's top edge at 840, so it covers y 690 to 790 and the
  // drag's start at 700 lands on it.
  itemRect->SetAnchoredPosition({0, -100});
  auto* item = itemRect->gameObject()->AddComponent<Button>();
  item->onClick().AddListener([&] { ++clicks; });
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  // The normalized position runs from 1 at the top to 0 at the bottom.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);

  // A fast upward drag that starts on a button scrolls and does not click it.
  ScriptedInput::Drag(360, 640 + 60, 360, 640 + 260, 8);
  float last = 0;
  for (int i = 0; i < 10; ++i) Engine::Tick(1.0f / 60);
  EXPECT_EQ(clicks, 0);
  last = content->anchoredPosition().y;
  EXPECT_GT(last, 150);
  EXPECT_GT(scroll->velocity().y, 0);
  // It glides on, slows down and comes to rest.
  int frames = 0;
  // The velocity must become exactly zero, not just small. The limit of 1200 frames, or 20 s,
  // turns an endless glide into a failure instead of a hang.
  while (scroll->velocity() != glm::vec2(0) && frames < 1200) {
    Engine::Tick(1.0f / 60);
    ++frames;
  }
  EXPECT_GT(content->anchoredPosition().y, last);
  EXPECT_LT(frames, 1200);
  const float rest = content->anchoredPosition().y;
  for (int i = 0; i < 30; ++i) Engine::Tick(1.0f / 60);
  // Exact equality is meant: once at rest, the content may not creep at all.
  EXPECT_EQ(content->anchoredPosition().y, rest);

  // StopMovement ends a glide at once.
  scroll->SetVelocity({0, 2000});
  Engine::Tick(1.0f / 60);
  scroll->StopMovement();
  const float stopped = content->anchoredPosition().y;
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(content->anchoredPosition().y, stopped);

  // Pulled past the end, the elastic spring brings it back inside.
  scroll->SetVelocity({0, 60000});
  for (int i = 0; i < 240; ++i) Engine::Tick(1.0f / 60);
  EXPECT_NEAR(content->anchoredPosition().y, 1600, 1.0f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);
}

TEST_F(UiEventsTest, ScrollbarFollowsTheContentAndMovesIt) {
  RectTransform* view = Box("View", {0, 0}, {400, 400});
  RectTransform* content = Box("Content", {0, 0}, {400, 1600}, view);
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  RectTransform* bar = Box("Bar", {220, 0}, {20, 400});
  RectTransform* handle = Box("Handle", {0, 0}, {0, 0}, bar);
  auto* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
  scrollbar->SetDirection(Scrollbar::Direction::BottomToTop);
  scrollbar->SetHandleRect(handle);
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetVerticalScrollbar(scrollbar);
  Engine::Tick(1.0f / 60);
  // The handle's size is the visible share of the content: 400 / 1600 = 0.25.
  EXPECT_NEAR(scrollbar->size(), 0.25f, 1e-3f);
  EXPECT_NEAR(scrollbar->value(), 1.0f, 1e-3f);
  scrollbar->SetValue(0.5f);
  Engine::Tick(1.0f / 60);
  // The content can travel 1600 − 400 = 1200, so a value of 0.5 puts it at 600 and the handle in
  // the middle of the bar.
  EXPECT_NEAR(content->anchoredPosition().y, 600, 0.5f);
  EXPECT_NEAR(handle->worldRect().center().y, 640, 0.5f);
}

TEST_F(UiEventsTest, InputFieldTakesTypedTextAndADroppedFile) {
  RectTransform* box = Box("Field", {0, 0}, {400, 60});
  auto* label = Box("Text", {0, 0}, {380, 50}, box)->gameObject()->AddComponent<Text>();
  // With the label out of the way of rays, the tap lands on the field's own box.
  label->SetRaycastTarget(false);
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->SetTextComponent(label);
  field->SetCharacterLimit(8);
  std::string ended;
  field->onEndEdit().AddListener([&](std::string t) { ended = std::move(t); });

  // Events go straight to Input instead of through SDL's queue, so their effect can be checked
  // without a tick.
  auto send = [](SDL_Event e) { Input::DispatchEvent(e); };
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "héllo");
  send(text);
  EXPECT_EQ(field->text(), "");  // not focused yet

  Tap({360, 640});
  EXPECT_TRUE(field->isFocused());
  send(text);
  // "héllo" uses five of the eight characters, so three of this text fit: the space, "w" and "ö".
  // In UTF-8 the result is ten bytes long.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", " wörld");
  send(text);
  EXPECT_EQ(field->text(), "héllo wö");  // eight characters, not eight bytes
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  // Backspace has to remove both bytes of "ö"; taking just one would leave broken UTF-8.
  send(key);
  EXPECT_EQ(field->text(), "héllo w");
  EXPECT_EQ(label->text(), "héllo w");
  // Return ends the edit, which drops the focus and hands the final text to the listener.
  key.key.keysym.sym = SDLK_RETURN;
  send(key);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "héllo w");

  // A limit of 0 means no limit, so the 27-character path fits whole.
  field->SetCharacterLimit(0);
  char path[] = "/home/player/Music/song.mp3";
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  drop.drop.file = path;
  // The drop needs no focus and replaces the old text instead of adding to it. The path is a local
  // array, so the dispatch must not free it.
  send(drop);
  EXPECT_EQ(field->text(), path);
}
