/*
 * Checks that Instantiate redirects references when it copies a tree: a declared reference to
 * something inside the template ends at its counterpart in the copy, while one to an outside
 * object, or an undeclared field, keeps its target. Holder lists its fields in DeclareReferences,
 * and its Ping operation counts calls, so a copied Button shows which component it really reaches.
 * The fixture shuts the engine down after each test.
 */
#include "platform/core/References.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace {
// Holds each kind of declared reference: a copy of a template remaps only from the declaration.
class Holder : public ComponentOf<Holder> {
 public:
  // Bindings name the operation by this string, so it must match the "Ping" given to AddOperation
  // below.
  Holder() { RegisterOperation("Ping", &Holder::Ping); }
  Ref<GameObject> object;
  Ref<Holder> component;
  std::vector<Ref<GameObject>> list;
  // Not declared: a copy keeps it pointing into the template.
  Ref<GameObject> undeclared;
  int pings = 0;

  void DeclareReferences(References& refs) override {
    refs.Field("object", object, References::kRequired);
    refs.Field("component", component, References::kOptional);
    // The vector is declared once as a whole, yet its entries are redirected one by one, so
    // inside, outside and null targets can mix.
    refs.Field("list", list, References::kOptional);
  }
  void Ping() { ++pings; }
};

class ReferencesTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
};

// A template: root and its child "inner" each hold a Holder; "outside" is another tree.
TEST_F(ReferencesTest, ACopyPointsDeclaredRefsIntoItsOwnTreeAndKeepsTheRest) {
  GameObject* tmpl = GameObject::Create("tmpl");
  GameObject* inner = GameObject::Create("inner", tmpl->transform());
  GameObject* outside = GameObject::Create("outside");
  auto* outsideHolder = outside->AddComponent<Holder>();
  auto* root = tmpl->AddComponent<Holder>();
  auto* innerHolder = inner->AddComponent<Holder>();
  root->object = inner;
  root->component = innerHolder;
  // One entry per case: a child, an outsider, null and the root itself. In the copy they should
  // read copiedInner, outside, null and copy, in this order.
  root->list = {inner, outside, nullptr, tmpl};
  root->undeclared = inner;
  innerHolder->object = outside;
  innerHolder->component = outsideHolder;

  GameObject* copy = Instantiate(tmpl);
  GameObject* copiedInner = copy->transform()->Find("inner")->gameObject();
  const Holder& c = *copy->GetComponent<Holder>();
  const Holder& ci = *copiedInner->GetComponent<Holder>();
  struct Case {
    const char* field;
    // Held as the common base, so objects and components fit one table and compare by address.
    const Object* got;
    const Object* want;
  };
  const Case cases[] = {
      {"object into the tree", c.object.get(), copiedInner},
      {"component into the tree", c.component.get(), &ci},
      {"list entry into the tree", c.list[0].get(), copiedInner},
      {"list entry outside", c.list[1].get(), outside},
      {"empty list entry", c.list[2].get(), nullptr},
      {"list entry at the copied root", c.list[3].get(), copy},
      {"undeclared field", c.undeclared.get(), inner},
      {"object outside", ci.object.get(), outside},
      {"component outside", ci.component.get(), outsideHolder},
  };
  for (const Case& k : cases) EXPECT_EQ(k.got, k.want) << k.field;
  EXPECT_EQ(root->object.get(), inner) << "the template keeps its own refs";
}

// A button's operation bindings are declared references too: a copied button presses the copy's component.
TEST_F(ReferencesTest, ACopiedButtonCallsTheCopyOfATargetInsideItsTree) {
  GameObject* tmpl = GameObject::Create("tmpl");
  auto* inside = tmpl->AddComponent<Holder>();
  auto* outside = GameObject::Create("outside")->AddComponent<Holder>();
  auto* button = GameObject::Create("button", tmpl->transform())->AddComponent<Button>();
  // With one target inside the tree and one outside, a single Press must leave the copy at 1, the
  // template at 0 and the outsider at 1.
  button->onClick().AddOperation(inside, "Ping");
  button->onClick().AddOperation(outside, "Ping");

  GameObject* copy = Instantiate(tmpl);
  copy->GetComponentInChildren<Button>()->Press();
  EXPECT_EQ(copy->GetComponent<Holder>()->pings, 1);
  EXPECT_EQ(inside->pings, 0) << "the template's component is not pressed";
  EXPECT_EQ(outside->pings, 1);
}
}  // namespace
