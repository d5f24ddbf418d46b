/*
 * Checks the UiShow helpers, which show, hide and label objects through Ref handles. One test uses
 * live objects and the other handles with nothing behind them, which the helpers must ignore.
 */
#include "ui/UiShow.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
class UiShowTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
};

TEST_F(UiShowTest, ShowsHidesAndLabelsLiveObjects) {
  Text* text = GameObject::CreateWith<RectTransform>("label")->AddComponent<Text>();
  const Ref<GameObject> object = text->gameObject();
  UiShow::Show(object, false);
  EXPECT_FALSE(UiShow::Shown(object));
  UiShow::ShowOf(Ref<Text>(text), true);
  EXPECT_TRUE(UiShow::Shown(object));
  UiShow::SetLabel(text, "12");
  EXPECT_EQ(text->text(), "12");
}

TEST_F(UiShowTest, AnObjectThatIsGoneOrWasNeverThereIsLeftAlone) {
  Text* text = GameObject::CreateWith<RectTransform>("label")->AddComponent<Text>();
  const Ref<GameObject> object = text->gameObject();
  const Ref<Text> label = text;
  Destroy(text->gameObject());
  // The tick lets the destruction take effect, so the handles kept from before it turn empty.
  Engine::Tick(1.0f / 60);
  ASSERT_FALSE(object);
  // A handle whose object was destroyed and one that never had an object must act alike: showing
  // does nothing and Shown is false.
  for (const Ref<GameObject>& gone : {object, Ref<GameObject>()}) {
    UiShow::Show(gone, true);
    EXPECT_FALSE(UiShow::Shown(gone));
  }
  UiShow::ShowOf(label, true);
  UiShow::SetLabel(label, "not shown");
  UiShow::SetLabel(Ref<Text>(), "not shown");
}
}  // namespace
