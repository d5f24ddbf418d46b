#include "app/GameApp.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/DataFolder.h"
#include "bot/AutoPlay.h"
#include "core/PrefKeys.h"
#include "core/RunOutcome.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/DesktopNotifications.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "services/AdsManager.h"
#include "services/UIDebug.h"
#include "ui/Loading.h"

namespace fs = std::filesystem;

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// SIGINT or SIGTERM: the run ends at the next frame boundary as a closed window does.
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnStopSignal(int signal) { stopSignal = signal; }

// A longer frame (a stall, a dragged window) counts as this much, so physics never leaps.
constexpr float kMaxFrame = 0.1f;

// Input maps window pointers into the picture the renderer sized and letterboxed.
void ShareScreenWithInput() {
  Input::SetScreenSize(Screen::width(), Screen::height());
  const Rect& area = Screen::windowArea();
  Input::SetWindowArea({area.x, area.y, area.width, area.height});
}

// Milliseconds since the kernel started this process, so the loader's work counts too: its start time
// (whole clock ticks since boot, so up to a tick early) against the boot clock; -1 when /proc cannot say.
double MsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat;
  std::getline(in, stat);
  const std::size_t name = stat.rfind(')');
  if (name == std::string::npos) return -1;
  std::istringstream fields(stat.substr(name + 1));
  std::string skipped;
  // Fields 3 to 21 come before the start time.
  for (int field = 3; field < 22 && fields >> skipped;) ++field;
  unsigned long long startTicks = 0;
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (!(fields >> startTicks) || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6 - static_cast<double>(startTicks) * 1000.0 / ticksPerSecond;
}

long PeakResidentKb() {
  rusage usage{};
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : -1;
}

double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

std::string LocaleFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return v;
  }
  return "en";
}

// Without --level a run goes on from the level the player has reached, whichever scene it starts in.
int StoredLevel() {
  const int stored = PlayerPrefs::GetInt(PrefKeys::currentLevel, 0);
  if (stored >= 0 && stored <= AppOptions::kMaxLevel) return stored;
  Log::Warning("the stored currentLevel " + std::to_string(stored) + " is out of range; starting at level 0");
  return 0;
}

// A build scene by its index, a sample scene by its name in quotes.
std::string SummaryName(const Scene& s) {
  return s.buildIndex >= 0 ? std::to_string(s.buildIndex) : "\"" + s.name + "\"";
}

bool WritableTarget(const fs::path& file) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return false;
  if (fs::is_directory(file, ec)) return false;
  return access(dir.c_str(), W_OK) == 0 && (!fs::exists(file, ec) || access(file.c_str(), W_OK) == 0);
}
}  // namespace

bool GameApp::Setup() {
  Log::SetEchoLevel(options_.verbose ? Log::Level::Verbose : Log::Level::Warning);
  Application::SetHeadless(options_.headless);
  const std::string locale = options_.language ? *options_.language : LocaleFromEnvironment();
  Application::SetSystemLocale(locale);
  if (options_.seed) Random::InitState(*options_.seed);

  if (options_.screenshot && !WritableTarget(*options_.screenshot)) {
    error_ = "cannot write the screenshot to '" + *options_.screenshot + "'";
    return false;
  }
  const fs::path dataDir = options_.dataDir ? fs::path(*options_.dataDir) : Resources::DefaultPersistentDataPath();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (!fs::is_directory(dataDir, ec) || access(dataDir.c_str(), W_OK) != 0) {
    error_ = "cannot use the data folder '" + dataDir.string() + "'";
    return false;
  }
  if (!TakeDataFolder(dataDir)) return false;
  Resources::SetPersistentDataPath(dataDir);
  PlayerPrefs::Open(dataDir / "settings.db");
  if (fs::path data = DataFolder::Find(); !data.empty()) Resources::SetSearchPaths({std::move(data)});
  // Every scene's interface draws from the atlas, the biggest picture there is: it decodes while
  // the window and the first scene are made.
  SpriteAtlas::Preload();

  GameScenes::Register();
  SceneManager::AddSceneLoadedListener([this](const Scene& s) { scenesPassed_.push_back(SummaryName(s)); });
  Loading::stageNo = options_.level ? *options_.level : StoredLevel();
  AutoPlay::seekHazard = options_.autoplayMiss;
  if (options_.autoplay) AutoPlay::Install();
  // The bot presses only the game's own buttons: an ad over the screen would
  // stall it, so its runs have no ad networks and play as they always did.
  AdsManager::SetNetworksOff(options_.autoplay);

  if (options_.scene.empty() || options_.sceneIndex) {
    const int index = options_.sceneIndex.value_or(0);
    if (index >= SceneManager::sceneCountInBuildSettings()) {
      error_ = "--scene " + options_.scene + ": the build list has scenes 0 to " +
               std::to_string(SceneManager::sceneCountInBuildSettings() - 1);
      return false;
    }
    SceneManager::LoadScene(index);
  } else if (!SceneManager::LoadScene(options_.scene)) {
    error_ = "--scene " + options_.scene + ": no such scene";
    return false;
  }
  InstallSystems();
  SceneManager::FlushPendingLoad();
  DesktopNotifications::Start();
  if (options_.debugOverlay) UIDebug::GetInstance();
  return true;
}

