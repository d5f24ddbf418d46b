/*
 * Checks two kinds of single-instance manager that are made from resource templates:
 * SceneGlobalObject, which sits under a "GameManagers" object, and SingletonDynamicManager, which
 * sits under "SingletonManager". The fixture registers templates under the class names, and their
 * builders attach the component. The first GetInstance or SingletonAndCreate makes the object and
 * later calls return the same one. A class without a usable template gives null and a logged
 * error.
 */
#include "core/SceneGlobalObject.h"

#include <gtest/gtest.h>

#include "core/SingletonDynamicManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "services/Debug.h"

namespace {
// The three classes stand for three cases: a template that carries the component, no template at
// all, and a template whose object lacks the component.
class GlobalThing : public SceneGlobalObject<GlobalThing> {};
class GlobalMissing : public SceneGlobalObject<GlobalMissing> {};
class GlobalBare : public SceneGlobalObject<GlobalBare> {};

// These counters are at file scope because the template builders create the components, so a test
// has no chance to hand them a counter of its own.
int g_initCalls = 0;
int g_dynamicBuilds = 0;

class DynamicThing : public tarnutil::SingletonDynamicManager<DynamicThing> {
 protected:
  bool OnInitialize() override {
    ++g_initCalls;
    // Noted during the call, since afterwards a test could no longer tell whether the object was
    // already active when it was initialised.
    activeAtInit = gameObject()->activeInHierarchy();
    return false;  // the result is not acted on
  }

 public:
  bool activeAtInit = false;
};
class DynamicMissing : public tarnutil::SingletonDynamicManager<DynamicMissing> {};

// Both the error tag and the text must be in the same log line, so an unrelated error does not
// count as a match.
bool LoggedError(const std::string& text) {
  for (const auto& line : Debug::logList())
    if (line.find("[Error]") != std::string::npos && line.find(text) != std::string::npos) return true;
  return false;
}

class ManagerSingletonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::ClearLog();
    g_initCalls = 0;
    g_dynamicBuilds = 0;
    Resources::RegisterTemplate("GlobalThing", [](GameObject& root) { root.AddComponent<GlobalThing>(); });
    Resources::RegisterTemplate("GlobalBare", [](GameObject&) {});
    Resources::RegisterTemplate("DynamicThing", [](GameObject& root) {
      // Counts builds of the template, not the copies made from it.
      ++g_dynamicBuilds;
      root.AddComponent<DynamicThing>();
    });
  }
  void TearDown() override {
    // Objects and scenes live in process-wide state. Without this, a manager made by one test
    // could be found by the next.
    Engine::Shutdown();
    SceneManager::Reset();
  }
};

TEST_F(ManagerSingletonsTest, SceneGlobalObjectIsMadeOnceUnderGameManagersAndSurvivesSceneLoads) {
  // Both scenes are empty, so whatever is found after the switch was not built by the scene.
  SceneManager::SetBuildScene(0, "a", [] {});
  SceneManager::SetBuildScene(1, "b", [] {});
  ASSERT_TRUE(SceneManager::LoadSceneNow("a"));
  GlobalThing* g = GlobalThing::GetInstance();
  ASSERT_NE(g, nullptr);
  GameObject* root = GameObject::Find("GameManagers");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(g->transform()->parent(), root->transform());
  EXPECT_EQ(GlobalThing::GetInstance(), g);

  ASSERT_TRUE(SceneManager::LoadSceneNow("b"));
  EXPECT_EQ(GlobalThing::GetInstance(), g);
  EXPECT_EQ(g->gameObject()->activeInHierarchy(), true);
  // A second instance hidden behind an unchanged pointer would show up here.
  EXPECT_EQ(FindObjectsOfType<GlobalThing>().size(), 1u);
}

TEST_F(ManagerSingletonsTest, SceneGlobalObjectIsMadeAgainAfterItWasDestroyed) {
  GlobalThing* g = GlobalThing::GetInstance();
  ASSERT_NE(g, nullptr);
  Destroy(g->gameObject());
  // The tick lets the destruction take effect before the instance is asked for again.
  Engine::Tick(1.0f / 60);
  // The new pointer is not compared with the old one, because the new object may be given the same
  // address. The count of live objects is checked instead.
  GlobalThing* again = GlobalThing::GetInstance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(FindObjectsOfType<GlobalThing>().size(), 1u);
  EXPECT_NE(GameObject::Find("GameManagers"), nullptr);
}

