/*
 * Runs the game binary headless against a scratch data folder and judges it from outside, by its
 * exit status and the picture it leaves on disk. Each test builds one command line; the two
 * screenshot tests then read the file back through Texture2D to check its size, and one of them
 * also its colours.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/render/Texture2D.h"
#include "scenes/EngineDemoScene.h"
#include "support/GameBinary.h"

namespace fs = std::filesystem;

namespace {
int RunGame(const std::string& args) { return GameBinary::Run(args).status; }

class EngineDemoShot : public ::testing::Test {
 protected:
  ScratchDir scratch{"shot"};
  // A reference into scratch, so scratch must stay declared first: members are initialised in
  // declaration order.
  const fs::path& dir = scratch.path();
};
}  // namespace

TEST_F(EngineDemoShot, HeadlessScreenshotShowsTheLitRing) {
  const fs::path shot = dir / "out.png";
  ASSERT_EQ(RunGame("--headless --scene engine-demo --frames 120 --data-dir " + (dir / "data").string() +
                    " --screenshot " + shot.string()),
            0);
  auto picture = Texture2D::Load(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 720);
  EXPECT_EQ(picture->height(), 1280);

  // Not blank: many colours. The ring's colour, lit: red high, green a fraction of it, little blue.
  const Color ring = EngineDemoScene::kRingColor;
  std::set<std::uint32_t> colours;
  int ringPixels = 0;
  const auto& px = picture->pixels();
  for (std::size_t i = 0; i < px.size(); i += 4) {
    colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
    const float r = px[i], g = px[i + 1], b = px[i + 2];
    // The test on r comes first and keeps the divisions away from a zero red. Dividing by red
    // compares hue rather than brightness, so differently lit parts of the ring count alike.
    if (r > 120 && std::abs(g / r - ring.g / ring.r) < 0.12f && b / r < 0.2f) ++ringPixels;
  }
  EXPECT_GT(colours.size(), 200u);
  // The bound is 18432 pixels, two percent of the picture.
  EXPECT_GT(ringPixels, 720 * 1280 / 50) << "the ring's pieces cover a good part of the picture";
}

TEST_F(EngineDemoShot, HeadlessRunWithoutScreenshotUsesTheNullBackEndAndSucceeds) {
  EXPECT_EQ(RunGame("--headless --scene engine-demo --frames 30 --data-dir " + (dir / "data").string()), 0);
}

TEST_F(EngineDemoShot, SizeSetsThePictureOfAHeadlessScreenshot) {
  const fs::path shot = dir / "tall.png";
  ASSERT_EQ(RunGame("--headless --scene engine-demo --frames 2 --size 1080x2400 --data-dir " + (dir / "data").string() +
                    " --screenshot " + shot.string()),
            0);
  auto picture = Texture2D::Load(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 1080);
  EXPECT_EQ(picture->height(), 2400);
}
