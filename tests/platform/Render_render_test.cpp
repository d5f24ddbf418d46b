/*
 * Draws small scenes offscreen and checks them through single pixels, draw call counts and
 * backdrop redraws. SetUp installs the renderer, a camera at z = -5 and a white light that shines
 * the way the camera looks. A test adds its objects, calls Frame to tick the engine and read the
 * picture back, then samples that picture with At. At works on the buffer and size stored by the
 * last read, so it needs a Frame or ReadPixels first and shows nothing of ticks made since.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

namespace {
// Width and height differ, so a picture with the two swapped would fail the size checks in Frame.
constexpr int kW = 90, kH = 160;

struct Pixel {
  int r, g, b;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystem::Options o;
    o.mode = RenderSystem::Mode::Offscreen;
    o.width = kW;
    o.height = kH;
    renderer = RenderSystem::Install(o);
    // A fatal failure in SetUp makes gtest skip the test body, so no test draws in another mode;
    // TearDown still runs.
    ASSERT_EQ(renderer->mode(), RenderSystem::Mode::Offscreen) << "offscreen EGL must work on this machine";
    // The ambient light lives outside the fixture, so it is put back before each test rather than
    // inherited from an earlier one.
    RenderSettings::Reset();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    // Black lets a test read 0 where nothing was drawn, and adds nothing to the sums of additive
    // materials.
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    cam->transform()->SetPosition({0, 0, -5});
    GameObject* sun = GameObject::Create("Sun");
    light = sun->AddComponent<Light>();
    light->SetColor(Colors::white);
    // Shines straight ahead, onto faces that look at the camera.
    sun->transform()->LookAt({0, 0, 1});
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
  }

  // Returns the renderer so that a test can disable it or swap its materials.
  MeshRenderer* Cube(const glm::vec3& at, std::shared_ptr<Material> m, float size = 1) {
    GameObject* go = GameObject::Create("Cube");
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>(MeshPrimitives::Cube(size));
    return go->AddComponent<MeshRenderer>(std::move(m));
  }

  void Frame() {
    Engine::Tick(1.0f / 60);
    pixels = renderer->ReadPixels(&w, &h);
    // A failed ASSERT leaves only Frame, not the test that called it. The size matters because At
    // finds its bytes from w.
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
  }
  // Pixel from the lower-left corner, as screen points are.
  Pixel At(int x, int y) const {
    // Rows are stored from the bottom up with four bytes to a pixel: at width 90, At(2, 2) starts
    // at byte (2 * 90 + 2) * 4 = 728. Nothing checks the range, so x and y must lie inside the
    // picture.
    const std::uint8_t* p = &pixels[(std::size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Drops the fractions and ignores z, so the result of WorldToScreenPoint can be passed straight
  // in.
  Pixel At(const glm::vec3& screen) const { return At(int(screen.x), int(screen.y)); }

  // The fixture never deletes these; they point to things made through the engine, which TearDown
  // shuts down.
  RenderSystem* renderer = nullptr;
  Camera* camera = nullptr;
  Light* light = nullptr;
  std::vector<std::uint8_t> pixels;
  int w = 0, h = 0;
};

std::shared_ptr<Material> Lit(const Color& c) { return std::make_shared<Material>(Shader::Find("Standard"), c); }
}  // namespace

TEST_F(RenderTest, LitCubeShowsItsMaterialColourAndTheBackgroundAroundIt) {
  auto red = Lit(Color(0.8f, 0.1f, 0.1f, 1));
  // A black specular colour removes the highlight, leaving just the diffuse and ambient sum worked
  // out below.
  red->SetColor("_SpecColor", Colors::black);
  Cube({0, 0, 0}, red);
  RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1));
  Frame();
  const Pixel c = At(kW / 2, kH / 2);
  // Lit head-on: colour × (ambient + light) = 0.8 × 1.2 (clamped) for red, 0.1 × 1.2 for the others.
  EXPECT_GT(c.r, 235);
  // 0.1 * 1.2 = 0.12, and 0.12 * 255 = 30.6, which rounds to 31.
  EXPECT_NEAR(c.g, 31, 6);
  EXPECT_NEAR(c.b, 31, 6);
  const Pixel corner = At(2, 2);
  EXPECT_EQ(corner.r + corner.g + corner.b, 0);
}

TEST_F(RenderTest, FaceTurnedAwayFromTheLightGetsOnlyAmbient) {
  auto grey = Lit(Color(1, 1, 1, 1));
  grey->SetColor("_SpecColor", Colors::black);
  Cube({0, 0, 0}, grey);
  RenderSettings::SetAmbientLight(Color(0.25f, 0.25f, 0.25f, 1));
  // LookAt takes a point, not a direction, so the light's own position is added to aim it along
  // -z. The face the camera sees then points away from the light.
  light->transform()->LookAt(light->transform()->position() + glm::vec3(0, 0, -1));
  Frame();
  // Ambient alone gives 0.25 * 255 = 63.75, about 64; any direct light on the white material would
  // raise it well above that.
  EXPECT_NEAR(At(kW / 2, kH / 2).r, 64, 4);
}

TEST_F(RenderTest, SpecularHighlightUsesSpecColor) {
  auto dark = Lit(Color(0.2f, 0.2f, 0.2f, 1));
  dark->SetColor("_SpecColor", Color(0, 0, 1, 1));
  dark->SetFloat("_Shininess", 0.05f);
  RenderSettings::SetAmbientLight(Colors::black);
  Cube({0, 0, 0}, dark);
  Frame();
  const Pixel c = At(kW / 2, kH / 2);
  // The material is an even grey, so its diffuse part adds the same to red and blue; a gap of over
  // 100 can come only from the blue highlight.
  EXPECT_GT(c.b, c.r + 100) << "the highlight takes the specular colour";
}

TEST_F(RenderTest, LitTextureTintsTheDiffuseLightWhileTheHighlightKeepsTheSpecularColour) {
  auto m = Lit(Colors::white);
  // Green texture and blue highlight share no channel, so each can be read apart: green shows the
  // tinted diffuse light, blue the highlight.
  m->SetMainTexture(std::make_shared<Texture2D>(2, 2, Color(0, 1, 0, 1)));
  m->SetColor("_SpecColor", Color(0, 0, 1, 1));
  m->SetFloat("_Shininess", 0.05f);
  RenderSettings::SetAmbientLight(Colors::black);
  Cube({0, 0, 0}, m);
  Frame();
  const Pixel c = At(kW / 2, kH / 2);
  EXPECT_EQ(c.r, 0) << "the green texture leaves no red";
  EXPECT_GT(c.g, 200);
  EXPECT_GT(c.b, 100) << "the blue highlight is not filtered by the green texture";
}

// A checker of single black and white texels seen about ten times smaller than it is: the smaller
// levels the renderer makes are averages, so the picture is grey, not black (no levels: an incomplete
// texture samples black) and not a mix of black and white specks (levels that drop texels).
TEST_F(RenderTest, ATextureSeenFarSmallerThanItIsDrawsTheAverageOfItsTexels) {
  // Half the texels are 255 and half are 0, so the average is 127.5, the 128 expected below.
  auto checker = std::make_shared<Texture2D>(256, 256, Colors::black);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      if ((x + y) % 2 == 0) checker->SetPixel(x, y, Colors::white);
  checker->Apply();
  auto m = std::make_shared<Material>(Shader::Find("Unlit/Texture"), Colors::white);
  m->SetMainTexture(checker);
  Cube({0, 0, 0}, m);
  Frame();
  // Several points are sampled because a single one could land on grey by chance. Only the first
  // pair names its type; the others take it from there.
  for (const auto& [dx, dy] : {std::pair{0, 0}, {-5, 4}, {6, -3}}) {
    const Pixel c = At(kW / 2 + dx, kH / 2 + dy);
    EXPECT_NEAR(c.r, 128, 24) << dx << "," << dy;
    EXPECT_NEAR(c.g, 128, 24) << dx << "," << dy;
    EXPECT_NEAR(c.b, 128, 24) << dx << "," << dy;
  }
}

// A painted texture is painted when the renderer first needs its pixels, not when it is made.
TEST_F(RenderTest, APaintedTextureIsPaintedWhenFirstDrawn) {
  int paintings = 0;
  // The painter counts into a local variable by reference, so it must run before the test body
  // ends.
  auto painted = Texture2D::Painted(8, 8, [&paintings](Texture2D& t) {
    ++paintings;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, Color(1, 0, 0, 1));
  });
  auto m = std::make_shared<Material>(Shader::Find("Unlit/Texture"), Colors::white);
  m->SetMainTexture(painted);
  MeshRenderer* cube = Cube({0, 0, 0}, m);
  // A disabled renderer draws nothing, so this frame gives no reason to ask for the texture's
  // pixels.
  cube->SetEnabled(false);
  Frame();
  EXPECT_EQ(paintings, 0) << "nothing drew it yet";
  EXPECT_FALSE(painted->painted());
  cube->SetEnabled(true);
  Frame();
  // The second frame must reuse the painted pixels; painting on each draw would bring the count to
  // 2.
  Frame();
  EXPECT_EQ(paintings, 1);
  const Pixel c = At(kW / 2, kH / 2);
  EXPECT_GT(c.r, 250);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(painted->GetPixel(3, 3), Color(1, 0, 0, 1));
}

TEST_F(RenderTest, BlendedLitFaceSeenFromBehindIsLitFromItsOwnSide) {
  // The quad's front looks away from the camera, along the light; its back faces the light and the camera.
  GameObject* go = GameObject::Create("Pane");
  go->transform()->SetEulerAngles({0, 180, 0});
  go->AddComponent<MeshFilter>(MeshPrimitives::Quad(2, 2));
  auto m = Lit(Color(1, 1, 1, 1));
  m->SetColor("_SpecColor", Colors::black);
  m->SetBlend(Shader::Blend::Alpha);
  go->AddComponent<MeshRenderer>(m);
  RenderSettings::SetAmbientLight(Color(0.1f, 0.1f, 0.1f, 1));
  Frame();
  // Ambient light alone would give 0.1 * 255, about 26, so a value over 200 needs the direct light
  // to reach the back face.
  EXPECT_GT(At(kW / 2, kH / 2).r, 200);
}

TEST_F(RenderTest, FramesNobodyReadAreStillTheOnesAReadShows) {
  auto m = Lit(Color(1, 0, 0, 1));
  m->SetColor("_SpecColor", Colors::black);
  Cube({0, 0, 0}, m);
  // Two frames pass unread, one red and one green. The later read must show green with no trace of
  // the red one.
  Engine::Tick(1.0f / 60);
  m->SetColor(Color(0, 1, 0, 1));
  Engine::Tick(1.0f / 60);
  Frame();
  EXPECT_GT(At(kW / 2, kH / 2).g, 200);
  EXPECT_EQ(At(kW / 2, kH / 2).r, 0);
  m->SetColor(Color(0, 0, 1, 1));
  Engine::Tick(1.0f / 60);
  // Read directly, without Frame, so that exactly one tick lies between the two reads.
  pixels = renderer->ReadPixels(&w, &h);
  EXPECT_GT(At(kW / 2, kH / 2).b, 200) << "a read after a new frame resolves that frame, not the one read before";
}

TEST_F(RenderTest, AFrameThatEndsInASceneLoadKeepsTheLastPictureUntilTheNextSceneDraws) {
  // A scene with no camera that moves straight on, as a menu without screens does: drawn, it would be black.
  SceneManager::AddNamedScene("pass", [] { SceneManager::LoadScene("blue"); });
  SceneManager::AddNamedScene("blue", [] {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0, 0, 1, 1));
  });
  camera->SetBackgroundColor(Color(1, 0, 0, 1));
  Frame();
  ASSERT_GT(At(kW / 2, kH / 2).r, 250);

  // Changed in the frame that loads: never shown, the red picture stays.
  camera->SetBackgroundColor(Color(0, 1, 0, 1));
  // The load is only requested here. The next frame carries it out and keeps red, the frame after
  // belongs to "pass" and still keeps red, and the third draws "blue".
  ASSERT_TRUE(SceneManager::LoadScene("pass"));
  Frame();
  EXPECT_GT(At(kW / 2, kH / 2).r, 250) << "the loading frame";
  EXPECT_EQ(At(kW / 2, kH / 2).g, 0);
  Frame();
  EXPECT_GT(At(kW / 2, kH / 2).r, 250) << "the camera-less scene's only frame";
  Frame();
  EXPECT_EQ(At(kW / 2, kH / 2).r, 0);
  EXPECT_GT(At(kW / 2, kH / 2).b, 250) << "the next scene's first frame";
}

TEST_F(RenderTest, PieceAtAWorldPointAppearsWhereWorldToScreenPointSays) {
  // Left-handed: +x is to the camera's right, so this cube is right of centre and up.
  Cube({1.2f, 1.5f, 0}, Lit(Color(0, 1, 0, 1)), 0.5f);
  Frame();
  // Screen points and At both count from the lower-left corner, so the projected point can be
  // sampled without flipping y.
  const glm::vec3 s = camera->WorldToScreenPoint({1.2f, 1.5f, 0});
  EXPECT_GT(s.x, kW / 2.0f);
  EXPECT_GT(s.y, kH / 2.0f);
  EXPECT_GT(At(s).g, 150);
  EXPECT_EQ(At(kW / 2, kH / 2).g, 0);
}

TEST_F(RenderTest, ChangingASharedMaterialRecoloursEveryUserAndAnOwnCopyOnlyItsOwner) {
  auto shared = Lit(Color(1, 0, 0, 1));
  shared->SetColor("_SpecColor", Colors::black);
  MeshRenderer* left = Cube({-1, 0, 0}, shared, 0.8f);
  MeshRenderer* right = Cube({1, 0, 0}, shared, 0.8f);
  // The camera and both cubes stay put, so these two points serve for all three frames.
  const glm::vec3 ls = camera->WorldToScreenPoint({-1, 0, 0}), rs = camera->WorldToScreenPoint({1, 0, 0});
  Frame();
  EXPECT_GT(At(ls).r, 200);
  EXPECT_GT(At(rs).r, 200);

  // Neither renderer is told of the change; both have to pick it up from the material they share.
  shared->SetColor(Color(0, 1, 0, 1));
  Frame();
  EXPECT_GT(At(ls).g, 200);
  EXPECT_LT(At(ls).r, 30);
  EXPECT_GT(At(rs).g, 200);

  // material() gives this renderer a copy of its own, so from here on changes to the shared one no
  // longer reach the right cube.
  right->material()->SetColor(Color(0, 0, 1, 1));
  // Changed after the copy was taken: the left cube must turn yellow, with red and green both
  // high, while the right one stays blue.
  shared->SetColor(Color(1, 1, 0, 1));
  Frame();
  EXPECT_GT(At(ls).r, 200);
  EXPECT_GT(At(ls).g, 200);
  EXPECT_GT(At(rs).b, 200);
  EXPECT_LT(At(rs).r, 30);
  EXPECT_EQ(left->sharedMaterial(), shared);
  // The own copy has taken the place of the shared material in the renderer, so even
  // sharedMaterial() now returns the copy.
  EXPECT_NE(right->sharedMaterial(), shared);
}

TEST_F(RenderTest, ReplacedMaterialsListTakesEffect) {
  MeshRenderer* r = Cube({0, 0, 0}, Lit(Color(1, 0, 0, 1)));
  // The new material is unlit and has no red, so a red of exactly 0 shows that nothing of the
  // first one is still drawn.
  r->SetSharedMaterials({std::make_shared<Material>(Shader::Find("Unlit/Color"), Color(0, 0, 1, 1))});
  Frame();
  const Pixel c = At(kW / 2, kH / 2);
  EXPECT_GT(c.b, 250);
  EXPECT_EQ(c.r, 0);
}

TEST_F(RenderTest, ShaderThatFailsToBuildIsLoggedAndDrawsUnlitInItsColour) {
  // Cleared first, so that the message found below must come from this test.
  Log::Clear();
  // The vertex part is borrowed from a working shader; the build fails on the undeclared name in
  // the fragment part.
  auto broken = Shader::FromSource("Broken", Shader::Find("Standard")->vertexBody(),
                                   "out vec4 fragColor; void main() { fragColor = not_a_thing; }");
  Cube({0, 0, 0}, std::make_shared<Material>(broken, Color(0.2f, 0.6f, 1.0f, 1)));
  Frame();
  EXPECT_TRUE(Log::Contains("shader 'Broken' does not build"));
  const Pixel c = At(kW / 2, kH / 2);
  // The plain colour without lighting: 0.2 * 255 = 51, 0.6 * 255 = 153 and 1.0 * 255 = 255.
  EXPECT_NEAR(c.r, 51, 2);
  EXPECT_NEAR(c.g, 153, 2);
  EXPECT_NEAR(c.b, 255, 1);
  Frame();  // built once: the second frame neither crashes nor logs again
  EXPECT_NEAR(At(kW / 2, kH / 2).g, 153, 2);
}

TEST_F(RenderTest, ViewportRectangleLimitsWhereTheCameraDraws) {
  camera->SetBackgroundColor(Color(1, 1, 1, 1));
  // The rectangle is in fractions of the screen: half of 90 is 45 pixels, so the samples at x = 22
  // and x = 67 fall inside and outside it.
  camera->SetRect(Rect{0, 0, 0.5f, 1});
  Frame();
  EXPECT_EQ(At(kW / 4, kH / 2).r, 255);
  EXPECT_EQ(At(kW * 3 / 4, kH / 2).r, 0);
}

TEST_F(RenderTest, AdditiveParticlesBrightenThePictureAndStopLetsThemFinish) {
  GameObject* fx = GameObject::Create("Sparks");
  auto* ps = fx->AddComponent<ParticleSystem>();
  // With no speed and a point as the shape, all particles stay stacked at the origin, and their
  // colours add up in the centre pixel.
  ps->main.startSpeed = 0;
  ps->main.startSize = 1.5f;
  ps->main.startLifetime = 0.5f;
  ps->main.startColor = Color(1, 0.5f, 0, 1);
  ps->emission.rateOverTime = 0;
  // Five particles at time 0 and, with the rate at 0, none after that, which makes the counts
  // below exact.
  ps->emission.bursts = {{0, 5}};
  ps->shape.shapeType = ParticleSystem::ShapeType::Point;
  Frame();
  EXPECT_EQ(ps->particleCount(), 5);
  const Pixel c = At(kW / 2, kH / 2);
  EXPECT_GT(c.r, 200);
  EXPECT_GT(c.g, 60);
  EXPECT_LT(c.b, 10);
  ps->Stop();
  Frame();
  EXPECT_EQ(ps->particleCount(), 5) << "emitted particles live out their lifetime";
  // 40 ticks of 1/60 s are about 0.67 s, longer than the 0.5 s lifetime.
  for (int i = 0; i < 40; ++i) Engine::Tick(1.0f / 60);
  Frame();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(At(kW / 2, kH / 2).r, 0);
}

TEST_F(RenderTest, SpriteRendererDrawsItsTintedPicture) {
  auto tex = std::make_shared<Texture2D>(4, 4, Colors::white);
  GameObject* go = GameObject::Create("Spot");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(Sprite::Create(tex, Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 4));
  // The texture is white, so the drawn colour is the tint itself; without it the green channel
  // would read 255, not 0.
  sr->SetColor(Color(1, 0, 1, 1));
  Frame();
  const Pixel c = At(kW / 2, kH / 2);
  EXPECT_GT(c.r, 250);
  EXPECT_EQ(c.g, 0);
  EXPECT_GT(c.b, 250);
}

TEST_F(RenderTest, ThousandsOfPiecesWithOneMaterialTakeAFewDrawCalls) {
  auto m = Lit(Color(0.5f, 0.5f, 0.5f, 1));
  auto mesh = MeshPrimitives::Cube(0.05f);
  for (int i = 0; i < 2000; ++i) {
    GameObject* go = GameObject::Create("Piece");
    // Lays out 40 columns and 50 rows: i % 40 is the column and i / 40, in whole numbers, the row.
    // A step of 0.06 leaves a gap of 0.01 between cubes 0.05 wide.
    go->transform()->SetPosition({(i % 40) * 0.06f - 1.2f, (i / 40) * 0.06f - 1.5f, 0});
    go->AddComponent<MeshFilter>(mesh);
    go->AddComponent<MeshRenderer>(m);
  }
  Frame();
  // Drawn one by one, the pieces would need 2000 calls; sharing both mesh and material is what
  // lets them be grouped.
  EXPECT_LE(renderer->lastDrawCalls(), 2);
}

// The scenery the camera carries behind everything: drawn once, then its picture is copied in
// while it looks the same, and drawn again the frame anything in it changes.
TEST_F(RenderTest, ABackdropIsDrawnOnceAndKeptUntilSomethingInItChanges) {
  // A child of the camera, so it keeps its place in the view when the camera moves; the check
  // after the move relies on this.
  GameObject* scenery = GameObject::Create("Scenery", camera->transform());
  camera->SetBackdrop(scenery);
  auto skyColour = std::make_shared<Material>(Shader::Find("Unlit/Color"), Color(0, 0, 1, 1));
  GameObject* sky = GameObject::Create("Sky", scenery->transform());
  sky->transform()->SetLocalPosition({0, 0, 20});
  sky->AddComponent<MeshFilter>(MeshPrimitives::Quad(40, 40));
  sky->AddComponent<MeshRenderer>(skyColour);
  // Not under the scenery, so it has to be drawn afresh over the kept picture in every frame.
  Cube({0, 0, 0}, Lit(Color(1, 0, 0, 1)), 0.5f);

  Frame();
  EXPECT_EQ(renderer->lastBackdropsDrawn(), 1);
  EXPECT_GT(At(kW / 2, kH / 2).r, 150) << "the cube in front of the backdrop";
  EXPECT_GT(At(2, 2).b, 250);
  Frame();
  EXPECT_EQ(renderer->lastBackdropsDrawn(), 0);
  EXPECT_GT(At(2, 2).b, 250) << "the kept picture";
  EXPECT_GT(At(kW / 2, kH / 2).r, 150);

  // The camera moves with its scenery: the picture still holds.
  camera->transform()->SetPosition({0.3f, 0, -5});
  Frame();
  EXPECT_EQ(renderer->lastBackdropsDrawn(), 0);
  EXPECT_GT(At(2, 2).b, 250);

  // A shake jitters the viewport's edges by a pixel or two: the picture stretches over it, still
  // filling the view. Half the view is another picture.
  camera->SetRect(Rect{0.01f, 0.01f, 0.99f, 0.99f});
  Frame();
  EXPECT_EQ(renderer->lastBackdropsDrawn(), 0) << "a shaken view keeps the picture";
  EXPECT_GT(At(kW - 3, kH - 3).b, 250) << "stretched to the shaken view's far corner";
  camera->SetRect(Rect{0, 0, 0.5f, 1});
  Frame();
  EXPECT_EQ(renderer->lastBackdropsDrawn(), 1) << "a view of another size is drawn anew";
  // Going back to the full view costs a redraw too, since the picture for the half view has
  // replaced the earlier one.
  camera->SetRect(Rect{0, 0, 1, 1});
  Frame();
  EXPECT_EQ(renderer->lastBackdropsDrawn(), 1);

  // One edit to the scene, with the pixel that should show it. The edits are not undone, so each
  // case starts from what the ones before it left.
  struct Change {
    const char* what;
    std::function<void()> apply;
    int x, y;
    Pixel expected;
  };
  const Change changes[] = {
      {"a recoloured material", [&] { skyColour->SetColor(Color(0, 1, 0, 1)); }, 2, 2, {0, 255, 0}},
      {"a part moved inside the backdrop",
       [&] {
         // The quad is 40 wide, so with its middle at 18 its left edge lies at 18 - 20 = -2, and
         // the lower-left corner of the view shows the black background.
         sky->transform()->SetLocalPosition({18, 0, 20});
       },
       2,
       2,
       {0, 0, 0}},
      // The sky now ends left of the middle, left of (36, 20); seen wider, that end moves in past it.
      {"a wider view", [&] { camera->SetFieldOfView(100); }, 36, 20, {0, 0, 0}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // The sample column 36 picks out the wider view case. Its pixel must show sky beforehand,
    // green since the first case, or finding black afterwards would prove nothing.
    if (c.x == 36) {
      EXPECT_GT(At(36, 20).g, 250) << "the sky, before the view widens";
    }
    c.apply();
    Frame();
    EXPECT_EQ(renderer->lastBackdropsDrawn(), 1);
    const Pixel p = At(c.x, c.y);
    EXPECT_NEAR(p.r, c.expected.r, 2);
    EXPECT_NEAR(p.g, c.expected.g, 2);
    EXPECT_NEAR(p.b, c.expected.b, 2);
    // A frame without a change must go back to the kept picture, so one edit costs a single
    // redraw.
    Frame();
    EXPECT_EQ(renderer->lastBackdropsDrawn(), 0);
  }
}

// Additive glows add up in any order, so a run of them is drawn a batch per mesh rather than one
// call each, far to near, and the picture is the same sum.
TEST_F(RenderTest, AdditiveGlowsBatchAcrossDepthAndAddUpTheSame) {
  const auto shared = [](std::shared_ptr<Material> m, std::shared_ptr<Mesh> mesh, float z) {
    GameObject* go = GameObject::Create("Glow");
    go->transform()->SetPosition({0, 0, z});
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(m));
  };
  auto glow = std::make_shared<Material>(Shader::Find("Particles/Additive"), Color(0.05f, 0, 0, 1));
  auto big = MeshPrimitives::Cube(1), small = MeshPrimitives::Cube(0.9f);
  // Eight glows of two meshes, alternating from far to near.
  for (int i = 0; i < 8; ++i) shared(glow, i % 2 ? small : big, 2.0f - 0.2f * i);
  Frame();
  EXPECT_LE(renderer->lastDrawCalls(), 2) << "one call per mesh, not one per glow";
  // Eight cubes show a front and a back face each, making 16. Exactly summed that is 16 * 0.05 *
  // 255 = 204; with each 12.75 rounded to 13 it is 208, still within the tolerance.
  EXPECT_NEAR(At(kW / 2, kH / 2).r, 204, 8) << "sixteen faces of 0.05 each, rounded one by one";
}

// The grouping stops at an alpha-blended piece: a glow behind it must stay behind it.
TEST_F(RenderTest, AnAlphaBlendedPieceBetweenGlowsHidesThoseBehindIt) {
  auto far = std::make_shared<Material>(Shader::Find("Particles/Additive"), Color(1, 0, 0, 1));
  auto near = std::make_shared<Material>(Shader::Find("Particles/Additive"), Color(0, 1, 0, 1));
  auto cover = std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"), Color(0, 0, 1, 1));
  auto mesh = MeshPrimitives::Quad();
  // The camera is at z = -5, so the larger z is farther away: red glow, then blue cover, then
  // green glow.
  for (auto [m, z] : {std::pair{far, 2.0f}, std::pair{cover, 1.0f}, std::pair{near, 0.0f}}) {
    GameObject* go = GameObject::Create("Layer");
    go->transform()->SetPosition({0, 0, z});
    go->AddComponent<MeshFilter>(mesh);
    go->AddComponent<MeshRenderer>(m);
  }
  Frame();
  const Pixel c = At(kW / 2, kH / 2);
  // The opaque cover replaces red with blue, and the near glow adds green, giving (0, 255, 255).
  // Red would appear if the far glow were grouped with the near one and drawn after the cover.
  EXPECT_EQ(c.r, 0) << "the far glow was drawn over the cover";
  EXPECT_GT(c.g, 250);
  EXPECT_GT(c.b, 250);
}