TEST_F(ManagerSingletonsTest, SceneGlobalObjectWithoutTemplateLogsTheClassAndReturnsNull) {
  EXPECT_EQ(GlobalMissing::GetInstance(), nullptr);
  EXPECT_TRUE(LoggedError("GlobalMissing"));
  EXPECT_EQ(GlobalBare::GetInstance(), nullptr);
  EXPECT_TRUE(LoggedError("GlobalBare"));
  // A failed creation must not leave an empty parent object behind.
  EXPECT_EQ(GameObject::Find("GameManagers"), nullptr);
}

TEST_F(ManagerSingletonsTest, DynamicManagerIsCreatedActiveAndInitialisedOnceUnderSingletonManager) {
  // Singleton only looks the instance up, so it stays null until SingletonAndCreate has made one.
  EXPECT_EQ(DynamicThing::Singleton(), nullptr);
  DynamicThing* d = DynamicThing::SingletonAndCreate();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(DynamicThing::Singleton(), d);
  // Set even though OnInitialize returned false.
  EXPECT_TRUE(d->isInitialized());
  EXPECT_EQ(g_initCalls, 1);
  EXPECT_TRUE(d->activeAtInit);
  GameObject* root = GameObject::Find("SingletonManager");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(d->transform()->parent(), root->transform());
  EXPECT_EQ(tarnutil::SingletonDynamicBase::Registered("DynamicThing"), d);
  // The template itself is active again for later copies.
  EXPECT_TRUE(Resources::LoadTemplate("DynamicThing")->activeSelf());
}

TEST_F(ManagerSingletonsTest, SecondSingletonAndCreateReturnsTheSameInstanceWithoutLoading) {
  DynamicThing* d = DynamicThing::SingletonAndCreate();
  ASSERT_NE(d, nullptr);
  // With the built templates dropped, another load would have to run the builder again and raise
  // g_dynamicBuilds to 2.
  Resources::ClearBuiltTemplates();
  EXPECT_EQ(DynamicThing::SingletonAndCreate(), d);
  EXPECT_EQ(g_dynamicBuilds, 1);
  EXPECT_EQ(g_initCalls, 1);
  EXPECT_EQ(FindObjectsOfType<DynamicThing>().size(), 1u);
}

TEST_F(ManagerSingletonsTest, InitializeRearmsTheOneTimeInitialisationForTheNextActivation) {
  DynamicThing* d = DynamicThing::SingletonAndCreate();
  ASSERT_NE(d, nullptr);
  // Initialize does not run OnInitialize itself; it only clears the flag, as the next line shows.
  EXPECT_TRUE(d->Initialize());
  EXPECT_FALSE(d->isInitialized());
  // Switched off and on because it is the activation that runs OnInitialize, which takes the count
  // from 1 to 2.
  d->gameObject()->SetActive(false);
  d->gameObject()->SetActive(true);
  EXPECT_TRUE(d->isInitialized());
  EXPECT_EQ(g_initCalls, 2);
}

TEST_F(ManagerSingletonsTest, DynamicManagerWithoutTemplateLogsTheClassAndReturnsNull) {
  EXPECT_EQ(DynamicMissing::SingletonAndCreate(), nullptr);
  EXPECT_TRUE(LoggedError("SingletonDynamicManager"));
  EXPECT_TRUE(LoggedError("DynamicMissing"));
  EXPECT_EQ(DynamicMissing::Singleton(), nullptr);
}

TEST_F(ManagerSingletonsTest, FindAndCreateManagerReusesAnExistingObject) {
  GameObject* existing = GameObject::Create("Managers");
  // The lookup goes by name: an object that already has the name is returned, and otherwise one is
  // created, as with "Fresh" below.
  EXPECT_EQ(tarnutil::SingletonDynamicBase::FindAndCreateManager("Managers"), existing);
  GameObject* made = tarnutil::SingletonDynamicBase::FindAndCreateManager("Fresh");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Fresh");
  EXPECT_EQ(tarnutil::SingletonDynamicBase::FindAndCreateManager("Fresh"), made);
}
}  // namespace
