#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneCheck.h"
#include "platform/core/SceneManager.h"
#include "scenes/GameScenes.h"
#include "support/GameSceneHarness.h"

namespace {
// Every scene the game ships, loaded as the game loads it, must hold what its
// components declare: no required reference empty, no child contract broken,
// no button or animation event calling an operation nobody has.
class SceneCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { GameSceneHarness::Prepare(0, 7); }
  void TearDown() override { GameSceneHarness::Reset(); }

  static std::string Listed(const std::vector<SceneCheck::Finding>& findings) {
    std::string out;
    for (const SceneCheck::Finding& f : findings) out += "\n  " + f.Describe();
    return out;
  }

  static void ExpectClean(const char* what) {
    const std::vector<SceneCheck::Finding> findings = SceneCheck::Run(SceneManager::GetActiveScene().name);
    EXPECT_TRUE(findings.empty()) << what << " (" << SceneManager::GetActiveScene().name << "):" << Listed(findings);
  }
};

TEST_F(SceneCheckTest, EveryBuildSceneHoldsWhatItsComponentsDeclare) {
  ASSERT_EQ(SceneManager::sceneCountInBuildSettings(), 5);
  for (int index = 0; index < SceneManager::sceneCountInBuildSettings(); ++index) {
    SCOPED_TRACE("build index " + std::to_string(index));
    ASSERT_TRUE(SceneManager::LoadScene(index));
    ASSERT_TRUE(SceneManager::FlushPendingLoad());
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, index);
    ExpectClean("as loaded");
    // A menu scene without screens goes on to another on its first frame: check where the player lands too.
    GameSceneHarness::Frames(1);
    if (SceneManager::GetActiveScene().buildIndex != index) ExpectClean("after going on");
  }
}

TEST_F(SceneCheckTest, EverySampleSceneHoldsWhatItsComponentsDeclare) {
  for (const char* name : GameScenes::kSampleScenes) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(SceneManager::LoadSceneNow(name));
    ExpectClean("as loaded");
  }
}
}  // namespace
