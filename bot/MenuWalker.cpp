#include "bot/MenuWalker.h"

#include <string_view>

#include "music/AudioManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/LevelSelection.h"

namespace {
// Listeners cannot be removed: each Install outdates the ones before it.
int g_generation = 0;
bool g_installed = false;

bool Pressable(const Button* button) {
  return button && button->enabled() && button->interactable() && button->gameObject()->activeInHierarchy();
}

// The shown button whose click runs that operation (the screens bind their controls by operation name).
GameObject* ButtonCalling(std::string_view operation) {
  for (Button* button : FindObjectsOfType<Button>())
    if (Pressable(button) && button->onClick().Calls(operation)) return button->gameObject();
  return nullptr;
}

// The last open level of the page the chooser shows: the level the player has reached.
GameObject* FurthestLevel() {
  const LevelSelection* chooser = FindObjectOfType<LevelSelection>();
  if (!chooser || !chooser->levelPanel || (chooser->loadingScreen && chooser->loadingScreen->activeInHierarchy()))
    return nullptr;
  GameObject* furthest = nullptr;
  for (Transform* child : chooser->levelPanel->transform()->children())
    if (Pressable(child->gameObject()->GetComponent<Button>())) furthest = child->gameObject();
  return furthest;
}
}  // namespace

void MenuWalker::Install() {
  g_installed = true;
  const int generation = ++g_generation;
  SceneManager::AddSceneLoadedListener([generation](const Scene&) {
    if (generation != g_generation || !g_installed) return;
    GameObject::Create(kObjectName)->AddComponent<MenuWalker>();
  });
}

void MenuWalker::Uninstall() { g_installed = false; }

GameObject* MenuWalker::NextButton() {
  if (AudioManager::IsListOpen()) return ButtonCalling("Skip");
  switch (SceneManager::GetActiveScene().buildIndex) {
    case 1:
      return ButtonCalling("Play");
    case 2:
      return ButtonCalling("OnPlay");
    case 3:
      return FurthestLevel();
    default:
      return nullptr;
  }
}

// A tap as a finger gives it: down in one frame, up in the next.
void MenuWalker::Update() {
  if (fingerDown_) {
    if (Time::frameCount() > pressFrame_) {
      ScriptedInput::Release();
      fingerDown_ = false;
    }
    return;
  }
  GameObject* button = NextButton();
  if (button != button_.get()) {
    button_ = button;
    shownFor_ = 0;
  }
  if (!button) return;
  shownFor_ += Time::unscaledDeltaTime();
  if (shownFor_ < kButtonDelay) return;
  const auto* rt = dynamic_cast<const RectTransform*>(button->transform());
  if (!rt) return;
  const Rect r = rt->worldRect();
  ScriptedInput::Press(r.x + r.width / 2, r.y + r.height / 2);
  fingerDown_ = true;
  pressFrame_ = Time::frameCount();
  shownFor_ = kButtonDelay - kButtonRetry;
}

void MenuWalker::OnDisable() {
  if (!fingerDown_) return;
  ScriptedInput::Release();
  fingerDown_ = false;
}
