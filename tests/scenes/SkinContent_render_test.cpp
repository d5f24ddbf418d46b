#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/SkinContent.h"
#include "support/OffscreenGl.h"

namespace {
constexpr int kSize = 160;
constexpr int kSkins = SkinContent::kSkinModels;

// One picture of a skin model alone, as the game camera sees the ball.
struct Tile {
  std::vector<std::uint8_t> rgba;
  std::vector<bool> model;  // the pixel shows the model, not the backdrop
  int modelPixels = 0;
};

// Each skin model drawn offscreen in turn against a magenta backdrop that no
// skin wears. Pictures stay in memory unless TORVEL_SKIN_SHOTS names a folder.
class SkinContentRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    // The camera takes its aspect from the screen: a square one, like the pictures.
    Screen::SetSize(kSize, kSize, Rect{0, 0, kSize, kSize});
    RenderSystem::Options o;
    o.mode = RenderSystem::Mode::Offscreen;
    o.width = kSize;
    o.height = kSize;
    renderer = RenderSystem::Install(o);
    if (renderer->mode() != RenderSystem::Mode::Offscreen) TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
    RenderSettings::Reset();
    RenderSettings::SetAmbientLight(Color(0.5f, 0.48f, 0.56f, 1));
    SkinContent::Register();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->SetFieldOfView(40);
    camera->SetBackgroundColor(Color(1, 0, 1, 1));
    cam->transform()->SetPosition({0, 0.9f, -2.4f});
    cam->transform()->LookAt({0, 0.08f, 0});
    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<Light>()->SetIntensity(0.9f);
    sun->transform()->SetEulerAngles({45, -35, 0});
  }
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
    Screen::Reset();
  }

  Tile Draw(int skin) {
    GameObject* holder = GameObject::Create("holder");
    EXPECT_NE(SkinContent::Model(skin, holder->transform()), nullptr) << skin;
    // A model wakes in its landing squash; the picture is of it standing round again.
    for (int frame = 0; frame < 30; ++frame) Engine::Tick(1.0f / 60);
    Tile tile;
    int w = 0, h = 0;
    tile.rgba = renderer->ReadPixels(&w, &h);
    EXPECT_EQ(w, kSize);
    EXPECT_EQ(h, kSize);
    tile.model.resize(static_cast<std::size_t>(kSize * kSize));
    for (std::size_t i = 0; i < tile.model.size(); ++i) {
      const std::uint8_t* p = &tile.rgba[i * 4];
      const bool backdrop = p[0] > 225 && p[1] < 30 && p[2] > 225;
      tile.model[i] = !backdrop;
      tile.modelPixels += backdrop ? 0 : 1;
    }
    if (const char* shots = std::getenv("TORVEL_SKIN_SHOTS"); shots && *shots) {
      std::filesystem::create_directories(shots);
      Texture2D::SavePNG(std::filesystem::path(shots) / (SkinContent::ModelTemplateName(skin) + ".png"), kSize, kSize,
                         tile.rgba);
    }
    Destroy(holder);
    Engine::Tick(1.0f / 60);
    return tile;
  }

  // Mean difference of two pictures per channel (0 … 255) over the pixels where either shows its model:
  // a different outline counts there as much as a different colour.
  static float Difference(const Tile& a, const Tile& b) {
    double sum = 0;
    int count = 0;
    for (std::size_t i = 0; i < a.model.size(); ++i) {
      if (!a.model[i] && !b.model[i]) continue;
      ++count;
      for (int c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c]));
    }
    return count ? static_cast<float>(sum / (3.0 * count)) : 0;
  }

  RenderSystem* renderer = nullptr;
};

TEST_F(SkinContentRenderTest, EverySkinModelShowsAndNoTwoLookAlike) {
  std::array<Tile, kSkins> tiles;
  for (int skin = 0; skin < kSkins; ++skin) {
    tiles[static_cast<std::size_t>(skin)] = Draw(skin);
    // A ball of radius 0.5 covers about a fifth of the picture; anything much smaller has lost its body.
    EXPECT_GT(tiles[static_cast<std::size_t>(skin)].modelPixels, kSize * kSize / 8) << "skin " << skin;
  }
  std::ostringstream table;
  float closest = 1e9f;
  for (int a = 0; a < kSkins; ++a)
    for (int b = a + 1; b < kSkins; ++b) {
      const float d = Difference(tiles[static_cast<std::size_t>(a)], tiles[static_cast<std::size_t>(b)]);
      table << a << "-" << b << ":" << static_cast<int>(d) << " ";
      closest = std::min(closest, d);
      EXPECT_GT(d, 30) << "skins " << a << " and " << b << " look alike";
    }
  std::cout << "closest " << closest << "\n" << table.str() << "\n";
}
}  // namespace
