#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/render/Texture2D.h"
#include "scenes/LayerMaterials.h"
#include "support/GameBinary.h"

namespace fs = std::filesystem;

namespace {
int RunGame(const std::string& args) { return GameBinary::Run(args).status; }

// Pixels whose hue matches a material colour under the light: green and blue
// in the same proportion to red.
int CountLike(const Texture2D& picture, const Color& c) {
  int count = 0;
  const auto& px = picture.pixels();
  for (std::size_t i = 0; i < px.size(); i += 4) {
    const float r = px[i], g = px[i + 1], b = px[i + 2];
    if (r > 100 && std::abs(g / r - c.g / c.r) < 0.07f && std::abs(b / r - c.b / c.r) < 0.07f) ++count;
  }
  return count;
}

class TowerGalleryShot : public ::testing::Test {
 protected:
  ScratchDir scratch{"gallery"};
  const fs::path& dir = scratch.path();
};
}  // namespace

TEST_F(TowerGalleryShot, ShowsPiecesHazardsAndTheFinish) {
  const fs::path shot = dir / "gallery.png";
  ASSERT_EQ(RunGame("--headless --scene tower-gallery --frames 20 --data-dir " + (dir / "data").string() +
                    " --screenshot " + shot.string()),
            0);
  auto picture = Texture2D::Load(shot);
  ASSERT_TRUE(picture);
  const int area = picture->width() * picture->height();
  EXPECT_GT(CountLike(*picture, LayerMaterials::kPiece), area / 20) << "the ordinary pieces";
  EXPECT_GT(CountLike(*picture, LayerMaterials::kHazard), area / 100) << "the hazard pieces";
  // The column hides the finish's middle; its gold squares still show all round it.
  EXPECT_GT(CountLike(*picture, LayerMaterials::kFinishGold), area / 300) << "the finish's gold squares";
}
