/*
 * Builds small scenes in memory, runs the scene check over them and compares the findings, as full
 * text lines and in order, with what each case expects. The fixture supplies a scene that passes;
 * a case then breaks one thing in it, so a reported line can be traced to that change. Declared
 * references, button bindings and animation events are checked by calling the check directly. The
 * last test goes through a scene load instead and reads the results from the log. Objects and the
 * log are global state, so they are cleared between cases and tests.
 */
#include "platform/core/SceneCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace {
// A component with a required reference and a required list, plus whatever contracts a case adds.
class Wired : public ComponentOf<Wired> {
 public:
  // Registered in the constructor, so the operation exists as soon as the component is added,
  // without waiting for Awake.
  Wired() { RegisterOperation("Ping", &Wired::Ping); }
  Ref<GameObject> target;
  Ref<Wired> peer;
  std::vector<Ref<GameObject>> list;
  // Receives the component as an argument, so a case's lambda can name its fields without
  // capturing anything. Left empty, only the three declarations below apply.
  std::function<void(Wired&, References&)> contracts;

  void DeclareReferences(References& refs) override {
    refs.Field("target", target, References::kRequired);
    refs.Field("peer", peer, References::kOptional);
    refs.Field("list", list, References::kRequired);
    if (contracts) contracts(*this, refs);
  }
  void Ping() {}
};

// Registers its operation only when it wakes.
class LateOperations : public ComponentOf<LateOperations> {
 public:
  void Awake() override { RegisterOperation("Later", &LateOperations::Later); }
  void Later() {}
};

class SceneCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    Log::Clear();
  }

  // "W" with every required reference set: its target "T" has children "a" and "b", "a" has "c".
  static Wired* Complete() {
    GameObject* target = GameObject::Create("T");
    GameObject::Create("c", GameObject::Create("a", target->transform())->transform());
    GameObject::Create("b", target->transform());
    Wired* w = GameObject::Create("W")->AddComponent<Wired>();
    w->target = target;
    w->list = {nullptr, target};
    return w;
  }

  // The name passed to Run comes back in each line as "scene 'Test'". Order is kept, so a case
  // with several findings must list them in the order the check reports them.
  static std::vector<std::string> Findings() {
    std::vector<std::string> out;
    for (const SceneCheck::Finding& f : SceneCheck::Run("Test")) out.push_back(f.Describe());
    return out;
  }
};

