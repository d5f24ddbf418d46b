#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bot/AutoPlay.h"
#include "platform/core/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "support/GameSceneHarness.h"
#include "support/OffscreenGl.h"

namespace {
// Resident memory of this process in kilobytes, from the kernel's page counts.
long ResidentKb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// A headless screenshot run draws every frame offscreen and reads the picture only at the end. The
// software driver queues what it is given until something flushes it, so without a flush per frame
// such a run grew by megabytes a frame until it was killed. The bot plays the tallest level (a fall
// through its layers, the win screens, the reload into the next level) while the game's own renderer
// draws each frame.
TEST(OffscreenMemoryRender, ResidentMemoryOfAScreenshotRunStaysFlatOverTwoThousandFrames) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in quarantine, so the figure says nothing";
#endif
  // A quarter of the picture keeps the run short; every frame still goes through the driver's queue.
  setenv("LP_NUM_THREADS", "2", 0);
  Application::SetSystemLocale("en");
  GameSceneHarness::Prepare(299, 7);
  AutoPlay::Install();
  RenderSystem::Options o;
  o.mode = RenderSystem::Mode::Offscreen;
  o.width = 360;
  o.height = 640;
  RenderSystem* renderer = RenderSystem::Install(o, false);
  if (renderer->mode() != RenderSystem::Mode::Offscreen) {
    GameSceneHarness::Reset();
    TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
  }
  UiSystem::Install();
  ASSERT_TRUE(GameSceneHarness::Load());
  GameSceneHarness::Frames(200);
  const long at200 = ResidentKb();
  GameSceneHarness::Frames(1800);
  const long at2000 = ResidentKb();
  ASSERT_GT(at200, 0);
  EXPECT_LE(at2000, at200 + at200 / 10) << "frame 200: " << at200 << " kB, frame 2000: " << at2000 << " kB";
  std::printf("resident memory: frame 200 %ld kB, frame 2000 %ld kB\n", at200, at2000);
  AutoPlay::Uninstall();
  GameSceneHarness::Reset();
  Screen::Reset();
}
}  // namespace
