#include "progression/TiliUpdate.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"
#include "support/ScratchDir.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
const DateTime kStart = DateTime::FromFields(2026, 4, 2, 10, 0, 0);

// The refill timer with the packaged tuning (5 points at most, one every 300 s),
// the UI's refill-time label and a clock the test sets.
class TiliUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
    ClassState::ResetAll();
    Debug::ClearLog();
    ASSERT_EQ(Config::Variable(Config::SpiritMax), 5);
    ASSERT_EQ(Config::Variable(Config::RespiritTime), 300);
    ui = GameObject::CreateWith<RectTransform>("UI")->AddComponent<UI>();
    ui->spiritRemainTime = GameObject::CreateWith<RectTransform>("spiritRemainTime")->AddComponent<Text>();
    Clock::Set(kStart);
  }
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
    Clock::Release();
    ClassState::ResetAll();
  }

  // A stored spirit and refill moment, then the timer as a scene load creates it.
  TiliUpdate* Timer(int spirit, const std::string& lastAdd) {
    PlayerPrefs::SetInt(PrefKeys::currentSpirit, spirit);
    PlayerPrefs::SetString(PrefKeys::LastSpiritAddTime, lastAdd);
    return GameObject::Create("TiliUpdate")->AddComponent<TiliUpdate>();
  }
  static std::string Stamp(const DateTime& t) { return UI::toString(t); }
  static std::string Stored() { return PlayerPrefs::GetString(PrefKeys::LastSpiritAddTime); }
  std::string Remain() const { return ui->spiritRemainTime->text(); }

  UI* ui = nullptr;
};

// Strictly more than one period grants a point and starts the next period at that moment.
TEST_F(TiliUpdateTest, APointIsAddedOnlyAfterMoreThanAFullPeriod) {
  struct Case {
    int seconds;
    int spirit;
    bool restamped;
  };
  for (const Case c : {Case{299, 3, false}, Case{300, 3, false}, Case{301, 4, true}}) {
    SCOPED_TRACE(c.seconds);
    Clock::Set(kStart);
    TiliUpdate* timer = Timer(3, Stamp(kStart));
    Clock::Advance(c.seconds);
    timer->Update();
    EXPECT_EQ(Base::currentSpirit, c.spirit);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSpirit), c.spirit);
    EXPECT_EQ(Stored(), Stamp(c.restamped ? kStart.AddSeconds(301) : kStart));
  }
}

// 1,000 s with the game closed: three whole periods count and the 100 s over them are lost.
TEST_F(TiliUpdateTest, TimeAwayCountsInWholePeriodsAndTheRestIsLost) {
  Clock::Set(kStart.AddSeconds(1000));
  TiliUpdate* timer = Timer(1, Stamp(kStart));
  timer->Update();
  EXPECT_EQ(Base::currentSpirit, 4);
  EXPECT_EQ(Stored(), Stamp(kStart.AddSeconds(1000)));
  Clock::Advance(300);
  timer->Update();
  EXPECT_EQ(Base::currentSpirit, 4) << "the next point takes a full period from the refill";
  Clock::Advance(1);
  timer->Update();
  EXPECT_EQ(Base::currentSpirit, 5);
}

TEST_F(TiliUpdateTest, TheRefillStopsAtTheMaximumWhichClearsTheTimer) {
  Clock::Set(kStart.AddSeconds(2000));
  TiliUpdate* timer = Timer(4, Stamp(kStart));
  timer->Update();
  EXPECT_EQ(Base::currentSpirit, 5) << "six periods, capped at 5";
  EXPECT_EQ(Remain(), "MAX");
  timer->Update();
  EXPECT_EQ(Stored(), "null");
  EXPECT_EQ(Remain(), "MAX");
}

TEST_F(TiliUpdateTest, CappedAdditionsStopAtTheMaximumButKeepAStockAboveIt) {
  struct Case {
    int before, count;
    bool capped;
    int after;
  };
  for (const Case c :
       {Case{7, 1, true, 7}, Case{4, 6, true, 5}, Case{5, 3, false, 8}, Case{2, 2, true, 4}, Case{3, -5, false, 3}}) {
    SCOPED_TRACE(std::to_string(c.before) + (c.count < 0 ? "" : "+") + std::to_string(c.count));
    Base::currentSpirit = c.before;
    PlayerPrefs::SetInt(PrefKeys::currentSpirit, c.before);
    Base::AddUserSprite(c.count, c.capped);
    EXPECT_EQ(Base::currentSpirit, c.after);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSpirit), c.after);
  }
}