TEST_F(SceneCheckTest, ReportsEachDeclaredPromiseTheSceneBreaks) {
  struct Case {
    const char* name;
    std::function<void(Wired&)> change;
    std::vector<std::string> expected;  // each finding's full line
  };
  const std::string w = "scene 'Test', object 'W', ";
  // Each change is applied to the complete scene, so an empty expected list means the check must
  // stay silent.
  const Case cases[] = {
      {"everything set", [](Wired&) {}, {}},
      {"required reference empty", [](Wired& x) { x.target = nullptr; }, {w + "Wired.target: is required and not set"}},
      {"required reference to a destroyed object",
       [](Wired& x) {
         // The list normally holds "T" as its only live entry. Pointing it at "W" first keeps it
         // valid when "T" is destroyed, so just the target is reported.
         x.list = {x.gameObject()};
         Destroy(x.target.get());
         World::FlushDestroyed();
       },
       {w + "Wired.target: is required and not set"}},
      {"required list with empty entries only",
       [](Wired& x) {
         // The list has two entries, yet it counts as unset: live entries matter, not its size.
         x.list = {nullptr, nullptr};
       },
       {w + "Wired.list: is a required list without a live entry"}},
      {"child index in range",
       [](Wired& x) { x.contracts = [](Wired& self, References& r) { r.ChildAt("target", self.target, 1); }; },
       {}},
      {"child index out of range",
       [](Wired& x) { x.contracts = [](Wired& self, References& r) { r.ChildAt("target", self.target, 2); }; },
       {w + "Wired.target: 'T' has 2 children; the code reaches child 2"}},
      {"child index on an empty reference: only the empty reference is reported",
       [](Wired& x) {
         // Index 0 would fail on a missing object as well, but the check must not add a second
         // line for the same cause.
         x.target = nullptr;
         x.contracts = [](Wired& self, References& r) { r.ChildAt("target", self.target, 0); };
       },
       {w + "Wired.target: is required and not set"}},
      {"child path present",
       [](Wired& x) { x.contracts = [](Wired& self, References& r) { r.Child("target", self.target, "a/c"); }; },
       {}},
      {"child path missing its last step",
       [](Wired& x) { x.contracts = [](Wired& self, References& r) { r.Child("target", self.target, "b/c"); }; },
       {w + "Wired.target: 'T' has no child 'b/c'"}},
      {"object found by another name",
       [](Wired& x) { x.contracts = [](Wired& self, References& r) { r.Named("target", self.target, "Panel"); }; },
       {w + "Wired.target: is named 'T', but the code finds it by the name 'Panel'"}},
      {"scene object only hidden",
       [](Wired& x) {
         // The object exists but is inactive, and the lookup by name counts active objects only.
         // The tag case below expects the opposite for a hidden object.
         GameObject::Create("Main Camera")->SetActive(false);
         x.contracts = [](Wired&, References& r) { r.SceneObject("Main Camera"); };
       },
       {w + "Wired.GameObject::Find('Main Camera'): no active object has that name in the loaded scenes"}},
      {"tag on a hidden object counts",
       [](Wired& x) {
         GameObject* goal = GameObject::Create("goal");
         goal->SetTag("goal");
         goal->SetActive(false);
         x.contracts = [](Wired&, References& r) { r.Tagged("goal"); };
       },
       {}},
      {"tag nobody carries",
       [](Wired& x) { x.contracts = [](Wired&, References& r) { r.Tagged("goal"); }; },
       {w + "Wired.GameObject::FindWithTag('goal'): no object of the loaded scenes has that tag"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wired* wired = Complete();
    c.change(*wired);
    EXPECT_EQ(Findings(), c.expected);
    // Empties the world before the next case. Otherwise the tagged "goal" of one case would still
    // be there in the next, which expects that nobody carries the tag.
    Engine::Shutdown();
  }
}

// A button binding runs an operation by name on its target; the target must have it.
TEST_F(SceneCheckTest, ReportsButtonBindingsWhoseTargetLacksTheOperation) {
  struct Case {
    const char* name;
    const char* operation;
    bool destroyTarget;
    std::vector<std::string> expected;
  };
  const std::string b = "scene 'Test', object 'Panel/Retry', Button.onClick -> ";
  const Case cases[] = {
      {"bound", "Ping", false, {}},
      {"unknown operation", "Pong", false, {b + "Pong: Wired on 'W' has no operation 'Pong'"}},
      {"destroyed target", "Ping", true, {b + "Ping: is bound to a destroyed component"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wired* target = Complete();
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);  // hidden screens are checked too
    auto* button = GameObject::Create("Retry", panel->transform())->AddComponent<Button>();
    // The binding is made while the target is alive. It keeps the operation's name, which is how
    // the destroyed target case can still report "Ping".
    button->onClick().AddOperation(target, c.operation);
    if (c.destroyTarget) {
      // Destroys just the component; its object "W" stays. The expected line therefore names
      // neither the type nor the object of the target.
      Destroy(target);
      World::FlushDestroyed();
    }
    EXPECT_EQ(Findings(), c.expected);
    Engine::Shutdown();
  }
}

// Animation events reach the object's components through SendMessage; one of them must have the operation.
TEST_F(SceneCheckTest, ReportsAnimationEventsNoComponentOfTheObjectAnswers) {
  Wired* wired = Complete();
  GameObject* go = wired->gameObject();
  auto* animator = go->AddComponent<Animator>();
  animator->AddState("stand", 1.0f, true);
  // "Ping" is answered by the Wired component on the same object, so it must not show up; "Land"
  // has no taker. The clip below repeats the pair with "Vanish" for the Animation component.
  animator->AddEvent("stand", 0.5f, "Ping");
  animator->AddEvent("stand", 0.9f, "Land");
  auto clip = std::make_shared<AnimationClip>("pop", 1.0f);
  clip->AddEvent(0.2f, "Ping");
  clip->AddEvent(1.0f, "Vanish");
  go->AddComponent<Animation>()->AddClip(clip);
  const std::string at = "scene 'Test', object 'W', ";
  EXPECT_EQ(Findings(), (std::vector<std::string>{
                            at + "Animator.stand event Land: no component of 'W' has the operation 'Land'",
                            at + "Animation.pop event Vanish: no component of 'W' has the operation 'Vanish'"}));
}

// A load checks once the scene's objects are awake, logs each finding once however often the
// scene loads, and the scene plays on.
TEST_F(SceneCheckTest, ALoadLogsEachFindingOnceAfterTheWakeAndTheSceneGoesOn) {
  // The builder runs once per load. "W" gets neither its target nor its list, so each load breaks
  // two promises, while the button's binding is sound once "Menu" has woken.
  SceneManager::AddNamedScene("Broken", [] {
    GameObject* menu = GameObject::Create("Menu");
    auto* late = menu->AddComponent<LateOperations>();
    auto* button = GameObject::Create("Start", menu->transform())->AddComponent<Button>();
    button->onClick().AddOperation(late, "Later");
    GameObject::Create("W")->AddComponent<Wired>();
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("Broken"));
  ASSERT_TRUE(SceneManager::LoadSceneNow("Broken"));
  // A frame after the loads shows that findings do not stop the scene: "W" must still be found.
  Engine::Tick(1.0f / 60);
  ASSERT_NE(GameObject::Find("W"), nullptr);
  int targetLines = 0, otherLines = 0;
  for (const std::string& line : Log::Recent()) {
    if (line.find("scene check") == std::string::npos) continue;
    // rfind with position 0 matches only at the start of the line, so this tests for the error
    // prefix.
    EXPECT_EQ(line.rfind("[error] ", 0), 0u) << line;
    // The missing list is expected too and goes uncounted. Whatever else the check logs lands in
    // otherLines, such as a complaint about "Later" if the check ran before Awake.
    if (line.find("Wired.target") != std::string::npos)
      ++targetLines;
    else if (line.find("Wired.list") == std::string::npos)
      ++otherLines;
  }
  EXPECT_EQ(targetLines, 1) << "logged once over two loads";
  EXPECT_EQ(otherLines, 0) << "an operation registered in Awake is present when the check runs";
}
}  // namespace
