/*
 * Checks that CallOperation("Test") logs the name of each descendant whose image has a red value
 * of exactly 0, a parent before its children, and leaves the root itself out.
 */
#include "ui/AlphaPicTestColorChange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/Debug.h"

namespace {
GameObject* Picture(const char* name, Transform* parent, float red) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  go->AddComponent<Image>()->SetColor({red, 1, 1, 1});
  return go;
}

TEST(AlphaPicTestColorChangeTest, LogsEveryChildWithoutRedDepthFirst) {
  Debug::ClearLog();
  GameObject* root = Picture("Root", nullptr, 0);
  GameObject* a = Picture("A", root->transform(), 0);
  Picture("A1", a->transform(), 0);
  // B has red 0.5 and is not logged, yet its child B1 is: the walk goes on below a picture that
  // does not match. Almost, at 0.001, shows that near zero does not count.
  GameObject* b = Picture("B", root->transform(), 0.5f);
  Picture("B1", b->transform(), 0);
  GameObject::CreateWith<RectTransform>("NoImage", root->transform());
  Picture("Almost", root->transform(), 0.001f);

  root->AddComponent<AlphaPicTestColorChange>()->CallOperation("Test");
  EXPECT_EQ(std::vector<std::string>(Debug::logList().begin(), Debug::logList().end()),
            (std::vector<std::string>{"AlphaPicTest:A", "AlphaPicTest:A1", "AlphaPicTest:B1"}));
  Engine::Shutdown();
}
}  // namespace
