/*
 * Checks how colorManager picks a theme and palette entry from the level tables and copies that
 * entry's colours onto shared materials. A test writes its tables, calls Build to assemble an
 * inactive "colorScheme", adjusts it if needed, then calls Wake, which makes the first choice and
 * applies it. After that, tests set color or call ChangeThemes, ApplyPalette, the glow methods or
 * the progress blend directly. The level comes from Loading::stageNo and a hell stage from
 * Base::GameMode, both static, so they are set before the call that reads them and reset between
 * tests.
 */
#include "tower/colorManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "support/ClassState.h"
#include "support/ScratchDir.h"
#include "tower/Base.h"
#include "tower/ChangeThemes.h"
#include "tower/Theme.h"
#include "ui/Loading.h"

namespace fs = std::filesystem;

namespace {
// Red rises and blue falls with the index, so each entry has its own colour and a wrong index
// shows up: entry 3 is (0.3, 0.5, 0.7, 1).
Color Main(int i) { return {i / 10.0f, 0.5f, 1 - i / 10.0f, 1}; }
// A grey that differs per index, so the specular colour can be traced to its entry separately from
// the main colour. Entry 3 has 0.15 in each of the three channels.
Color SpecularOf(int i) { return {0.05f * i, 0.05f * i, 0.05f * i, 1}; }

// The tint marks which palette a colour came from, because Build gives each of its five palettes a
// different one. A material that took its colour from the wrong palette then fails the comparison.
std::vector<std::shared_ptr<Material>> Palette(float tint) {
  std::vector<std::shared_ptr<Material>> out;
  for (int i = 0; i < colorManager::kPaletteSize; ++i) {
    auto m = std::make_shared<Material>(nullptr, Main(i) * tint);
    m->SetColor("_SpecColor", SpecularOf(i));
    out.push_back(m);
  }
  return out;
}

// A game scene's "colorScheme": 16 themes and a boss theme, palettes of ten,
// and level tables written for the case at hand.
class ColorManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClassState::ResetAll();
    Debug::ClearLog();
    Resources::SetSearchPaths({dir_});
  }
  void TearDown() override {
    Engine::Shutdown();
    ClassState::ResetAll();
    // The search path is shared by the whole test program, so it is pointed away from this
    // fixture's own folder again.
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
  }

  // Level rows: row → (type, color); every other row reads 0.
  void LevelTable(const std::map<int, std::pair<int, int>>& rows) {
    std::ofstream f(dir_ / "GradeSet.csv");
    f << "id,manual,degree1,degree2,degree3,degree4,degree5,degree6,degree7,degree8,degree9,degree10,type,color,"
         "boost\n";
    for (int r = 1; r <= Config::kLevelRows; ++r) {
      auto it = rows.find(r);
      // A row that is not listed gets type 0 and color 0, which means no boss theme and no color
      // of its own.
      const auto [type, color] = it == rows.end() ? std::pair(0, 0) : it->second;
      f << r << ",,1,0,0,0,0,0,0,0,0,0," << type << "," << color << ",0\n";
    }
  }
  // Only count rows are written, so a test can also ask for a hell stage beyond the end of the
  // table.
  void HellTable(const std::map<int, std::pair<int, int>>& rows, int count) {
    std::ofstream f(dir_ / "GradeSetHell.csv");
    f << "id,name,desc,manual,type,color,boost\n";
    for (int r = 1; r <= count; ++r) {
      auto it = rows.find(r);
      const auto [type, color] = it == rows.end() ? std::pair(0, 0) : it->second;
      f << r << ",H,D,," << type << "," << color << ",0\n";
    }
  }

  // Builds the object inactive so the palettes are in place when it wakes.
  void Build() {
    // The ball has to exist before Wake, because choosing a theme also sets its break style.
    ball = GameObject::Create("ball")->AddComponent<mc>();
    scheme = GameObject::Create("colorScheme");
    scheme->SetActive(false);
    themes = scheme->AddComponent<ChangeThemes>();
    for (int i = 0; i < ChangeThemes::kThemeCount; ++i)
      themes->m_Themes.push_back(MakeTheme("Theme" + std::to_string(i)));
    themes->m_BossTheme = MakeTheme("Boss");
    colors = scheme->AddComponent<colorManager>();
    colors->mcRef = std::make_shared<Material>();
    colors->mcC = Palette(1);
    colors->mcRefTransp = std::make_shared<Material>();
    colors->mcRefSuper = std::make_shared<Material>(nullptr, Color(1, 0.9f, 0.2f, 1));
    colors->mcRefSuper->SetColor("_SpecColor", Color(1, 1, 1, 1));
    colors->platformRef = std::make_shared<Material>();
    colors->platform = Palette(0.9f);
    colors->baseCylinderRef = std::make_shared<Material>();
    colors->baseCylinder = Palette(0.8f);
    colors->badassRef = std::make_shared<Material>();
    colors->BadassRefList = Palette(0.7f);
    colors->backgroundRef = std::make_shared<Material>();
    colors->background = Palette(0.6f);
    colors->trailRef = std::make_shared<Material>();
    colors->trailGlobal = std::make_shared<Material>();
  }
  // Activation runs the start-up code of both components. Anything a test wants in place for the
  // first choice, such as a missing material, goes between Build and this call.
  void Wake() { scheme->SetActive(true); }
  GameObject* MakeTheme(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Theme>();
    return go;
  }
  std::string ChosenTheme() const {
    const Theme* t = ChangeThemes::m_chooseTheme();
    return t ? t->name() : "none";
  }

  // scratch_ has to come before dir_, which is initialised from it.
  ScratchDir scratch_{"colors"};
  const fs::path dir_ = scratch_.path();
  GameObject* scheme = nullptr;
  ChangeThemes* themes = nullptr;
  colorManager* colors = nullptr;
  mc* ball = nullptr;
};

