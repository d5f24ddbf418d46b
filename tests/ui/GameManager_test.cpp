#include "ui/GameManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "services/Debug.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"

namespace {
class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    ClassState::ResetAll();
    // The fallback is said once per process: forget what earlier tests said.
    Log::Clear();
    Debug::ClearLog();
  }
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
  }
  // The manager with seven models, started; returns the index of each model shown.
  std::string Shown() {
    GameObject* root = GameObject::Create("GameManager");
    root->SetActive(false);
    manager_ = root->AddComponent<GameManager>();
    for (int i = 0; i < 7; ++i) manager_->players.emplace_back(GameObject::Create("Player" + std::to_string(i)));
    root->SetActive(true);
    Engine::Tick(1.0f / 60);
    std::string shown;
    for (std::size_t i = 0; i < manager_->players.size(); ++i)
      if (manager_->players[i]->activeSelf()) shown += std::to_string(i);
    return shown;
  }
  GameManager* manager_ = nullptr;
};

// The store's reading of "Player1": unset means the free character (1), as does a value naming none of
// the seven, which is logged once.
TEST_F(GameManagerTest, OnlyTheModelOfTheStoredCharacterRidesAndABadIndexGivesTheFreeOne) {
  struct Case {
    bool stored;
    int player;
    const char* shown;
    bool logged;
  };
  const Case cases[] = {{true, 3, "3", false},  {true, 6, "6", false}, {true, 0, "0", false},
                        {false, 0, "1", false}, {true, 7, "1", true},  {true, -1, "1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    PlayerPrefs::OpenInMemory();
    if (c.stored) PlayerPrefs::SetInt(PrefKeys::Player1, c.player);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(manager_->player, c.player);
    EXPECT_EQ(DebugLog::Has("\"Player1\" " + std::to_string(c.player) + " names none"), c.logged);
    Engine::Shutdown();
  }
}
}  // namespace
