#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPanel.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "play/mc.h"
#include "progression/M_ChanceToGetReviveShowCheck.h"
#include "progression/initGiftItem1.h"
#include "progression/startGameWithAnimation.h"
#include "services/AdsManager.h"
#include "support/AdVideo.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/ChStore.h"
#include "ui/UI.h"

// Every video button of the game pressed in a real window on a virtual X
// screen (Xvfb), with the pointer moved and pressed through XTest as a
// player's mouse is, and the ad's own close button pressed the same way; each
// test then checks what the video paid. The game's frames run at 1/60 s, so
// the ads' countdowns follow the engine's clock; only the X server's answers
// are waited for in real time. It draws through the GL driver in the window,
// so it is a render test.
namespace {
using GameSceneHarness::Frames;

// libX11 and libXtst are loaded at run time: the game itself never links them.
struct XTest {
  void* display = nullptr;
  int (*fakeMotion)(void*, int, int, int, unsigned long) = nullptr;
  int (*fakeButton)(void*, unsigned, int, unsigned long) = nullptr;
  int (*sync)(void*, int) = nullptr;
  int (*close)(void*) = nullptr;
};

pid_t g_xvfb = 0;
std::string g_display;
XTest g_x;

// Runs frames until done says so, giving the X server and SDL time between them; false after 1200 frames.
template <class Done>
bool FramesUntil(Done done) {
  for (int i = 0; i < 1200; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Engine::Tick(GameSceneHarness::kFrame);
  }
  return done();
}

class AdVideosWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) return;
    // A display number no other X server holds (tests run side by side).
    int number = 120 + static_cast<int>(getpid() % 200);
    while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) ++number;
    g_display = ":" + std::to_string(number);
    g_xvfb = fork();
    if (g_xvfb == 0) {
      // Its chatter would fill a pipe nobody reads and stall it.
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execlp("Xvfb", "Xvfb", g_display.c_str(), "-screen", "0", "720x1280x24", "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11 || !xtst) return;
    auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    g_x.sync = reinterpret_cast<int (*)(void*, int)>(dlsym(x11, "XSync"));
    g_x.close = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
    g_x.fakeMotion =
        reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst, "XTestFakeMotionEvent"));
    g_x.fakeButton =
        reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst, "XTestFakeButtonEvent"));
    for (int i = 0; i < 100 && open && !g_x.display; ++i) {
      g_x.display = open(g_display.c_str());
      if (!g_x.display) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  static void TearDownTestSuite() {
    if (g_x.display) g_x.close(g_x.display);
    g_x.display = nullptr;
    if (g_xvfb > 0) {
      kill(g_xvfb, SIGTERM);
      // A server that does not go within two seconds is killed.
      for (int i = 0; i < 200 && waitpid(g_xvfb, nullptr, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (waitpid(g_xvfb, nullptr, WNOHANG) == 0) {
        kill(g_xvfb, SIGKILL);
        waitpid(g_xvfb, nullptr, 0);
      }
    }
    g_xvfb = 0;
  }

  void SetUp() override {
    if (!g_x.display || !g_x.fakeMotion || !g_x.fakeButton) GTEST_SKIP() << "no virtual X screen with XTest here";
    setenv("DISPLAY", g_display.c_str(), 1);
    // Level 1: its win unlocks no skin, whose offer would stand over the win screen.
    GameSceneHarness::Prepare(1, 7);
    RenderSystem::Options o;
    o.mode = RenderSystem::Mode::Window;
    RenderSystem* renderer = RenderSystem::Install(o, false);
    if (renderer->mode() != RenderSystem::Mode::Window) GTEST_SKIP() << "no window could be opened";
    UiSystem::Install();
    Input::SetScreenSize(Screen::width(), Screen::height());
    const Rect& area = Screen::windowArea();
    Input::SetWindowArea({area.x, area.y, area.width, area.height});
    // Both networks as the packaged table has them, with one-second videos so the suite stays quick.
    AdsManager::SetNetworksOff(false);
    AdsManager::UseSettings(AdVideo::Table({{"vexa.video_seconds", "1"}, {"pellam.video_seconds", "1"}}));
    GameSceneHarness::GreetedToday();
  }
  void TearDown() override {
    GameSceneHarness::Reset();
    Screen::Reset();
  }

  // A press and release in the middle of control, sent to the X server.
  static void Click(const GameObject* control) {
    ASSERT_NE(control, nullptr);
    const auto* rt = dynamic_cast<const RectTransform*>(control->transform());
    ASSERT_NE(rt, nullptr) << control->name();
    const Rect r = rt->worldRect();
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    // X counts rows from the top, the game from the bottom.
    g_x.fakeMotion(g_x.display, -1, static_cast<int>(x), static_cast<int>(Screen::height() - y), 0);
    g_x.sync(g_x.display, 0);
    ASSERT_TRUE(FramesUntil([&] {
      const glm::vec2 p = Input::mousePosition();
      return std::abs(p.x - x) < 2 && std::abs(p.y - y) < 2;
    })) << "the pointer reached "
        << control->name();
    g_x.fakeButton(g_x.display, 1, 1, 0);
    g_x.sync(g_x.display, 0);
    ASSERT_TRUE(FramesUntil([] { return Input::GetMouseButton(0); }));
    Frames(2);
    g_x.fakeButton(g_x.display, 1, 0, 0);
    g_x.sync(g_x.display, 0);
    ASSERT_TRUE(FramesUntil([] { return !Input::GetMouseButton(0); }));
    Frames(2);
  }
  // The shown, pressable button that runs operation.
  static GameObject* ButtonCalling(const char* operation) {
    for (Button* b : FindObjectsOfType<Button>())
      if (b->interactable() && b->gameObject()->activeInHierarchy() && b->onClick().Calls(operation))
        return b->gameObject();
    return nullptr;
  }
  // Sits through the ad on screen and presses its close button once it shows.
  static void WatchAndClose() {
    AdsManager* ads = AdsManager::Instance();
    ASSERT_TRUE(ads->AdShowing()) << "the press started a video";
    AdNetwork* network = ads->firstNetwork()->showing() ? ads->firstNetwork() : ads->secondNetwork();
    AdPanel* panel = static_cast<SimulatedAdNetwork*>(network)->panel();
    ASSERT_TRUE(FramesUntil([&] { return panel->finished(); }));
    Frames(2);
    ASSERT_NO_FATAL_FAILURE(Click(panel->closeButton()->gameObject()));
    Frames(3);
    EXPECT_FALSE(ads->AdShowing());
  }
  // The game scene with its first video loaded.
  static void LoadGame() {
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(10);
    GameSceneHarness::CloseCalendar();
    Frames(2);
  }
  static void StartLevel() {
    GameObject* holder = GameObject::Find(startGameWithAnimation::kObjectName);
    ASSERT_NE(holder, nullptr);
    holder->GetComponent<startGameWithAnimation>()->StartAnimation(0);
    ASSERT_TRUE(FramesUntil([] { return mc::stat == mc::PLAYING; }));
  }
  static void LoadMenuScene(int index) {
    SceneManager::LoadScene(index);
    Frames(10);
  }
};

TEST_F(AdVideosWindow, TheReviveVideoPutsTheBallBackInPlay) {
  ASSERT_NO_FATAL_FAILURE(LoadGame());
  ASSERT_NO_FATAL_FAILURE(StartLevel());
  mc::Instance()->Fail();
  ASSERT_TRUE(FramesUntil([&] { return ButtonCalling("Revive") != nullptr; }));
  ASSERT_EQ(mc::stat, mc::DEAD);
  ASSERT_NO_FATAL_FAILURE(Click(ButtonCalling("Revive")));
  EXPECT_EQ(mc::stat, mc::DEAD) << "not before the video ends";
  ASSERT_NO_FATAL_FAILURE(WatchAndClose());
  EXPECT_EQ(mc::stat, mc::PLAYING);
}

TEST_F(AdVideosWindow, TheWinScreensVideoDoublesTheLevelsCoins) {
  ASSERT_NO_FATAL_FAILURE(LoadGame());
  ASSERT_NO_FATAL_FAILURE(StartLevel());
  mc::stageCoins = 7;
  mc::Instance()->Win();
  Frames(2);
  // A win is an interstitial's moment: the player closes it first.
  ASSERT_EQ(AdsManager::Instance()->interstitialsShown(), 1);
  ASSERT_NO_FATAL_FAILURE(WatchAndClose());
  ASSERT_TRUE(FramesUntil([&] { return ButtonCalling("WatchVideoToDoubleReward") != nullptr; }));
  Frames(60);  // the screen's entrance has settled
  const int coins = mc::stageCoins;
  ASSERT_GT(coins, 0);
  ASSERT_NO_FATAL_FAILURE(Click(ButtonCalling("WatchVideoToDoubleReward")));
  ASSERT_NO_FATAL_FAILURE(WatchAndClose());
  EXPECT_EQ(mc::stageCoins, 2 * coins);
}

TEST_F(AdVideosWindow, TheCoinVideosOfTheStoreAndTheLevelChooserAddFifteenToTheTotal) {
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 40);
  LoadMenuScene(1);  // the home menu sets the networks up, as the start-up scene does
  LoadMenuScene(2);
  ChStore* store = FindObjectOfType<ChStore>();
  ASSERT_NE(store, nullptr);
  store->OnAddCoins();
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(Click(ButtonCalling("WatchVideoToGetCoins")));
  ASSERT_NO_FATAL_FAILURE(WatchAndClose());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 55) << "in the store";

  LoadMenuScene(3);
  ASSERT_TRUE(FramesUntil([&] { return ButtonCalling("WatchVideoToGetCoins") != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(Click(ButtonCalling("WatchVideoToGetCoins")));
  ASSERT_NO_FATAL_FAILURE(WatchAndClose());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 70) << "in the level chooser";
}

TEST_F(AdVideosWindow, ASongsVideoSetsItsUnlockKey) {
  LoadMenuScene(1);
  AudioManager* player = AudioManager::instance.get();
  ASSERT_NE(player, nullptr);
  player->OpenList();
  Frames(5);
  GameObject* song = player->Button(2);
  ASSERT_NE(song, nullptr);
  GameObject* video = song->transform()->GetChild(AudioManager::kVideo)->gameObject();
  ASSERT_TRUE(video->activeInHierarchy()) << "song 2 is unlocked by a video";
  ASSERT_NO_FATAL_FAILURE(Click(video));
  ASSERT_NO_FATAL_FAILURE(WatchAndClose());
  EXPECT_EQ(PlayerPrefs::GetInt("Unlock" + song->name()), 1);
}

TEST_F(AdVideosWindow, TheMenuOffersVideosPayTwoReviveTokensAndOneTicket) {
  ASSERT_NO_FATAL_FAILURE(LoadGame());
  const int tokens = Base::currentReverseMoney;
  auto* offers = FindObjectOfType<M_ChanceToGetReviveShowCheck>(true);
  ASSERT_NE(offers, nullptr);
  // The offer's own timing rules are another test's: here it is simply up.
  GameObject* offer = offers->transform()->Find(M_ChanceToGetReviveShowCheck::kOffer)->gameObject();
  offer->SetActive(true);
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(Click(offer));
  ASSERT_NO_FATAL_FAILURE(WatchAndClose());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), tokens + 2);
  EXPECT_FALSE(UI::Instance()->ADBox->activeInHierarchy()) << "the box closes when its video is over";

  const int tickets = Base::currentTickets;
  UI::Instance()->hellModeBox->SetActive(true);
  Frames(5);
  ASSERT_NO_FATAL_FAILURE(Click(ButtonCalling("seeADGetTickets")));
  ASSERT_NO_FATAL_FAILURE(WatchAndClose());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentTickets), tickets + 1);
}

TEST_F(AdVideosWindow, AGiftShopVideoOfferGrantsItsBundleAfterItsVideo) {
  ASSERT_NO_FATAL_FAILURE(LoadGame());
  UI::Instance()->OpenResourceBox(1);
  Frames(3);
  initGiftItem1* cell = nullptr;
  for (initGiftItem1* c : FindObjectsOfType<initGiftItem1>())
    if (c->gameObject()->activeInHierarchy() && c->_config.money.seead > 0 && c->_config.nID == 2) cell = c;
  ASSERT_NE(cell, nullptr) << "the revive-token video offer";
  const int tokens = Base::currentReverseMoney;
  ASSERT_NO_FATAL_FAILURE(Click(cell->gameObject()));
  EXPECT_EQ(Base::currentReverseMoney, tokens) << "nothing before the video ends";
  ASSERT_NO_FATAL_FAILURE(WatchAndClose());
  EXPECT_EQ(Base::currentReverseMoney, tokens + 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), tokens + 1);
  EXPECT_EQ(initGiftItem1::ADSLimitCount, 1);
}
}  // namespace
