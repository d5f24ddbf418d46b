/*
 * Runs the engine's object model frame by frame and checks the order and timing of what happens:
 * component hooks, deferred destruction, copies and templates, delayed calls, routines, scene
 * loads and transforms. Recorder components write their hooks to a shared event list, and the
 * tests compare that list after a known number of ticks. Frame advances the engine by 1/60 s, so
 * delays can be counted in frames. Objects, scenes and time belong to the whole process, which is
 * why TearDown shuts the engine down and resets the scenes after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/References.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
// Shared by the recorders of a test. SetUp empties it, because shutting down the previous test's
// objects can still append to it.
std::vector<std::string> g_events;

// Records every hook it receives, tagged with its label.
class Recorder : public ComponentOf<Recorder> {
 public:
  // Registering Ping under a name is what lets Invoke and SendMessage find it from a string.
  explicit Recorder(std::string label = "r") : label_(std::move(label)) { RegisterOperation("Ping", &Recorder::Ping); }
  void Awake() override { g_events.push_back(label_ + ".Awake"); }
  void OnEnable() override { g_events.push_back(label_ + ".OnEnable"); }
  void Start() override { g_events.push_back(label_ + ".Start"); }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { g_events.push_back(label_ + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(label_ + ".OnDestroy"); }
  // The frame number is part of the entry, so tests that look at Ping count entries instead of
  // comparing the text.
  void Ping() { g_events.push_back(label_ + ".Ping@" + std::to_string(Time::frameCount())); }

  // Instantiate carries the label over, so a copy of a template logs under the label set in the
  // template.
  std::string label_;
  int updates = 0;
  int lateUpdates = 0;
  // Lets a test act in the middle of a frame, from inside Update. When empty, Update just counts.
  std::function<void(Recorder&)> onUpdate;
};

class EngineCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    Time::SetFixedDeltaTime(1.0f / 60);
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
  }
  static void Frame() { Engine::Tick(1.0f / 60); }
};

TEST_F(EngineCoreTest, LifecycleRunsInOrderAndStartPrecedesFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  Recorder* r = go->AddComponent<Recorder>("a");
  // On an active object both hooks run inside AddComponent, before it returns; Start and the first
  // Update wait for the next frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  EXPECT_EQ(r->updates, 0);
  Frame();
  EXPECT_EQ(g_events.back(), "a.Start");
  EXPECT_EQ(r->updates, 1);
  EXPECT_EQ(r->lateUpdates, 1);
  go->SetActive(false);
  Frame();
  EXPECT_EQ(r->updates, 1) << "an inactive object is not updated";
  EXPECT_EQ(g_events.back(), "a.OnDisable");
  Destroy(go);
  EXPECT_NE(g_events.back(), "a.OnDestroy") << "destruction waits for the end of the frame";
  Frame();
  EXPECT_EQ(g_events.back(), "a.OnDestroy");
}

TEST_F(EngineCoreTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>("c");
  // The child is active itself but its parent is not, so its hooks are held back until the whole
  // chain above it is active.
  EXPECT_TRUE(g_events.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(EngineCoreTest, ComponentsAddedDuringUpdateRunFromTheNextFrame) {
  GameObject* go = GameObject::Create("spawner");
  Recorder* r = go->AddComponent<Recorder>("s");
  Recorder* spawned = nullptr;
  r->onUpdate = [&](Recorder& self) {
    if (!spawned) spawned = self.gameObject()->AddComponent<Recorder>("n");
  };
  Frame();
  ASSERT_NE(spawned, nullptr);
  // The new component joined while this frame's updates were running, so it is left out of them.
  EXPECT_EQ(spawned->updates, 0);
  Frame();
  EXPECT_EQ(spawned->updates, 1);
}

TEST_F(EngineCoreTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsNotice) {
  GameObject* go = GameObject::Create("victim");
  go->AddComponent<Recorder>("v");
  Ref<GameObject> ref(go);
  GameObject* killer = GameObject::Create("killer");
  Recorder* k = killer->AddComponent<Recorder>("k");
  bool seenAliveAfterDestroy = false;
  k->onUpdate = [&](Recorder&) {
    // Keeps later frames from using an empty Ref once the victim is gone.
    if (!ref) return;
    Destroy(ref.get());
    seenAliveAfterDestroy = static_cast<bool>(ref);
  };
  Frame();
  EXPECT_TRUE(seenAliveAfterDestroy) << "destruction waits for the end of the frame";
  // The Ref turns empty when its object is destroyed, where a raw pointer such as go would be left
  // dangling.
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(EngineCoreTest, DestroyWithDelayUsesScaledTime) {
  GameObject* go = GameObject::Create("later");
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  // 25 frames are 0.417 s, short of the 0.5 s delay; ten more make 0.583 s and pass it.
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_TRUE(ref);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(ref);
}

TEST_F(EngineCoreTest, DestroyingAParentDestroysChildren) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", p->transform());
  c->AddComponent<Recorder>("c");
  Ref<GameObject> child(c);
  Destroy(p);
  Frame();
  EXPECT_FALSE(child);
  // The child was not named in the Destroy call, yet it gets its own OnDestroy in the same frame.
  EXPECT_EQ(g_events.back(), "c.OnDestroy");
}

// A component whose Ref points at another object of its tree.
class Pointer : public ComponentOf<Pointer> {
 public:
  // The copy test sets one of these to an object inside the copied tree and one to an object
  // outside it, as the two cases must come out differently.
  Ref<GameObject> target;
  void DeclareReferences(References& refs) override { refs.Field("target", target, References::kOptional); }
};

TEST_F(EngineCoreTest, InstantiateDeepCopiesTheTreeAndRemapsInnerRefs) {
  GameObject* tmpl = GameObject::Create("tmpl");
  tmpl->SetTag("Fail");
  GameObject* inner = GameObject::Create("inner", tmpl->transform());
  inner->transform()->SetLocalPosition({1, 2, 3});
  Pointer* p = tmpl->AddComponent<Pointer>();
  p->target = inner;
  GameObject* outside = GameObject::Create("outside");
  inner->AddComponent<Pointer>()->target = outside;

  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* copy = Instantiate(tmpl, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->tag(), "Fail");
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  Transform* copiedInner = copy->transform()->Find("inner");
  ASSERT_NE(copiedInner, nullptr);
  EXPECT_NE(copiedInner, inner->transform());
  // The copy keeps its local pose under the new parent: 10 from the parent plus 1 from inner's
  // local x.
  EXPECT_FLOAT_EQ(copiedInner->position().x, 11);
  EXPECT_EQ(copy->GetComponent<Pointer>()->target.get(), copiedInner->gameObject()) << "inner refs follow the copy";
  EXPECT_EQ(copiedInner->gameObject()->GetComponent<Pointer>()->target.get(), outside) << "outer refs are kept";
}

TEST_F(EngineCoreTest, TemplatesNeverWakeButTheirCopiesDo) {
  Resources::RegisterTemplate("Thing", [](GameObject& root) {
    root.AddComponent<Recorder>("t");
    GameObject::Create("part", root.transform())->AddComponent<Recorder>("part");
  });
  GameObject* tmpl = Resources::LoadTemplate("Thing");
  ASSERT_NE(tmpl, nullptr);
  // Building the template has added two recorders by now, and neither has woken.
  EXPECT_TRUE(g_events.empty());
  EXPECT_EQ(GameObject::Find("Thing"), nullptr) << "templates are not scene objects";
  EXPECT_EQ(Resources::LoadTemplate("Thing"), tmpl) << "a template is built once";
  Instantiate(tmpl);
  // Copying wakes the tree from the root down: both hooks of the root come before those of its
  // child.
  EXPECT_EQ(g_events, (std::vector<std::string>{"t.Awake", "t.OnEnable", "part.Awake", "part.OnEnable"}));
  EXPECT_EQ(Resources::LoadTemplate("Missing"), nullptr);
  EXPECT_TRUE(Log::Contains("no object template named Missing"));
}

TEST_F(EngineCoreTest, TemplatesAreBuiltAgainAfterAReset) {
  int builds = 0;
  Resources::RegisterTemplate("Rebuilt", [&builds](GameObject&) { ++builds; });
  // Held as a Ref so that the check after the shutdown can see the tree is gone without touching
  // freed memory.
  Ref<GameObject> first = Resources::LoadTemplate("Rebuilt");
  Engine::Shutdown();
  EXPECT_FALSE(first) << "a reset destroys templates";
  // The builder stays registered across the shutdown; what is lost is the tree built from it. That
  // is why this call works without registering again, and why the builder runs a second time.
  GameObject* again = Resources::LoadTemplate("Rebuilt");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(builds, 2) << "the destroyed template is rebuilt, not handed out";
  EXPECT_EQ(again->name(), "Rebuilt");
}

TEST_F(EngineCoreTest, RegisteringATemplateAgainFreesTheTreeBuiltFromTheOldOne) {
  Resources::RegisterTemplate("Replaced", [](GameObject& root) { GameObject::Create("OldChild", root.transform()); });
  Ref<GameObject> old = Resources::LoadTemplate("Replaced");
  ASSERT_TRUE(old);
  Resources::RegisterTemplate("Replaced", [](GameObject& root) { GameObject::Create("NewChild", root.transform()); });
  // Gives destruction that waits for the end of a frame the chance to finish before the Ref is
  // checked.
  Engine::Tick(1.0f / 60);
  EXPECT_FALSE(old) << "the old tree is not kept until shutdown";
  GameObject* now = Resources::LoadTemplate("Replaced");
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->transform()->GetChild(0)->gameObject()->name(), "NewChild");
}

TEST_F(EngineCoreTest, FindByNameTagAndType) {
  GameObject* a = GameObject::Create("a");
  a->SetTag("Finish");
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>();
  EXPECT_EQ(GameObject::Find("a"), a);
  EXPECT_EQ(GameObject::FindWithTag("Finish"), a);
  EXPECT_EQ(FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
  b->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  // Passing true includes inactive objects, so the same search that failed above now finds the
  // component.
  EXPECT_EQ(FindObjectOfType<Recorder>(true), b->GetComponent<Recorder>());
  EXPECT_EQ(GameObject::Find("b"), nullptr) << "Find sees active objects only";
}

TEST_F(EngineCoreTest, InvokeRunsNamedOperationsAfterScaledDelays) {
  GameObject* go = GameObject::Create("inv");
  Recorder* r = go->AddComponent<Recorder>("i");
  // Lets Start run and then clears the list, so that whatever appears from here on comes from
  // Ping.
  Frame();
  g_events.clear();
  r->Invoke("Ping", 0.1f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  // A delay of 0.1 s is six frames: after five (0.083 s) nothing has run, and after eight (0.133
  // s) Ping has run once.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(g_events.empty());
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_FALSE(r->IsInvoking("Ping"));

  r->Invoke("Ping", 0.05f);
  r->CancelInvoke("Ping");
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(g_events.size(), 1u) << "a cancelled call never runs";

  // An unknown name does not throw; the failed call shows up in the log.
  r->Invoke("NoSuchOperation", 0);
  Frame();
  EXPECT_TRUE(Log::Contains("unknown operation NoSuchOperation"));
}

TEST_F(EngineCoreTest, TimeScaleZeroFreezesInvokeButNotRealTimeRoutines) {
  GameObject* go = GameObject::Create("frozen");
  Recorder* r = go->AddComponent<Recorder>("f");
  bool realDone = false;
  // The flag is passed as a parameter and not captured: the closure is a temporary that dies at
  // the end of this statement, while the routine keeps its parameters in its own frame and resumes
  // later.
  r->StartCoroutine([](bool& done) -> Routine {
    co_await WaitForSecondsRealtime{0.1};
    done = true;
  }(realDone));
  r->Invoke("Ping", 0.05f);
  Frame();
  g_events.clear();
  Time::SetTimeScale(0);
  // Twelve steps of 1/60 s make 0.2 s of unscaled time, enough for the 0.1 s real-time wait. The
  // loop itself takes far less, so that wait follows the steps given to Tick. Scaled time stands
  // still, and Ping with it.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_TRUE(realDone);
  EXPECT_TRUE(g_events.empty());
  Time::SetTimeScale(1);
  // Ping had one frame of its 0.05 s behind it before the freeze, and these five bring the total
  // to 0.1 s. The delay goes on from where it stopped.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(g_events.size(), 1u);
}

// Takes the log by reference, so the caller's vector has to outlive the routine.
Routine Child(std::vector<std::string>& log) {
  log.push_back("child-start");
  co_await NextFrame{};
  log.push_back("child-end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent-start");
  // Runs the child at once up to its first wait, and goes on here when the child has ended.
  co_await Child(log);
  log.push_back("parent-after-child@" + std::to_string(Time::frameCount()));
  co_await WaitForSeconds{0.1};
  log.push_back("parent-end");
}

TEST_F(EngineCoreTest, RoutinesRunUntilFirstWaitAndAwaitChildren) {
  GameObject* go = GameObject::Create("co");
  Recorder* r = go->AddComponent<Recorder>();
  std::vector<std::string> log;
  Frame();
  r->StartCoroutine(Parent(log));
  // Both entries are there before another frame runs: starting a routine executes it at once, down
  // through the awaited child, until something waits.
  EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
  Frame();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "child-end");
  // The frame before the start was number 1. In frame 2 the child ends and the parent resumes
  // straight away, without losing a frame in between.
  EXPECT_EQ(log[3], "parent-after-child@2");
  // The 0.1 s wait takes six frames: four leave it unfinished at 0.067 s, and eight reach 0.133 s.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(log.size(), 4u);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(log.back(), "parent-end");
  EXPECT_EQ(World::routineCount(), 0u);
}

// Lives as a local inside a routine, so its destructor reports the moment the routine's frame is
// torn down, even when the routine never reaches its end.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

// Has no end of its own; it stops when something outside destroys it. The ticks count one run at
// the start and one for each resume.
Routine Forever(bool& destroyed, int& ticks) {
  Guard g{&destroyed};
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST_F(EngineCoreTest, RoutinesEndWithTheirObjectAndOnStop) {
  GameObject* go = GameObject::Create("owner");
  Recorder* r = go->AddComponent<Recorder>();
  bool destroyed = false;
  int ticks = 0;
  r->StartCoroutine(Forever(destroyed, ticks));
  Frame();
  Frame();
  // One run inside StartCoroutine plus one in each of the two frames.
  EXPECT_EQ(ticks, 3);
  Destroy(go);
  Frame();
  EXPECT_TRUE(destroyed) << "the routine's frame is destroyed with its owner";

  GameObject* go2 = GameObject::Create("owner2");
  Recorder* r2 = go2->AddComponent<Recorder>();
  bool destroyed2 = false;
  int ticks2 = 0;
  RoutineId id = r2->StartCoroutine(Forever(destroyed2, ticks2));
  r2->StopCoroutine(id);
  Frame();
  EXPECT_TRUE(destroyed2);
  // Stopped before a frame could resume it, so just the run at the start counts.
  EXPECT_EQ(ticks2, 1);
}

TEST_F(EngineCoreTest, HidingAnObjectEndsItsRoutines) {
  GameObject* go = GameObject::Create("hide");
  Recorder* r = go->AddComponent<Recorder>();
  bool destroyed = false;
  int ticks = 0;
  r->StartCoroutine(Forever(destroyed, ticks));
  go->SetActive(false);
  // No frame runs in between: hiding the object destroys its routines within SetActive.
  EXPECT_TRUE(destroyed);
}

TEST_F(EngineCoreTest, SceneLoadHappensAtFrameEndAndKeepsPersistentObjects) {
  int builds = 0;
  SceneManager::SetBuildScene(0, "First", [&] {
    GameObject::Create("first-root");
    ++builds;
  });
  SceneManager::SetBuildScene(1, "Second", [&] {
    GameObject::Create("second-root")->AddComponent<Recorder>("second");
    ++builds;
  });
  // Loads at once, outside a frame, so the first scene's objects exist when the test goes on.
  // LoadScene below merely files a request.
  ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
  GameObject* keeper = GameObject::Create("keeper");
  DontDestroyOnLoad(keeper);
  GameObject* loader = GameObject::Create("loader");
  Recorder* r = loader->AddComponent<Recorder>();
  bool requested = false;
  r->onUpdate = [&](Recorder&) {
    if (requested) return;
    requested = true;
    SceneManager::LoadScene(1);
    EXPECT_NE(GameObject::Find("first-root"), nullptr) << "the load waits for the end of the frame";
  };
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(GameObject::Find("first-root"), nullptr);
  // The same pointer is found again, so the persistent object was kept and not rebuilt.
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  EXPECT_NE(GameObject::Find("second-root"), nullptr);
  EXPECT_EQ(builds, 2);
  // An index or a name without a registered scene is refused with false.
  EXPECT_FALSE(SceneManager::LoadScene(7));
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST_F(EngineCoreTest, SceneObjectsWakeAfterTheWholeSceneExists) {
  // Awake of the first object must already see the second one.
  struct Seeker : ComponentOf<Seeker> {
    bool found = false;
    void Awake() override { found = GameObject::Find("late") != nullptr; }
  };
  Seeker* seeker = nullptr;
  // The seeker is made before the object it looks for. If Awake ran inside AddComponent here, as
  // it does outside a scene build, the search would fail; it has to wait until this builder has
  // returned.
  SceneManager::SetBuildScene(0, "S", [&] {
    seeker = GameObject::Create("early")->AddComponent<Seeker>();
    GameObject::Create("late");
  });
  SceneManager::LoadSceneNow("S");
  ASSERT_NE(seeker, nullptr);
  EXPECT_TRUE(seeker->found);
}

TEST_F(EngineCoreTest, TransformParentingKeepsWorldPoseAndChildOrder) {
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition({0, 5, 0});
  root->transform()->SetEulerAngles({0, 90, 0});
  GameObject* a = GameObject::Create("a");
  a->transform()->SetPosition({1, 0, 0});
  // Passing true keeps the world pose, so the local position is worked out anew against the moved
  // and turned root; the small tolerance allows for rounding there.
  a->transform()->SetParent(root->transform(), true);
  EXPECT_NEAR(glm::distance(a->transform()->position(), glm::vec3(1, 0, 0)), 0, 1e-4);
  // A piece under a turning parent turns with it: +90° about y sends +x to -z.
  GameObject* b = GameObject::Create("b", root->transform());
  // The root's turn sends (2, 0, 0) to (0, 0, -2), and its position adds 5 to y, which gives (0,
  // 5, -2).
  b->transform()->SetLocalPosition({2, 0, 0});
  EXPECT_NEAR(glm::distance(b->transform()->position(), glm::vec3(0, 5, -2)), 0, 1e-4);
  EXPECT_EQ(root->transform()->GetChild(0), a->transform());
  EXPECT_EQ(root->transform()->GetChild(1), b->transform());
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), b->transform());
  // An index past the last child gives null.
  EXPECT_EQ(root->transform()->GetChild(5), nullptr);
  EXPECT_NEAR(root->transform()->eulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(glm::distance(root->transform()->forward(), glm::vec3(1, 0, 0)), 0, 1e-4);
}

TEST_F(EngineCoreTest, SendMessageReachesOperationsAndLogsUnknownOnce) {
  GameObject* go = GameObject::Create("msg");
  go->AddComponent<Recorder>("m");
  g_events.clear();
  EXPECT_TRUE(go->SendMessage("Ping"));
  EXPECT_EQ(g_events.size(), 1u);
  // Emptied so that the count below sees just the lines from the two failed sends.
  Log::Clear();
  EXPECT_FALSE(go->SendMessage("Nope"));
  EXPECT_FALSE(go->SendMessage("Nope"));
  int lines = 0;
  for (const auto& l : Log::Recent())
    if (l.find("Nope") != std::string::npos) ++lines;
  // Both sends return false, but the second adds no line, so a message repeated each frame cannot
  // flood the log.
  EXPECT_EQ(lines, 1);
}
}  // namespace