TEST_F(TiliUpdateTest, TheCountdownReadsMinutesAndSecondsAndZeroOnceDue) {
  struct Case {
    long long remaining;
    const char* text;
  };
  for (const Case c : {Case{300, "05:00"}, Case{125, "02:05"}, Case{59, "00:59"}, Case{0, "00:00"}, Case{-1, "00:00"},
                       Case{-59, "00:00"}, Case{-61, "00:00"}, Case{-125, "00:00"}, Case{6000, "100:00"}}) {
    SCOPED_TRACE(c.remaining);
    EXPECT_EQ(TiliUpdate::Countdown(c.remaining), c.text);
  }
  TiliUpdate* timer = Timer(2, Stamp(kStart));
  Clock::Advance(175.9);
  timer->Update();
  EXPECT_EQ(Remain(), "02:05") << "whole seconds count";
}

// A player with no spirit whose attempt ended gets the round restarted by the first point.
TEST_F(TiliUpdateTest, TheFirstPointForAnEmptyPlayerOutOfPlayRestartsTheRound) {
  struct Case {
    int spirit;
    bool ballActive;
    bool restart;
  };
  mc* ball = GameObject::Create("ball")->AddComponent<mc>();
  // The restart comes last: it asks for the scene to load again.
  for (const Case c : {Case{0, true, false}, Case{1, false, false}, Case{0, false, true}}) {
    SCOPED_TRACE(std::to_string(c.spirit) + (c.ballActive ? " in play" : " out of play"));
    Debug::ClearLog();
    Clock::Set(kStart);
    ball->isActive = c.ballActive;
    TiliUpdate* timer = Timer(c.spirit, Stamp(kStart));
    Clock::Advance(301);
    timer->Update();
    EXPECT_EQ(DebugLog::Has("OOOOOOOOOOOT"), c.restart);
    if (c.restart) {
      EXPECT_EQ(Base::currentSpirit, Config::Variable(Config::EnterUseSpirit)) << "the restart sets the entry value";
    } else {
      EXPECT_EQ(Base::currentSpirit, c.spirit + 1);
    }
  }
}

// The stored moment is outside input: what cannot be read, or lies after now, starts the count at now.
TEST_F(TiliUpdateTest, AnUnreadableOrFutureMomentRestartsTheCountAtNowAndSaysSoOnce) {
  struct Case {
    std::string stored;
    const char* said;
  };
  for (const Case& c : {Case{"2026-04-02 10:00:00", "is not a moment"}, Case{"soon", "is not a moment"},
                        Case{Stamp(kStart.AddSeconds(600)), "the clock moved back"}}) {
    SCOPED_TRACE(c.stored);
    Debug::ClearLog();
    Clock::Set(kStart);
    TiliUpdate* timer = Timer(2, c.stored);
    EXPECT_EQ(Stored(), Stamp(kStart));
    EXPECT_EQ(DebugLog::LinesWith(c.said), 1);
    PlayerPrefs::SetString(PrefKeys::LastSpiritAddTime, c.stored);
    timer->Update();
    EXPECT_EQ(DebugLog::LinesWith(c.said), 1) << "said once";
    EXPECT_EQ(Stored(), Stamp(kStart));
    Clock::Advance(301);
    timer->Update();
    EXPECT_EQ(Base::currentSpirit, 3) << "the refill does not stall";
  }
}

// At full spirit the timer reads its key every frame; it may not write it
// again. SQLite turns a write of the stored value into a commit without pages,
// which no reader can see, so the test holds the file's write lock from a
// second connection: every write the game tries then fails and is logged.
TEST(TiliUpdateFileTest, FullSpiritWritesNothingFrameAfterFrame) {
  ScratchDir dir("tili");
  const std::string file = (dir.path() / "settings.db").string();
  ASSERT_TRUE(PlayerPrefs::Open(file));
  Resources::SetSearchPaths({TORVEL_DATA_DIR});
  ClassState::ResetAll();
  Log::Clear();
  Clock::Set(kStart);
  PlayerPrefs::SetInt(PrefKeys::currentSpirit, 5);
  auto* timer = GameObject::Create("TiliUpdate")->AddComponent<TiliUpdate>();
  timer->Update();
  ASSERT_EQ(PlayerPrefs::GetString(PrefKeys::LastSpiritAddTime), "null");

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  for (int frame = 0; frame < 3; ++frame) {
    Clock::Advance(1.0 / 60);
    timer->Update();
  }
  EXPECT_FALSE(Log::Contains("could not save")) << "a frame at full spirit wrote to the store";
  PlayerPrefs::SetInt(PrefKeys::currentCoin, 1);
  EXPECT_TRUE(Log::Contains("could not save 'currentCoin'")) << "a write under the lock is seen";
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  Engine::Shutdown();
  PlayerPrefs::Close();
  Clock::Release();
  ClassState::ResetAll();
}
}  // namespace