// Stages count from 0 and rows from 1. Stage 12 with color 0 reads row 13, so it gets theme 13,
// but its palette is 12 mod 10 = 2.
TEST_F(ColorManagerTest, ChoosesThemeAndPaletteFromTheLevelRow) {
  struct Case {
    int stage;
    std::pair<int, int> row;  // type, color of the level's row
    int color;                // palette index in use
    std::string theme;
    int breakStyle;
  } cases[] = {
      {0, {0, 0}, 0, "Theme1", 1},    // row 1: color 0 keeps level mod 10
      {3, {0, 7}, 7, "Theme4", 1},    // a row color of 1 or more wins
      {12, {0, 0}, 2, "Theme13", 2},  // row 13
      {14, {0, 0}, 4, "Theme15", 2},  // row 15 needs the 16th theme
      {15, {0, 3}, 3, "Theme1", 1},   // row 16 is theme 1
      {299, {0, 0}, 9, "Theme0", 2},  // row 300: theme 300 mod 15 = 0
      {305, {0, 0}, 5, "Theme6", 0},  // past the table: row 6
      {8, {1, 2}, 2, "Boss", 0},      // a boss-type row shows the boss theme; style by index 9
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // Each case writes a new table under the same file name, so the configuration is reset for it
    // to be read afresh.
    Config::Reset();
    LevelTable({{Config::LevelRow(c.stage), c.row}});
    Loading::stageNo = c.stage;
    Build();
    Wake();
    EXPECT_EQ(Base::currentLevel, c.stage);
    EXPECT_EQ(colors->color, c.color);
    // Base::currentColor keeps the row's raw value, 0 included, while colors->color holds the
    // palette index worked out from it.
    EXPECT_EQ(Base::currentColor, c.row.second);
    EXPECT_EQ(ChosenTheme(), c.theme);
    EXPECT_EQ(ball->isGlass, c.breakStyle);
    EXPECT_EQ(colors->mcRef->color(), Main(c.color));
    // The next case builds another "colorScheme", and the theme lookup goes by that name, so the
    // old scene has to go first.
    Engine::Shutdown();
  }
}