// Before the store opens: a game refused the folder must leave the owner's save untouched.
bool GameApp::TakeDataFolder(const fs::path& dataDir) {
  folderLock_ = std::make_unique<DataFolderLock>(dataDir);
  switch (folderLock_->state()) {
    case DataFolderLock::State::Busy: {
      const pid_t holder = folderLock_->holder();
      error_ = "the data folder " + dataDir.string() + " is in use by " +
               (holder > 0 ? "process " + std::to_string(holder) : std::string("another process"));
      setupStatus_ = 3;
      return false;
    }
    case DataFolderLock::State::Unavailable:
      Log::Warning(folderLock_->reason() + "; a second game started on this data folder would not be stopped");
      return true;
    case DataFolderLock::State::Owned:
      if (!folderLock_->reason().empty()) Log::Warning(folderLock_->reason());
      return true;
  }
  return true;
}

void GameApp::InstallSystems() {
  InputSystem::Install();
  // Before the first scene's colliders wake: a collider without a world takes no part.
  PhysicsWorld::Install();
  // A window's sound device opens once the first frame is on screen (NoteFirstFrame).
  AudioSystem::Install(/*outputLater=*/true);
  RenderSystem::Options render;
  render.width = options_.width;
  render.height = options_.height;
  // Headless draws only when a screenshot needs the picture.
  render.mode = !options_.headless    ? RenderSystem::Mode::Window
                : options_.screenshot ? RenderSystem::Mode::Offscreen
                                      : RenderSystem::Mode::Null;
  RenderSystem* renderer = RenderSystem::Install(render, options_.screenshot.has_value());
  windowed_ = renderer->mode() == RenderSystem::Mode::Window;
  UiSystem::Install();
  if (!options_.headless && !windowed_)
    Log::Warning("no window could be opened: running with the fixed 1/60 s frame time");
  eventListener_ = Input::AddEventListener([](const SDL_Event& e) {
    if (auto* r = Engine::GetSystem<RenderSystem>()) r->HandleEvent(e);
    // On the desktop a window losing the focus is what going to the background is on a phone.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) World::ApplicationPause(true);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::ApplicationPause(false);
  });
  ShareScreenWithInput();
}

bool GameApp::ShouldStop() const {
  if (Application::quitRequested() || stopSignal != 0) return true;
  if (options_.frames && Time::frameCount() >= *options_.frames) return true;
  if (options_.until && RunOutcome::endedAttempts > 0) {
    const auto r = RunOutcome::lastResult;
    if (*options_.until == "end") return true;
    if (*options_.until == "win" && r == RunOutcome::Result::Win) return true;
    if (*options_.until == "fail" && r == RunOutcome::Result::Fail) return true;
  }
  return false;
}

