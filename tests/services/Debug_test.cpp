#include "services/Debug.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// The label of the on-screen log panel, as a scene would make it.
Text* LogUiLabel() { return GameObject::CreateWith<RectTransform>("LogUI")->AddComponent<Text>(); }

class DebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::ClearLog();
    Log::Clear();
  }
  void TearDown() override { Engine::Shutdown(); }
};

TEST_F(DebugTest, LogUiShowsTheLastElevenLinesAfterTwelveLogs) {
  Text* label = LogUiLabel();
  for (int i = 1; i <= 12; ++i) Debug::Log("line " + std::to_string(i));

  std::string expected;
  for (int i = 2; i <= 12; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(label->text(), expected);
  EXPECT_EQ(Debug::logList().size(), 11u);
  EXPECT_EQ(Debug::logList().front(), "line 2");
  EXPECT_TRUE(Log::Contains("line 1"));
  EXPECT_TRUE(Log::Contains("line 12"));
}

TEST_F(DebugTest, WarningAndErrorAreShownWithPrefixButNotWrittenToTheEngineLog) {
  Text* label = LogUiLabel();
  Debug::LogWarning("table row missing");
  Debug::LogError("store unreadable");

  EXPECT_EQ(label->text(), "[Warning] table row missing\n[Error] store unreadable\n");
  EXPECT_FALSE(Log::Contains("table row missing"));
  EXPECT_FALSE(Log::Contains("store unreadable"));
}

TEST_F(DebugTest, LinesAreKeptWithoutALogUiObject) {
  Debug::Log("first");
  Debug::LogWarning("second");
  ASSERT_EQ(Debug::logList().size(), 2u);
  EXPECT_EQ(Debug::logList()[0], "first");
  EXPECT_EQ(Debug::logList()[1], "[Warning] second");
}

TEST_F(DebugTest, LogUiWithoutATextComponentOrHiddenIsLeftAlone) {
  GameObject::Create("LogUI");
  Text* hidden = LogUiLabel();
  hidden->SetText("as before");
  hidden->gameObject()->SetActive(false);

  Debug::Log("not mirrored");
  EXPECT_EQ(hidden->text(), "as before");
  EXPECT_EQ(Debug::logList().back(), "not mirrored");
}

TEST_F(DebugTest, ALogUiThatAppearsLaterReceivesTheEarlierLinesToo) {
  Debug::Log("before");
  Text* label = LogUiLabel();
  Debug::Log("after");
  EXPECT_EQ(label->text(), "before\nafter\n");
}
}  // namespace
