#include "support/GameSceneHarness.h"

#include "core/Config.h"
#include "core/RunOutcome.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "scenes/GameScene.h"
#include "scenes/GameScenes.h"
#include "tower/Base.h"
#include "ui/Loading.h"

namespace GameSceneHarness {

void Prepare(int level, std::uint32_t seed) {
  PlayerPrefs::OpenInMemory();
  Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
  Config::Reset();
  Time::SetFixedDeltaTime(kFrame);
  Random::InitState(seed);
  RunOutcome::Reset();
  mc::stat = mc::WAITTING;
  mc::score = 0;
  Loading::stageNo = level;
  GameScenes::Register();
  InputSystem::Install();
  PhysicsWorld::Install();
  Input::SetScreenSize(720, 1280);
}

bool Load() { return SceneManager::LoadSceneNow("Game"); }

void Frames(int n) {
  for (int i = 0; i < n; ++i) Engine::Tick(kFrame);
}

void Reset() {
  ScriptedInput::Clear();
  Engine::Shutdown();
  SceneManager::Reset();
  PlayerPrefs::Close();
  Clock::Release();
  Config::Reset();
  RunOutcome::Reset();
  GameScene::SetBuildHook(nullptr);
  mc::stat = mc::WAITTING;
  mc::score = 0;
  mc::go2Next = false;
  mc::NextProcess = false;
  Loading::stageNo = 0;
  Base::currentLevel = 0;
}

}  // namespace GameSceneHarness
