#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/PlayerPrefs.h"
#include "support/GameBinary.h"
#include "support/ScratchDir.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The real game in a window on a virtual X screen: the player opens the song
// list from the home menu and drops a song file from another program onto the
// window, as a file manager does it (XDND).
namespace {
const fs::path kWindowInput = fs::path(TORVEL_SOURCE_DIR) / "tests" / "support" / "app" / "window_input.py";
// llvmpipe on a busy machine: the first frames of a window can take a while.
constexpr auto kPatience = 90s;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

bool Eventually(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

// Starts argv with the environment changed by `env`, standard output and error into `log`; -1 when
// it could not start. Open descriptors are inherited.
pid_t Spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, const fs::path& log) {
  std::map<std::string, std::string> all;
  for (char** e = environ; *e; ++e) {
    const std::string kv(*e);
    const auto eq = kv.find('=');
    if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const auto& [k, v] : env) all[k] = v;
  std::vector<std::string> envText;
  for (const auto& [k, v] : all) envText.push_back(k + "=" + v);
  std::vector<char*> envp, args;
  for (auto& s : envText) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText = argv;
  for (auto& s : argText) args.push_back(s.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Ends a program this test started and waits for it; its exit status, or -1 when it did not exit.
int Stop(pid_t& pid) {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  int raw = 0;
  const bool gone = Eventually([&] { return waitpid(pid, &raw, WNOHANG) == pid; }, 20s);
  if (!gone) {
    kill(pid, SIGKILL);
    waitpid(pid, &raw, 0);
  }
  pid = -1;
  return gone && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class SongDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps)";
    // Xvfb picks a free display itself and writes its number here once it takes connections.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "720x1280x24", "-nolisten", "tcp"},
                  {}, dir_.path() / "xvfb.log");
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 20000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) {
      Stop(xvfb_);
      GTEST_SKIP() << "Xvfb could not start: " << ReadFile(dir_.path() / "xvfb.log");
    }
    display_ = ":" + number;
  }
  void TearDown() override {
    Stop(game_);
    Stop(xvfb_);
  }

  // The game's log so far.
  std::string Log() const { return ReadFile(dir_.path() / "game.log"); }
  bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }

  // What the player does to the window; empty when the window took it, else why not.
  std::string Window(const std::vector<std::string>& what) {
    const fs::path log = dir_.path() / "window_input.log";
    fs::remove(log);
    std::vector<std::string> argv = {"python3", kWindowInput.string(), display_};
    argv.insert(argv.end(), what.begin(), what.end());
    pid_t pid = Spawn(argv, {}, log);
    int raw = 0;
    if (pid <= 0 || waitpid(pid, &raw, 0) != pid) return "window_input.py did not run";
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0 ? "" : ReadFile(log) + " (status " + std::to_string(raw) + ")";
  }

  ScratchDir dir_{"song-drop"};
  pid_t xvfb_ = -1;
  pid_t game_ = -1;
  std::string display_;
};

TEST_F(SongDropTest, ASongDroppedOnTheWindowIsImportedAsTheNextSongAndPlays) {
  const fs::path data = dir_.path() / "data";
  const fs::path picked = dir_.path() / "My Music" / "Night Drive.ogg";
  fs::create_directories(picked.parent_path());
  // A real song in another format than the copy's name says: it must still play.
  fs::copy_file(fs::path(TORVEL_GEN_DIR) / "Songs" / "Amber Sky.ogg", picked);

  game_ = Spawn({GameBinary::Path(), "--data-dir", data.string(), "--verbose"},
                {{"DISPLAY", display_},
                 {"SDL_AUDIODRIVER", "dummy"},
                 // Nothing of the run outside the scratch folder: no shader cache, no session bus started for it.
                 {"XDG_CACHE_HOME", (dir_.path() / "cache").string()},
                 {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (dir_.path() / "no-bus").string()},
                 // In the sanitizer build the windowed game unloads the X and GL libraries with allocations
                 // the leak checker cannot name, as the render tests do; memory errors still fail it.
                 {"ASAN_OPTIONS", "detect_leaks=0"}},
                dir_.path() / "game.log");
  ASSERT_GT(game_, 0);
  ASSERT_TRUE(Eventually([&] { return Logged("scene loaded: Menu"); }, kPatience)) << Log();
  ASSERT_FALSE(Logged("no window could be opened")) << Log();

  // Play on the home menu (its middle is 420 of the 1280 canvas units above the bottom) opens the song
  // list over the store. The menu may still be settling when it first shows, so a click that went
  // unseen is made again.
  bool listOpen = false;
  for (int attempt = 0; attempt < 3 && !listOpen; ++attempt) {
    ASSERT_EQ(Window({"click", "0.5", "0.672"}), "");
    listOpen = Eventually([&] { return Logged("scene loaded: Store"); }, attempt == 2 ? kPatience : 10s);
  }
  ASSERT_TRUE(listOpen) << "Play did not lead on to the store\n" << Log();
  std::this_thread::sleep_for(500ms);

  ASSERT_EQ(Window({"drop", picked.string()}), "") << Log();
  ASSERT_TRUE(Eventually([&] { return Logged("AudioManager: playing song 32 (Night Drive)"); }, 30s)) << Log();
  EXPECT_FALSE(Logged("has no playable file")) << Log();

  EXPECT_EQ(Stop(game_), 0) << Log();
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(data / "Songs")) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"32.mp3"});
  EXPECT_EQ(ReadFile(data / "Songs" / "32.mp3"), ReadFile(picked)) << "copied as it is";
  EXPECT_TRUE(fs::exists(picked)) << "the dropped file stays where it was";
  PlayerPrefs::Open(data / "settings.db");
  EXPECT_EQ(PlayerPrefs::GetString("32"), "Night Drive");
  EXPECT_FALSE(PlayerPrefs::HasKey("33"));
  PlayerPrefs::Close();
}
}  // namespace
