#include "services/Debug.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/TextSink.h"

namespace {
// Stands in for the label of the on-screen log panel.
class LabelSink : public ComponentOf<LabelSink>, public TextSink {
 public:
  void SetText(const std::string& t) override {
    text = t;
    ++writes;
  }
  std::string text;
  int writes = 0;
};

class DebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::ClearLog();
    Log::Clear();
  }
  void TearDown() override { Engine::Shutdown(); }
};

TEST_F(DebugTest, LogUiShowsTheLastElevenLinesAfterTwelveLogs) {
  auto* sink = GameObject::Create("LogUI")->AddComponent<LabelSink>();
  for (int i = 1; i <= 12; ++i) Debug::Log("line " + std::to_string(i));

  std::string expected;
  for (int i = 2; i <= 12; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(sink->text, expected);
  EXPECT_EQ(Debug::logList().size(), 11u);
  EXPECT_EQ(Debug::logList().front(), "line 2");
  EXPECT_TRUE(Log::Contains("line 1"));
  EXPECT_TRUE(Log::Contains("line 12"));
}

TEST_F(DebugTest, WarningAndErrorAreShownWithPrefixButNotWrittenToTheEngineLog) {
  auto* sink = GameObject::Create("LogUI")->AddComponent<LabelSink>();
  Debug::LogWarning("table row missing");
  Debug::LogError("store unreadable");

  EXPECT_EQ(sink->text, "[Warning] table row missing\n[Error] store unreadable\n");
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
  GameObject* hidden = GameObject::Create("LogUI");
  auto* sink = hidden->AddComponent<LabelSink>();
  hidden->SetActive(false);

  Debug::Log("not mirrored");
  EXPECT_EQ(sink->writes, 0);
  EXPECT_EQ(Debug::logList().back(), "not mirrored");
}

TEST_F(DebugTest, ALogUiThatAppearsLaterReceivesTheEarlierLinesToo) {
  Debug::Log("before");
  auto* sink = GameObject::Create("LogUI")->AddComponent<LabelSink>();
  Debug::Log("after");
  EXPECT_EQ(sink->text, "before\nafter\n");
}
}  // namespace
