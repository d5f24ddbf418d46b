/*
 * Starts the engine services with the game's class-wide state, steps them frame by frame and takes
 * them down again. Prepare comes first, then Load, then Frames or Tap. The state is global, so a
 * test ends with Reset to keep its changes from reaching the next one.
 */
#include "support/GameSceneHarness.h"

#include "core/PrefKeys.h"
#include "core/SavedDataCodec.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "progression/Activity7dayPanel.h"
#include "scenes/GameScene.h"
#include "scenes/GameScenes.h"
#include "support/ClassState.h"
#include "ui/Loading.h"

namespace GameSceneHarness {

void Prepare(int level, std::uint32_t seed) {
  PlayerPrefs::OpenInMemory();
  Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
  // Comes before stageNo is set below, so that the reset cannot undo the chosen level.
  ClassState::ResetAll();
  // The fixed step equals the tick that Frames passes, so the two have the same length.
  Time::SetFixedDeltaTime(kFrame);
  Random::InitState(seed);
  Loading::stageNo = level;
  GameScenes::Register();
  InputSystem::Install();
  PhysicsWorld::Install();
  Input::SetScreenSize(720, 1280);
}

bool Load() { return SceneManager::LoadSceneNow("Game"); }

void CloseCalendar() {
  if (auto* calendar = FindObjectOfType<Activity7dayPanel>()) calendar->Close();
}

void GreetedToday() { PlayerPrefs::SetString(PrefKeys::lastrewards, SavedDataCodec::DateStamp(Clock::Now())); }

void Frames(int n) {
  for (int i = 0; i < n; ++i) Engine::Tick(kFrame);
}

void Tap(const Transform* control) {
  // The cast is unchecked, so the control must really be a RectTransform.
  const Rect r = static_cast<const RectTransform*>(control)->worldRect();
  ScriptedInput::Press(r.x + r.width / 2, r.y + r.height / 2);
  Frames(2);
  ScriptedInput::Release();
  Frames(2);
}

Transform* FindDeep(Transform* t, std::string_view name) {
  for (Transform* child : t->children()) {
    // A child is tested before its own subtree, and that subtree before the next sibling; t itself
    // is not tested.
    if (child->gameObject()->name() == name) return child;
    if (Transform* found = FindDeep(child, name)) return found;
  }
  return nullptr;
}

void Reset() {
  ScriptedInput::Clear();
  Engine::Shutdown();
  SceneManager::Reset();
  PlayerPrefs::Close();
  Clock::Release();
  Clock::ReleaseUtcOffset();
  GameScene::SetBuildHook(nullptr);
  // Runs last so that class-wide fields changed during the shutdown steps above are cleared too.
  ClassState::ResetAll();
}

}  // namespace GameSceneHarness
