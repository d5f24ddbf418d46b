/*
 * Tests the debug overlay, a single object that holds a frame-rate label and a panel mirroring the
 * debug log. Each test gets the overlay through GetInstance, which builds it from the registered
 * template, and then inspects its children. The later tests log lines before and after the overlay
 * exists and load a second scene, to show that the overlay stays and its text is complete.
 */
#include "services/UIDebug.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"
#include "services/UIFPS.h"
#include "services/UILogger.h"

namespace {
class UIDebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::ClearLog();
    UIDebug::RegisterTemplate();
  }
  // Each test registers templates, and one adds scenes and one logs through the overlay, so all of
  // that is cleared for the next test.
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    Resources::ClearBuiltTemplates();
  }
};

TEST_F(UIDebugTest, TheOverlayMakesItsFpsChildAndFindsItsLogPanel) {
  UIDebug* overlay = UIDebug::GetInstance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(UIDebug::GetInstance(), overlay);
  ASSERT_NE(overlay->GetComponent<Canvas>(), nullptr);
  EXPECT_NE(overlay->GetComponent<Canvas>()->rectTransform(), nullptr) << "the overlay's root is a rectangle";

  Transform* fpsChild = overlay->transform()->Find("FPS");
  ASSERT_NE(fpsChild, nullptr);
  EXPECT_EQ(fpsChild->parent(), overlay->transform());
  EXPECT_EQ(overlay->_fps.get(), fpsChild->gameObject()->GetComponent<UIFPS>());
  // The cast relies on the FPS child having a RectTransform. Both anchors at (0, 1) pin it to the
  // top left corner, and the offset then moves it 150 right and 120 down.
  auto* rect = static_cast<RectTransform*>(fpsChild);
  EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 1));
  EXPECT_EQ(rect->anchorMax(), glm::vec2(0, 1));
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(150, -120));
  EXPECT_EQ(rect->size(), glm::vec2(200, 50));
  ASSERT_NE(fpsChild->gameObject()->GetComponent<Text>(), nullptr);

  ASSERT_NE(overlay->_logger.get(), nullptr);
  EXPECT_EQ(overlay->_logger->gameObject()->name(), "Log");
}

TEST_F(UIDebugTest, AnFpsChildOfTheTemplateIsUsedNotDoubled) {
  // Takes the place of the template from SetUp, as it has the same name. The FPS child is made
  // before the overlay component is added, so it is there to be found.
  Resources::RegisterTemplate(
      "UIDebug",
      [](GameObject& root) {
        GameObject::CreateWith<RectTransform>("FPS", root.transform())->AddComponent<UIFPS>();
        root.AddComponent<UIDebug>();
      },
      [](std::string name) { return GameObject::CreateWith<RectTransform>(std::move(name)); });
  UIDebug* overlay = UIDebug::GetInstance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->transform()->childCount(), 1);
  EXPECT_EQ(overlay->_fps.get(), overlay->transform()->GetChild(0)->gameObject()->GetComponent<UIFPS>());
  EXPECT_EQ(overlay->_logger.get(), nullptr) << "no Log child, no logger";
}

// Scene "b" replaces "a" while the overlay is alive, and only then are lines logged, so the test
// also shows that the log still reaches the overlay after a load.
TEST_F(UIDebugTest, DebugLinesReachTheOverlayAcrossSceneLoads) {
  SceneManager::AddNamedScene("a", [] { GameObject::Create("A"); });
  SceneManager::AddNamedScene("b", [] { GameObject::Create("B"); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("a"));
  UIDebug* overlay = UIDebug::GetInstance();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(SceneManager::LoadSceneNow("b"));
  Engine::Tick(1.0f / 60);
  ASSERT_EQ(UIDebug::GetInstance(), overlay) << "the overlay survives the load";
  ASSERT_NE(overlay->transform()->Find("FPS"), nullptr);

  Debug::Log("hello");
  Debug::LogWarning("careful");
  GameObject* mirror = GameObject::Find("LogUI");
  ASSERT_NE(mirror, nullptr);
  // Find searches by name alone, so this confirms that the text object belongs to the overlay.
  EXPECT_TRUE(mirror->transform()->IsChildOf(overlay->transform()));
  EXPECT_EQ(mirror->GetComponent<Text>()->text(), "hello\n[Warning] careful\n");
}

TEST_F(UIDebugTest, EarlierLinesShowFromTheFirstFrameAndAnEmptyPanelIsNotDrawn) {
  UIDebug* overlay = UIDebug::GetInstance();
  ASSERT_NE(overlay, nullptr);
  Image* backdrop = overlay->transform()->Find("Log")->gameObject()->GetComponent<Image>();
  Engine::Tick(1.0f / 60);
  EXPECT_FALSE(backdrop->enabled()) << "nothing logged yet";
  // Ends the first overlay, and backdrop with it, so the second half looks its objects up again.
  Engine::Shutdown();

  UIDebug::RegisterTemplate();
  // Logged while no overlay exists, so the new one must take the line from the stored log.
  Debug::Log("before the overlay");
  overlay = UIDebug::GetInstance();
  ASSERT_NE(overlay, nullptr);
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(GameObject::Find("LogUI")->GetComponent<Text>()->text(), "before the overlay\n");
  EXPECT_TRUE(overlay->transform()->Find("Log")->gameObject()->GetComponent<Image>()->enabled());
}
}  // namespace
