/*
 * Exercises the reminder queue and its in-game fallback without a notification server.
 * SendNotification stores a reminder in PlayerPrefs, Pending reads the stored queue back, and
 * DeliverDue shows what has fallen due on the frozen clock and takes it out of the queue. With no
 * bus to reach, delivery ends in a toast, which the tests inspect. Because the queue lives in the
 * store, reopening the same file stands for a new start of the game.
 */
#include "platform/device/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Toast.h"
#include "support/ScratchDir.h"

namespace {
const DateTime kNow = DateTime::FromFields(2026, 3, 28, 12, 0, 0);

// A session bus address where nothing listens: libnotify finds no server and the toast takes over.
class DesktopNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before setenv below, which may invalidate the pointer from getenv. hadBus_ keeps an
    // unset variable apart from an empty one, so that TearDown can restore either.
    savedBus_ = bus ? bus : "";
    hadBus_ = bus != nullptr;
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir_.path() / "no-bus").string()).c_str(), 1);
    Clock::Set(kNow);
    Clock::SetUtcOffset(0);
    Log::Clear();
    PlayerPrefs::Open(dir_.path() / "settings.db");
  }
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
    Clock::Release();
    Clock::ReleaseUtcOffset();
    if (hadBus_)
      setenv("DBUS_SESSION_BUS_ADDRESS", savedBus_.c_str(), 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  // A new run of the game on the same save.
  void Restart() {
    // Objects and toasts go with the engine; the settings file and the frozen clock carry over, so
    // time does not jump back between runs.
    Engine::Shutdown();
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir_.path() / "settings.db");
  }

  ScratchDir dir_{"notifications"};
  std::string savedBus_;
  bool hadBus_ = false;
};
}  // namespace

TEST_F(DesktopNotificationsTest, ADueReminderIsShownOnceAcrossTwoStarts) {
  LocalNotifications& service = LocalNotifications::Instance();
  service.SendNotification(60, "Get Reward", "Come back", {1, 0.3f, 0.15f, 1});
  service.SendNotification(7200, "Later", "Not yet", {1, 1, 1, 1});
  PlayerPrefs::Save();
  EXPECT_EQ(DesktopNotifications::DeliverDue(), 0);
  // The first reminder is now exactly due, and the second still has 7200 - 60 = 7140 s to wait.
  Clock::Advance(60);
  Restart();
  EXPECT_EQ(DesktopNotifications::DeliverDue(), 1);
  EXPECT_EQ(DesktopNotifications::LastRoute(), "toast");
  ASSERT_TRUE(Toast::Current());
  EXPECT_EQ(Toast::Current()->text(), "Come back");
  Restart();
  // The first delivery must have removed the reminder from the stored queue, or this run would
  // show it again.
  EXPECT_EQ(DesktopNotifications::DeliverDue(), 0);
  ASSERT_EQ(DesktopNotifications::Pending().size(), 1u);
  EXPECT_EQ(DesktopNotifications::Pending()[0].title, "Later");
}

// While the game runs the poll shows a reminder that falls due, once.
TEST_F(DesktopNotificationsTest, TheRunningGameShowsAReminderWhenItFallsDue) {
  DesktopNotifications::Start();
  LocalNotifications::Instance().SendNotification(2, "Get Reward", "Now", {1, 1, 1, 1});
  // 70 frames are about 1.17 s of game time, enough for the poll to come round, but ticks do not
  // move the frozen clock, so nothing is due yet.
  for (int i = 0; i < 70; ++i) Engine::Tick(1.0f / 60);
  EXPECT_FALSE(Toast::Current());
  Clock::Advance(2);
  for (int i = 0; i < 70; ++i) Engine::Tick(1.0f / 60);
  ASSERT_TRUE(Toast::Current());
  EXPECT_EQ(Toast::Current()->text(), "Now");
  EXPECT_TRUE(DesktopNotifications::Pending().empty());
}

TEST_F(DesktopNotificationsTest, CancellingDropsEveryWaitingReminder) {
  LocalNotifications& service = LocalNotifications::Instance();
  for (int i = 0; i < 3; ++i) service.SendNotification(10, "t", "x", {1, 1, 1, 1});
  EXPECT_EQ(DesktopNotifications::Pending().size(), 3u);
  service.CancelAll();
  EXPECT_TRUE(DesktopNotifications::Pending().empty());
  Clock::Advance(20);
  EXPECT_EQ(DesktopNotifications::DeliverDue(), 0);
}

TEST_F(DesktopNotificationsTest, AStoredQueueThatDoesNotParseIsEmptiedAndSaidOnce) {
  // The broken parts are in turn the colour, the due time and the missing tabs between fields.
  for (const char* stored : {"63933923712\tred\tGet Reward\tx", "soon\t1 1 1 1\tGet Reward\tx", "just text"}) {
    SCOPED_TRACE(stored);
    PlayerPrefs::SetString(DesktopNotifications::kStoreKey, stored);
    EXPECT_TRUE(DesktopNotifications::Pending().empty());
    // Reading is what empties the store, so one bad text cannot fail again on the next read.
    EXPECT_EQ(PlayerPrefs::GetString(DesktopNotifications::kStoreKey), "");
    EXPECT_EQ(DesktopNotifications::DeliverDue(), 0);
  }
  PlayerPrefs::SetString(DesktopNotifications::kStoreKey, "just text");
  DesktopNotifications::Pending();
  int said = 0;
  for (const std::string& line : Log::Recent())
    if (line.find("do not read back") != std::string::npos) ++said;
  // One line for each of the three texts in the loop; storing "just text" a second time adds no
  // fourth.
  EXPECT_EQ(said, 3);
}

// Tabs and line breaks in a text cannot break the stored lines apart.
TEST_F(DesktopNotificationsTest, SeparatorsInATextAreFlattened) {
  // Even with no delay the reminder waits in the queue until a delivery, so Pending can still show
  // its stored form.
  LocalNotifications::Instance().SendNotification(0, "a\tb", "line\none", {1, 1, 1, 1});
  ASSERT_EQ(DesktopNotifications::Pending().size(), 1u);
  EXPECT_EQ(DesktopNotifications::Pending()[0].title, "a b");
  EXPECT_EQ(DesktopNotifications::Pending()[0].text, "line one");
}