// A drawing back end shows a frame once it has presented one; without one the first frame counts once it ends.
void GameApp::NoteFirstFrame() {
  const RenderSystem* renderer = Engine::GetSystem<RenderSystem>();
  const bool draws = renderer && renderer->mode() != RenderSystem::Mode::Null;
  if (draws && renderer->presentedFrames() == 0) return;
  firstFrameMs_ = MsSinceProcessStart();
  if (AudioSystem* audio = AudioSystem::current()) audio->OpenOutput();
}

bool GameApp::PrintSummary(double simMs) const {
  const std::string scene = SummaryName(SceneManager::GetActiveScene());
  std::string passed;
  for (const std::string& name : scenesPassed_) passed += (passed.empty() ? "" : ",") + name;
  std::printf(
      "{\"scene\":%s,\"level\":%d,\"result\":\"%s\",\"score\":%d,\"layers\":%d,\"passed\":%d,\"frames\":%ld,"
      "\"sim_ms\":%.3f,\"first_frame_ms\":%.1f,\"peak_rss_kb\":%ld,\"scenes\":[%s]}\n",
      scene.c_str(), Loading::stageNo, RunOutcome::ResultName(RunOutcome::lastResult), RunOutcome::score,
      RunOutcome::layers, RunOutcome::passed, Time::frameCount(), simMs, firstFrameMs_, PeakResidentKb(),
      passed.c_str());
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

int GameApp::Run() {
  // First of all: SDL leaves handlers that are already set alone, so both modes stop alike, and a
  // signal that comes while the game starts is not lost (a background job starts with SIGINT ignored).
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  if (!Setup()) {
    std::fprintf(stderr, "torvel: %s\n", error_.c_str());
    Engine::Shutdown();
    PlayerPrefs::Close();
    return setupStatus_;
  }
  using Clock = std::chrono::steady_clock;
  double simMs = 0;
  Clock::time_point frameStart = Clock::now();
  // Frames are paced on a fixed grid of deadlines rather than a period after each frame's end, so the
  // sleep's own lateness does not add up: fast frames keep the target rate exactly.
  Clock::time_point deadline = frameStart;
  float frameSeconds = kHeadlessFrame;
  while (!ShouldStop()) {
    // The picture may have been resized by last frame's window events.
    ShareScreenWithInput();
    const double before = CpuMs();
    Engine::Tick(windowed_ ? frameSeconds : kHeadlessFrame);
    simMs += CpuMs() - before;
    if (firstFrameMs_ < 0) NoteFirstFrame();
    if (windowed_) {
      const RenderSystem* renderer = Engine::GetSystem<RenderSystem>();
      if (renderer && !renderer->vsync() && Application::targetFrameRate() > 0) {
        deadline += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / Application::targetFrameRate()));
        // A frame that ran long starts a new grid: the next ones are not hurried to catch up.
        if (deadline < Clock::now()) deadline = Clock::now();
        std::this_thread::sleep_until(deadline);
      }
      const Clock::time_point now = Clock::now();
      frameSeconds = std::clamp(std::chrono::duration<float>(now - frameStart).count(), 0.0f, kMaxFrame);
      frameStart = now;
    }
  }
  int status = 0;
  if (options_.screenshot) {
    const RenderSystem* renderer = Engine::GetSystem<RenderSystem>();
    if (!renderer || !renderer->SaveScreenshot(*options_.screenshot)) {
      std::fprintf(stderr, "torvel: could not write the screenshot '%s' (see the log above)\n",
                   options_.screenshot->c_str());
      status = 1;
    }
  }
  if (stopSignal != 0) Log::Info("stopped by signal " + std::to_string(stopSignal));
  if (options_.summary && !PrintSummary(simMs)) {
    std::fprintf(stderr, "torvel: could not write the summary to standard output\n");
    status = 1;
  }
  Input::RemoveEventListener(eventListener_);
  Engine::Shutdown();
  // While the folder is still ours: the next game may take it the moment the lock goes.
  PlayerPrefs::Close();
  return status;
}
