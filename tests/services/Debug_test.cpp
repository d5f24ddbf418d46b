/*
 * Checks the game's log, which keeps the last eleven lines and mirrors them to a Text on an object
 * named "LogUI". Plain lines also go to the engine log, while warnings and errors get a prefix and
 * stay in the game's list. The once forms share their keys with the engine log, so clearing that
 * log lets a key speak again.
 */
#include "services/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/DebugLog.h"

namespace {
// The label of the on-screen log panel, as a scene would make it.
Text* LogUiLabel() { return GameObject::CreateWith<RectTransform>("LogUI")->AddComponent<Text>(); }

class DebugTest : public ::testing::Test {
 protected:
  // Both logs are static and outlive a test. Log::Clear also forgets the once keys; without it a
  // key used by an earlier test would silence its line here.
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
  // Two objects carry the name: one has no Text and the other is inactive. Logging must get past
  // both without a crash and still keep the line.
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
  // The label is written from the whole kept list with each log, not appended to, so this one call
  // also brings in "before".
  Debug::Log("after");
  EXPECT_EQ(label->text(), "before\nafter\n");
}

TEST_F(DebugTest, OnceFormsKeepTheirLevelAndSayOnlyTheFirstUseOfAKey) {
  struct Case {
    void (*log)(std::string_view, std::string_view);
    const char* text;
    const char* kept;
    bool inEngineLog;
  };
  const std::vector<Case> cases = {{Debug::LogOnce, "plain once", "plain once", true},
                                   {Debug::LogWarningOnce, "warned once", "[Warning] warned once", false},
                                   {Debug::LogErrorOnce, "failed once", "[Error] failed once", false}};
  for (const Case& c : cases) {
    // The text doubles as the key. The second call repeats both, and the third changes only the
    // text, so its silence shows that the key decides.
    c.log(c.text, c.text);
    c.log(c.text, c.text);
    c.log(c.text, "another text under the same key");
    EXPECT_EQ(DebugLog::LinesWith(c.text), 1) << c.text;
    EXPECT_EQ(Debug::logList().back(), c.kept);
    EXPECT_EQ(Log::Contains(c.text), c.inEngineLog) << c.text;
  }
  EXPECT_FALSE(DebugLog::Has("another text"));
}

TEST_F(DebugTest, OnceKeysAreTheEngineLogsOnceKeys) {
  Log::WarningOnce("shared key", "said by the engine");
  Debug::LogWarningOnce("shared key", "said by the game");
  EXPECT_FALSE(DebugLog::Has("said by the game"));

  Log::Clear();
  Debug::LogWarningOnce("shared key", "said by the game");
  EXPECT_TRUE(DebugLog::Has("said by the game"));
}

TEST_F(DebugTest, EachOwnerAndEachScopeHasItsOwnOnceKey) {
  const std::uint64_t first = Debug::NewOnceScope();
  const std::uint64_t second = Debug::NewOnceScope();
  EXPECT_NE(first, second);
  // Each scope comes up twice. The first two calls log and the last two find their keys used,
  // which leaves 2 lines.
  for (std::uint64_t owner : {first, second, first, second})
    Debug::LogOnce(Debug::OnceKey("per owner", owner), "owner");
  EXPECT_EQ(DebugLog::LinesWith("owner"), 2);
}
}  // namespace
