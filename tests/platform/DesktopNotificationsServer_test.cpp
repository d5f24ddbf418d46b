/*
 * Sends a reminder through a real notification server and asks that server what it received. The
 * fixture starts a virtual display, a private session bus and dunst as child processes, waits
 * until dunst owns the notification name on the bus, then freezes the clock and opens a scratch
 * store. The test queues a reminder, moves the clock to its due time and delivers it. TearDown
 * closes the engine side first and then stops the children.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/device/DesktopNotifications.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Toast.h"
#include "support/ScratchDir.h"

namespace {
// Starts a program with its output thrown away; returns its process id (0 when it cannot start).
pid_t Spawn(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  // The parent leaves here; a failed fork becomes 0, which TearDown skips.
  if (pid != 0) return pid < 0 ? 0 : pid;
  std::freopen("/dev/null", "w", stdout);
  std::freopen("/dev/null", "w", stderr);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  // Reached just when execvp fails. _exit ends the copied process without running the test
  // program's exit handlers or flushing its buffers a second time.
  _exit(127);
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  // A command that cannot run yields an empty string, which Has reads as missing and Received
  // counts as 0.
  return out;
}

bool Has(const char* program) { return !Output(std::string("command -v ") + program).empty(); }

// Retries a check for up to five seconds.
template <typename Check>
bool Eventually(Check check) {
  for (int i = 0; i < 100; ++i) {
    if (check()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A desktop of its own: Xvfb, a private session bus and dunst as its notification server.
class DesktopNotificationsServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "dbus-daemon", "dunst", "dunstctl", "dbus-send"})
      if (!Has(program)) GTEST_SKIP() << program << " is not installed (scripts/install-deps)";
    // Numbers run from 200 to 899, so test processes side by side rarely share a display: process
    // 12345 gets 12345 % 700 = 445 and display :645.
    const std::string display = ":" + std::to_string(200 + getpid() % 700);
    const std::string socket = (dir_.path() / "bus").string();
    // Both variables must be set before the spawns, since the children inherit the environment as
    // it is at the fork.
    setenv("DISPLAY", display.c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 1);
    pids_.push_back(Spawn({"Xvfb", display, "-screen", "0", "640x480x24", "-nolisten", "tcp"}));
    pids_.push_back(Spawn({"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + socket}));
    const std::string xSocket = "/tmp/.X11-unix/X" + display.substr(1);
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(xSocket); })) << "Xvfb did not start";
    pids_.push_back(Spawn({"dunst"}));
    ASSERT_TRUE(Eventually([] {
      return Output(
                 "dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus "
                 "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications")
                 .find("true") != std::string::npos;
    })) << "dunst did not take the notification name";
    Clock::Set(DateTime::FromFields(2026, 3, 28, 12, 0, 0));
    Clock::SetUtcOffset(0);
    PlayerPrefs::Open(dir_.path() / "settings.db");
  }
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
    Clock::Release();
    Clock::ReleaseUtcOffset();
    for (auto it = pids_.rbegin(); it != pids_.rend(); ++it) {
      // kill with process id 0 would signal the test's own process group.
      if (*it <= 0) continue;
      kill(*it, SIGTERM);
      waitpid(*it, nullptr, 0);
    }
  }
  // Every notification dunst took: waiting, on screen or in its history.
  static int Received() {
    // A notification moves between these three lists as it is shown and closed, so the sum stays
    // the same wherever it is now.
    int total = 0;
    for (const char* what : {"waiting", "displayed", "history"})
      total += std::atoi(Output(std::string("dunstctl count ") + what).c_str());
    return total;
  }

  ScratchDir dir_{"notify-server"};
  std::vector<pid_t> pids_;
};
}  // namespace

TEST_F(DesktopNotificationsServerTest, ADueReminderReachesTheNotificationServer) {
  LocalNotifications::Instance().SendNotification(30, "Get Reward", "Hurry Up!", {1, 0.3f, 0.15f, 1});
  EXPECT_EQ(DesktopNotifications::DeliverDue(), 0);
  EXPECT_EQ(Received(), 0);
  Clock::Advance(30);
  EXPECT_EQ(DesktopNotifications::DeliverDue(), 1);
  EXPECT_EQ(DesktopNotifications::LastRoute(), "desktop");
  // dunst runs in its own process and may count the notification a little after DeliverDue
  // returns.
  EXPECT_TRUE(Eventually([] { return Received() == 1; }));
  EXPECT_FALSE(Toast::Current());
  EXPECT_EQ(DesktopNotifications::DeliverDue(), 0);
}