TEST_F(ColorManagerTest, HellStageTakesThemeFromTheHellRow) {
  // Hell row 2 names theme 6 as its "color"; the palette then comes from level row 6.
  LevelTable({{6, {0, 8}}});
  HellTable({{2, {0, 6}}}, 3);
  // GameMode doubles as the hell stage number here: 2 selects hell row 2, and 7 further down lies
  // beyond the three rows written.
  Base::GameMode = 2;
  Build();
  Wake();
  EXPECT_EQ(ChosenTheme(), "Theme6");
  EXPECT_EQ(colors->color, 8);

  // Re-choosing for a hell start always uses palette 0.
  colors->ChangeThemes();
  EXPECT_EQ(ChosenTheme(), "Theme6");
  EXPECT_EQ(colors->color, 0);
  EXPECT_EQ(colors->platformRef->color(), Main(0) * 0.9f);

  // A hell stage past the table keeps the level's own choice at creation.
  Engine::Shutdown();
  Base::GameMode = 7;
  Build();
  Wake();
  EXPECT_EQ(ChosenTheme(), "Theme1");
}

TEST_F(ColorManagerTest, ChangeThemesInANormalLevelReadsTheLevelRow) {
  LevelTable({{5, {0, 6}}});
  Build();
  Wake();
  // The scene woke at stage 0. Changing the stage afterwards shows that ChangeThemes reads it
  // again: stage 4 is row 5, with theme 5 and color 6.
  Loading::stageNo = 4;
  colors->ChangeThemes();
  EXPECT_EQ(ChosenTheme(), "Theme5");
  EXPECT_EQ(colors->color, 6);
  EXPECT_EQ(Base::currentColor, 6);
}

TEST_F(ColorManagerTest, PaletteEntryReachesEveryUserOfTheSharedMaterials) {
  LevelTable({});
  Build();
  std::vector<MeshRenderer*> pieces;
  for (int i = 0; i < 3; ++i) {
    GameObject* piece = GameObject::Create("Piece");
    piece->AddComponent<MeshFilter>(MeshPrimitives::Cube());
    // The renderers all hold platformRef itself, so a single change to that material must show on
    // the three pieces.
    pieces.push_back(piece->AddComponent<MeshRenderer>(colors->platformRef));
  }
  Wake();
  colors->color = 3;
  colors->ApplyPalette();
  for (MeshRenderer* r : pieces) {
    EXPECT_EQ(r->sharedMaterial()->color(), Main(3) * 0.9f);
    EXPECT_EQ(r->sharedMaterial()->specColor(), SpecularOf(3));
  }
  EXPECT_EQ(colors->baseCylinderRef->color(), Main(3) * 0.8f);
  EXPECT_EQ(colors->badassRef->color(), Main(3) * 0.7f);
  EXPECT_EQ(colors->backgroundRef->color(), Main(3) * 0.6f);
  // The transparent ball material takes its colours from mcRefSuper, not from the palette entry.
  EXPECT_EQ(colors->mcRefTransp->color(), colors->mcRefSuper->color());
  EXPECT_EQ(colors->mcRefTransp->specColor(), colors->mcRefSuper->specColor());
  EXPECT_EQ(colors->trailRef->color(), Main(3));
  EXPECT_EQ(colors->trailGlobal->color(), Main(3));
  // Colours are copied, not shared: the next entry leaves entry 3 as it was.
  colors->color = 4;
  colors->ApplyPalette();
  EXPECT_EQ(colors->platform[3]->color(), Main(3) * 0.9f);
  EXPECT_EQ(pieces[0]->sharedMaterial()->color(), Main(4) * 0.9f);
}

// A missing material or entry must leave just its own target alone. platformRef is null
// throughout, entry 0 of BadassRefList is empty, and background has only entries 0 and 1.
TEST_F(ColorManagerTest, AbsentMaterialsAndShortPalettesAreSkipped) {
  LevelTable({});
  Build();
  colors->platformRef = nullptr;
  colors->BadassRefList[0] = nullptr;
  colors->background.resize(2);
  Wake();
  colors->color = 5;
  colors->ApplyPalette();
  EXPECT_EQ(colors->badassRef->color(), Main(5) * 0.7f);
  colors->color = 0;
  colors->ApplyPalette();
  EXPECT_EQ(colors->badassRef->color(), Main(5) * 0.7f) << "an absent entry is not applied";
  colors->color = 7;
  colors->ApplyPalette();
  // Entries 5 and 7 don't exist in the shortened background palette, so the colour is still the
  // one applied for entry 0.
  EXPECT_EQ(colors->backgroundRef->color(), Main(0) * 0.6f) << "a palette too short keeps the last colour";
  EXPECT_EQ(colors->mcRef->color(), Main(7)) << "the other palettes still apply";
}

