#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "support/OffscreenGl.h"

namespace {
constexpr int kSize = 200;

// How a frame's edges are smoothed.
enum class Smoothing { EdgeFilter, Msaa, None };

// A white card on black, seen straight on by an orthographic camera (one world unit a hundred pixels).
class EdgeFilterRender : public ::testing::Test {
 protected:
  void Start(Smoothing s) {
    RenderSystem::Options o;
    o.mode = RenderSystem::Mode::Offscreen;
    o.width = o.height = kSize;
    o.samples = s == Smoothing::Msaa ? 4 : 0;
    o.edgeFilter = s == Smoothing::EdgeFilter;
    renderer = RenderSystem::Install(o, false);
    ready = renderer->mode() == RenderSystem::Mode::Offscreen;
    RenderSettings::Reset();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1);
    cam->transform()->SetPosition({0, 0, -5});
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
  }

  static GameObject* Card(const glm::vec3& at, float degrees, const Color& c, float size = 2.4f) {
    GameObject* go = GameObject::Create("Card");
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles({0, 0, degrees});
    go->AddComponent<MeshFilter>(MeshPrimitives::Cube(size));
    go->AddComponent<MeshRenderer>(std::make_shared<Material>(Shader::Find("Unlit/Color"), c));
    return go;
  }

  void Frame() {
    Engine::Tick(1.0f / 60);
    int w = 0, h = 0;
    pixels = renderer->ReadPixels(&w, &h);
    ASSERT_EQ(w, kSize);
    ASSERT_EQ(h, kSize);
  }
  // Red of the pixel at (x, y) from the lower left, 0..1.
  float Red(int x, int y) const { return pixels[(std::size_t(y) * kSize + x) * 4] / 255.0f; }

  // Where the card's upper edge crosses each column from 20 to 180: the card's share of the
  // rows 50 to 150, counted up from row 50. Columns are one pixel wide, so a smooth edge gives
  // positions on a straight line and a stair-stepped one positions in whole rows.
  std::vector<float> EdgeHeights() const {
    std::vector<float> heights;
    for (int x = 20; x < 180; ++x) {
      float covered = 0;
      for (int y = 50; y < 150; ++y) covered += Red(x, y);
      heights.push_back(covered);
    }
    return heights;
  }

  // Root mean square distance of the heights from the straight line that fits them best.
  static float Wobble(const std::vector<float>& h) {
    const float n = static_cast<float>(h.size());
    float sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
      const float x = static_cast<float>(i);
      sx += x;
      sy += h[i];
      sxx += x * x;
      sxy += x * h[i];
    }
    const float slope = (n * sxy - sx * sy) / (n * sxx - sx * sx), offset = (sy - slope * sx) / n;
    float sum = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
      const float d = h[i] - (offset + slope * static_cast<float>(i));
      sum += d * d;
    }
    return std::sqrt(sum / n);
  }

  RenderSystem* renderer = nullptr;
  bool ready = false;
  std::vector<std::uint8_t> pixels;
};

// A card turned 7 degrees: its upper edge climbs one row every eight columns or so, from row 89
// to row 113. Drawn
// without smoothing every column holds whole pixels, so the edge positions stray from the line
// by a uniform error of up to half a row, a root mean square of 1/sqrt(12) = 0.29 rows. The edge
// filter and 4x multisampling both keep it within a tenth of a row.
TEST_F(EdgeFilterRender, ASlantedEdgeClimbsSmoothlyWithTheFilterAsWithMultisamplingAndInStepsWithout) {
  struct Case {
    Smoothing smoothing;
    float wobbleAbove, wobbleBelow;
  };
  for (const Case& c :
       {Case{Smoothing::EdgeFilter, 0, 0.1f}, Case{Smoothing::Msaa, 0, 0.1f}, Case{Smoothing::None, 0.2f, 0.4f}}) {
    SCOPED_TRACE(static_cast<int>(c.smoothing));
    Start(c.smoothing);
    if (!ready) TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
    Card({0, -1.2f, 0}, 7, Colors::white);
    Frame();
    if (HasFatalFailure()) return;
    const float wobble = Wobble(EdgeHeights());
    EXPECT_GT(wobble, c.wobbleAbove);
    EXPECT_LT(wobble, c.wobbleBelow);
    Engine::Shutdown();
  }
}

// The filter works on the pixels of visible edges alone: beside them, and where an edge lies
// hidden behind something, the picture is the one drawn without the filter, to the bit.
TEST_F(EdgeFilterRender, TheFilterChangesOnlyPixelsOnAVisibleEdge) {
  std::vector<std::uint8_t> shots[2];
  for (int filtered = 0; filtered < 2; ++filtered) {
    Start(filtered ? Smoothing::EdgeFilter : Smoothing::None);
    if (!ready) TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
    // A chequered card in front: an edge drawn where none shows would blend squares across it.
    auto chequer = std::make_shared<Texture2D>(48, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) chequer->SetPixel(x, y, (x + y) % 2 ? Colors::white : Color(0.2f, 0.4f, 0.6f, 1));
    chequer->SetFilterMode(Texture2D::FilterMode::Point);
    chequer->Apply();
    GameObject* front = Card({0, -1.2f, 0}, 7, Colors::white);
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    material->SetMainTexture(chequer);
    front->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    // A red card behind it, turned the other way, whose edges all lie under the chequered card.
    Card({0.2f, -0.6f, 1}, -20, Color(1, 0, 0, 1), 0.7f);
    Frame();
    if (HasFatalFailure()) return;
    shots[filtered] = pixels;
    Engine::Shutdown();
  }
  int same = 0, changed = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const std::size_t i = (std::size_t(y) * kSize + x) * 4;
      const bool equal = std::equal(&shots[0][i], &shots[0][i] + 3, &shots[1][i]);
      // Rows 0 to 69 lie inside the front card (its upper edge runs from row 89 to row 113),
      // the red card's edges among them (rows 5 to 75); rows 160 and up are background.
      if (y < 70 || y >= 160) same += equal;
      if (y >= 70 && y < 160) changed += !equal;
    }
  EXPECT_EQ(same, 110 * kSize) << "pixels away from any visible edge changed";
  // About one pixel a column along the front card's upper edge (none where the edge runs
  // through a pixel's centre, or where the squares on both sides match).
  EXPECT_GT(changed, 100);
  EXPECT_LE(changed, kSize);
}
}  // namespace
