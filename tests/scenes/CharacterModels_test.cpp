/*
 * Checks the seven character models at three levels: as built on their own, as posed by their
 * animator, and as riders on the ball with one of them shown. The tests build only the objects
 * they need instead of loading a game scene, and step the engine by hand so that poses are read at
 * known times. The chosen character travels through the Player1 preference, which a test stores
 * before it creates the ball and the riders.
 */
#include "scenes/CharacterModels.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "support/DebugLog.h"
#include "ui/GameManager.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class CharacterModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts with an empty store and empty logs: the choice one test stores must not
    // reach the next, and the last test counts log lines exactly.
    PlayerPrefs::OpenInMemory();
    Debug::ClearLog();
    Log::Clear();
  }
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
  }

  static mc* MakeBall() {
    GameObject* ball = GameObject::Create("ball");
    ball->SetTag(mc::kTag);
    return ball->AddComponent<mc>();
  }
  static void Run(float seconds) {
    // Ticks whole frames until the time is reached, so 1/60 gives a single tick and 0.5 about
    // thirty.
    for (float t = 0; t < seconds; t += kFrame) Engine::Tick(kFrame);
  }
  // Returns the indices of the riders switched on themselves, whatever their parents' state.
  // Comparing the whole list with {4} therefore also proves that the other six are off.
  static std::vector<int> ShownOf(const std::vector<GameObject*>& riders) {
    std::vector<int> out;
    for (std::size_t i = 0; i < riders.size(); ++i)
      if (riders[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
};

TEST_F(CharacterModelsTest, EveryCharacterHasABodyThatDrawsAndAnAnimatorWithTheThreeStates) {
  GameObject* holder = GameObject::Create("holder");
  const std::vector<GameObject*> models = CharacterModels::Build(holder->transform());
  ASSERT_EQ(models.size(), 7u);
  for (std::size_t i = 0; i < models.size(); ++i) {
    // rfind with position 0 matches only at the start, so the name may carry a suffix after the
    // template's name.
    EXPECT_EQ(models[i]->name().rfind(CharacterModels::TemplateName(static_cast<int>(i)), 0), 0u) << models[i]->name();
    Transform* body = models[i]->transform()->Find("Body");
    ASSERT_NE(body, nullptr) << i;
    EXPECT_GE(body->gameObject()->GetComponentsInChildren<MeshRenderer>().size(), 5u) << i;
    auto* animator = models[i]->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr) << i;
    for (const char* state : CharacterModels::kStates) EXPECT_TRUE(animator->HasState(state)) << i << " " << state;
    // Nothing has been played yet, so this is the state the animator starts in.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("stand")) << i;
  }
}

// Knocked over by "die", back on its feet at rest by "stand" (a revive), stretched while it falls.
TEST_F(CharacterModelsTest, TheStatesPoseTheBody) {
  GameObject* model = CharacterModels::Build(nullptr)[3];
  auto* animator = model->GetComponent<Animator>();
  Transform* body = model->transform()->Find("Body");
  Run(0.6f);
  EXPECT_NEAR(body->localScale().y, 1, 1e-3f);

  animator->Play("die");
  Run(0.5f);
  // The y of the turned up axis is the cosine of the tilt: 1 when upright, 0 when flat. Below 0.2
  // either way means a tilt between about 78 and 102 degrees.
  const glm::vec3 up = body->rotation() * glm::vec3(0, 1, 0);
  EXPECT_LT(std::abs(up.y), 0.2f) << "lying on its side";

  animator->Play("stand");
  Run(0.6f);
  EXPECT_NEAR((body->rotation() * glm::vec3(0, 1, 0)).y, 1, 1e-3f);
  EXPECT_NEAR(body->localScale().y, 1, 1e-3f);

  animator->Play("dash");
  // The stretch is read a quarter of a second into the state: taller than at rest and narrower
  // with it.
  Run(0.25f);
  EXPECT_GT(body->localScale().y, 1.15f);
  EXPECT_LT(body->localScale().x, 0.95f);
}

// In the game scene the manager shows the selected one of the seven Ride returns.
TEST_F(CharacterModelsTest, TheSevenRideOnTheBallAndTheSelectedOneShows) {
  PlayerPrefs::SetInt(PrefKeys::Player1, 4);
  mc* ball = MakeBall();
  const std::vector<GameObject*> riders = CharacterModels::Ride(*ball);
  ASSERT_EQ(riders.size(), 7u);
  ASSERT_EQ(ball->animator.size(), 7u);
  for (std::size_t i = 0; i < riders.size(); ++i) {
    EXPECT_TRUE(riders[i]->transform()->IsChildOf(ball->transform())) << i;
    EXPECT_EQ(ball->animator[i].get(), riders[i]->GetComponent<Animator>()) << i;
  }
  auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
  // No scene wires this manager, so the test hands it the riders itself, in index order, before
  // the first frame runs.
  manager->players.assign(riders.begin(), riders.end());
  Run(1.0f / 60);
  EXPECT_EQ(ShownOf(riders), std::vector<int>{4});
  // Above the ball's top, which sits 0.5 above its centre in its own units.
  EXPECT_GT(riders[4]->transform()->position().y, ball->transform()->position().y + 0.4f);
}

// Each landing plays "stand" on the selected character: a stored value naming none of the seven reads as
// the free character there too, without a new line.
TEST_F(CharacterModelsTest, AStoredChoiceOutsideTheSevenIsLoggedOnce) {
  PlayerPrefs::SetInt(PrefKeys::Player1, 12);
  mc* ball = MakeBall();
  CharacterModels::Ride(*ball);
  ball->skinEffectList = {GameObject::Create("burst")};
  ball->OnPlaySkinEffect(0, false);
  ball->OnPlaySkinEffect(0, false);
  // The one line covers the riders' setup and both landings together; a landing that logged the
  // bad value again would raise the count.
  EXPECT_EQ(DebugLog::LinesWith("stored \"Player1\" 12"), 1);
}
}  // namespace