// While the glow is on, the ball and trail wear the colours of mcRefSuper. ChangeColor advances
// shift, and HuiseOff brings the ball colour back with that shift included.
TEST_F(ColorManagerTest, GlowAndTheBallColourStep) {
  LevelTable({});
  Loading::stageNo = 2;
  Build();
  auto spot = GameObject::Create("spot")->AddComponent<SpriteRenderer>();
  colors->spot = spot;
  Wake();
  ASSERT_EQ(colors->color, 2);
  colors->HuiseOn();
  EXPECT_TRUE(colors->isGlowing);
  EXPECT_EQ(colors->mcRef->color(), colors->mcRefSuper->color());
  EXPECT_EQ(colors->trailRef->color(), colors->mcRefSuper->color());

  colors->ChangeColor();  // shift 1
  EXPECT_EQ(colors->shift, 1);
  EXPECT_EQ(spot->color(), SpecularOf(2));
  colors->HuiseOff();
  EXPECT_FALSE(colors->isGlowing);
  // Specular from entry color, main colour from entry (level + shift) mod 10.
  EXPECT_EQ(colors->mcRef->specColor(), SpecularOf(2));
  EXPECT_EQ(colors->mcRef->color(), Main(3));
  EXPECT_EQ(colors->trailGlobal->color(), Main(3));
  // Eight more steps bring shift to 9, so the main colour comes from entry (2 + 9) mod 10 = 1. The
  // glow is already off, which shows that HuiseOff applies the colours regardless.
  for (int i = 0; i < 8; ++i) colors->ChangeColor();
  colors->HuiseOff();
  EXPECT_EQ(colors->mcRef->color(), Main((2 + 9) % 10));
}

// Start and end colours run from 0 to 1 in red, and in green for the specular part, so the channel
// that is read equals the blend factor itself.
TEST_F(ColorManagerTest, ProgressBlendFollowsASineEase) {
  PlayerPrefs::OpenInMemory();
  LevelTable({});
  Build();
  Wake();
  auto* base = GameObject::Create("Base")->AddComponent<Base>();
  // Five platforms make four steps, so id 2 is 2 / 4 = 0.5 of the way down and id 4 is the end.
  for (int i = 0; i < 5; ++i) base->platforms.push_back(GameObject::Create("layer"));
  auto from = std::make_shared<Material>(nullptr, Color(0, 0, 0, 1));
  from->SetColor("_SpecColor", Color(0, 0, 0, 1));
  auto to = std::make_shared<Material>(nullptr, Color(1, 1, 1, 1));
  to->SetColor("_SpecColor", Color(0, 1, 0, 1));
  auto target = std::make_shared<Material>();
  struct Case {
    int id;
    float t;
  } cases[] = {{0, 0}, {2, 0.707107f}, {4, 1}};  // halfway down: sin(0.5 * 90 degrees) = 0.7071
  for (const Case& c : cases) {
    colors->ChangeColorsLerped(target.get(), from.get(), to.get(), c.id);
    EXPECT_NEAR(target->color().r, c.t, 1e-5f) << c.id;
    EXPECT_NEAR(target->specColor().g, c.t, 1e-5f) << c.id;
  }
  // One platform: no way down, the start colour.
  base->platforms.resize(1);
  // With one platform the step count is 0, so the share of the way down can't be computed by
  // dividing. Even id 3 has to give the start colour.
  colors->ChangeColorsLerped(target.get(), from.get(), to.get(), 3);
  EXPECT_EQ(target->color(), Color(0, 0, 0, 1));
  // The store was opened by this test alone and TearDown doesn't close it.
  PlayerPrefs::Close();
}
}  // namespace
