/*
 * Checks how a game type and a level index become a visible look: the chosen theme, ambient light,
 * scenery, effects, the fixed background and the ball's break style. The fixture tests call change
 * on a ChangeThemes or ChangeBackgrounds component, then read the outcome back from scene objects,
 * RenderSettings or the static ChangeThemes::m_chooseTheme. That static finds the choice through
 * the scene, so each fixture builds its own objects and shuts the engine down afterwards. Cases
 * within one test share a scene and run in order, so what an earlier switch left behind can matter
 * to a later one.
 */
#include "tower/Theme.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture2D.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "support/ClassState.h"
#include "tower/Base.h"
#include "tower/ChangeBackgrounds.h"
#include "tower/ChangeThemes.h"
#include "tower/TextureChanger.h"

namespace {
// The "colorScheme" object with 16 themes and a boss theme; theme i is lit
// with (i / 100, 0, 0, 1) so the ambient light tells which one is shown.
class ThemeTest : public ::testing::Test {
 protected:
  // Everything change works on has to exist before a test calls it: both parents, the base
  // background, the theme list and the boss theme. The ball is here because a switch also sets the
  // break style, which the tests read from ball->isGlass.
  void SetUp() override {
    RenderSettings::Reset();
    Debug::ClearLog();
    GameObject* scheme = GameObject::Create("colorScheme");
    themes = scheme->AddComponent<ChangeThemes>();
    themes->m_BackGroundParent = GameObject::Create("BackGrounds");
    themes->m_EffectParent = GameObject::Create("Effects");
    themes->m_BackGroundBase = GameObject::Create("BackGroundBase");
    // Slot i holds the object named "Theme" plus i, so the name of a chosen theme tells which slot
    // it came from.
    for (int i = 0; i < ChangeThemes::kThemeCount; ++i) themes->m_Themes.push_back(MakeTheme(i));
    themes->m_BossTheme = MakeTheme(99);
    ball = GameObject::Create("ball")->AddComponent<mc>();
  }
  void TearDown() override { Engine::Shutdown(); }

  // The base light is green while the theme lights are shades of red, so a fallback to the base
  // light can't be mistaken for a theme's own. Types repeat every seven themes: theme 5 gets type
  // 5, theme 12 gets 5 again, and the boss theme, made with 99, gets 1.
  GameObject* MakeTheme(int i) {
    GameObject* go = GameObject::Create("Theme" + std::to_string(i));
    auto* t = go->AddComponent<Theme>();
    t->m_ThemeLight = Color(i / 100.0f, 0, 0, 1);
    t->m_baseLight = Color(0, 1, 0, 1);
    t->m_ThemeType = static_cast<ThemeType>(i % 7);
    return go;
  }
  static Theme* ThemeOf(const Ref<GameObject>& go) { return go->GetComponent<Theme>(); }
  // An object template with a recognisable name.
  static GameObject* Template(const std::string& name) {
    Resources::RegisterTemplate(name, [](GameObject&) {});
    return Resources::LoadTemplate(name);
  }
  // Counts children that are switched on themselves. Replaced scenery stays under its parent but
  // inactive, so this number can be lower than childCount.
  static int ActiveChildren(const Ref<GameObject>& parent) {
    int n = 0;
    for (Transform* c : parent->transform()->children()) n += c->gameObject()->activeSelf();
    return n;
  }

  ChangeThemes* themes = nullptr;
  mc* ball = nullptr;
};

// Indices 0 to 15 stand for themselves and larger ones are taken modulo 15, so 15 stays 15, 16
// becomes 1 and 300 becomes 0. The break style follows the reduced number: 22 reduces to 7 and has
// style 0, just as 6 and 9 do, while 16 reduces to 1 and has style 1.
TEST(ThemeIndexTest, LevelTypeAndBreakStyleByIndex) {
  struct Case {
    int index, levelType, breakStyle;
  } cases[] = {
      {0, 0, 2},   {1, 1, 1},   {4, 4, 1},  {5, 5, 2},  {6, 6, 0},  {9, 9, 0},    {10, 10, 2}, {11, 11, 2},
      {14, 14, 2}, {15, 15, 2}, {16, 1, 1}, {20, 5, 2}, {22, 7, 0}, {299, 14, 2}, {300, 0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeThemes::getLevelType(c.index), c.levelType) << c.index;
    EXPECT_EQ(ChangeThemes::BreakStyleOf(c.index), c.breakStyle) << c.index;
  }
}

// Types 0 and -1 pick by index, types 1 and 2 pick the boss theme. With type 1 and index 7 the
// boss theme is shown, yet the ball gets style 0, the style of index 7.
TEST_F(ThemeTest, ChoosesThemeByReducedIndexOrBossByType) {
  struct Case {
    int gameType, index, expected;  // expected theme number, 99 the boss theme
    int breakStyle;                 // the ball's, by the index even for the boss theme
  } cases[] = {{0, 1, 1, 1},  {0, 15, 15, 2}, {0, 16, 1, 1}, {0, 300, 0, 2},
               {-1, 7, 7, 0}, {1, 7, 99, 0},  {2, 0, 99, 2}};
  for (const Case& c : cases) {
    themes->change(c.gameType, c.index);
    const Theme* chosen = ChangeThemes::m_chooseTheme();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name(), "Theme" + std::to_string(c.expected)) << c.gameType << "," << c.index;
    EXPECT_EQ(ball->isGlass, c.breakStyle) << c.gameType << "," << c.index;
    // The base background starts out active, so a switch has to hide it.
    EXPECT_FALSE(themes->m_BackGroundBase->activeSelf());
  }
}

// Covers three ways to miss a theme: an empty slot, a list shorter than the reduced index, and a
// negative index.
TEST_F(ThemeTest, MissingOrOutOfRangeThemesFallBackToTheBossTheme) {
  themes->m_Themes[3] = nullptr;
  themes->change(0, 3);
  EXPECT_EQ(ChangeThemes::m_chooseTheme(), ThemeOf(themes->m_BossTheme));
  // Index 12 needs no reduction, but only slots 0 to 9 are left, so the lookup has to check the
  // real list size and not just kThemeCount.
  themes->m_Themes.resize(10);
  themes->change(0, 12);
  EXPECT_EQ(ChangeThemes::m_chooseTheme(), ThemeOf(themes->m_BossTheme));
  themes->change(0, -4);
  EXPECT_EQ(ChangeThemes::m_chooseTheme(), ThemeOf(themes->m_BossTheme));
  // With no boss either there is no theme: logged, nothing chosen, nothing crashes.
  themes->m_BossTheme = nullptr;
  // The previous call chose the boss theme. That choice must be cleared here, not kept as a
  // leftover.
  themes->change(0, 12);
  EXPECT_EQ(ChangeThemes::m_chooseTheme(), nullptr);
  EXPECT_FALSE(Debug::logList().empty());
}

// The theme's light gives way to the base light only when all four channels are exactly 0. Alpha
// counts as well, and there is no tolerance: a blue of 1e-6 is enough to keep the theme's light.
TEST_F(ThemeTest, ThemeLightWinsUnlessExactlyZero) {
  struct Case {
    Color themeLight, expected;
  } cases[] = {
      {{0.5f, 0.4f, 0.3f, 1}, {0.5f, 0.4f, 0.3f, 1}},
      {{0, 0, 0, 0}, {0, 1, 0, 1}},
      {{0, 0, 0, 1}, {0, 0, 0, 1}},  // opaque black is a light of its own
      {{0, 0, 1e-6f, 0}, {0, 0, 1e-6f, 0}},
  };
  for (const Case& c : cases) {
    ThemeOf(themes->m_Themes[2])->m_ThemeLight = c.themeLight;
    themes->change(0, 2);
    EXPECT_EQ(RenderSettings::ambientLight(), c.expected);
  }
}

TEST_F(ThemeTest, SceneryIsReplacedAndEffectsOnlyWhenTheThemeHasThem) {
  Theme* withBoth = ThemeOf(themes->m_Themes[1]);
  withBoth->m_BackGround = Template("SkyA");
  withBoth->m_Effect = Template("SnowA");
  Theme* sceneryOnly = ThemeOf(themes->m_Themes[2]);
  sceneryOnly->m_BackGround = Template("SkyB");

  themes->change(0, 1);
  ASSERT_EQ(themes->m_BackGroundParent->transform()->childCount(), 1);
  EXPECT_EQ(themes->m_BackGroundParent->transform()->GetChild(0)->gameObject()->name(), "SkyA");
  ASSERT_EQ(ActiveChildren(themes->m_EffectParent), 1);

  // The old scenery remains as child 0 and is only hidden, so the new one is found at index 1.
  themes->change(0, 2);
  EXPECT_EQ(ActiveChildren(themes->m_BackGroundParent), 1);
  EXPECT_EQ(themes->m_BackGroundParent->transform()->GetChild(1)->gameObject()->name(), "SkyB");
  EXPECT_TRUE(themes->m_BackGroundParent->transform()->GetChild(1)->gameObject()->activeSelf());
  // A theme without effects leaves the previous ones shown.
  EXPECT_EQ(ActiveChildren(themes->m_EffectParent), 1);

  // A theme without scenery still hides the old one.
  themes->change(0, 3);
  EXPECT_EQ(ActiveChildren(themes->m_BackGroundParent), 0);

  // Theme 1 was shown before, but its effect is created again: two children under the effect
  // parent, of which just the newer is active.
  themes->change(0, 1);
  EXPECT_EQ(ActiveChildren(themes->m_EffectParent), 1) << "old effects hidden, new ones shown";
  EXPECT_EQ(themes->m_EffectParent->transform()->childCount(), 2);
}

// The static lookup goes by the object name "colorScheme", so renaming that object makes the
// chosen theme unreachable even though the component still holds it.
TEST_F(ThemeTest, ChosenThemeIsFoundThroughTheColorSchemeObject) {
  EXPECT_EQ(ChangeThemes::m_chooseTheme(), nullptr) << "nothing chosen before the first switch";
  themes->change(0, 5);
  EXPECT_EQ(ChangeThemes::m_chooseTheme(), ThemeOf(themes->m_Themes[5]));
  EXPECT_EQ(ChangeThemes::m_chooseTheme()->m_ThemeType, ThemeType::ShuiGuo);
  themes->gameObject()->SetName("other");
  EXPECT_EQ(ChangeThemes::m_chooseTheme(), nullptr);
}

// The eleven fixed backgrounds: the boss one (0) for boss-type themes, one of
// 1 to 9 by index in normal play, none for a hell stage's own themes; 10 is a spare.
class ChangeBackgroundsTest : public ::testing::Test {
 protected:
  // Static state such as Base::GameMode outlives a test, so it is reset both before and after. The
  // raw pointers in objects follow the numbering of the background fields, which lets Shown loop
  // over them.
  void SetUp() override {
    ClassState::ResetAll();
    backgrounds = GameObject::Create("Backgrounds")->AddComponent<ChangeBackgrounds>();
    Ref<GameObject>* all[] = {&backgrounds->background0, &backgrounds->background1, &backgrounds->background2,
                              &backgrounds->background3, &backgrounds->background4, &backgrounds->background5,
                              &backgrounds->background6, &backgrounds->background7, &backgrounds->background8,
                              &backgrounds->background9, &backgrounds->background10};
    for (int k = 0; k <= 10; ++k) {
      *all[k] = GameObject::Create("background" + std::to_string(k));
      objects[k] = all[k]->get();
    }
  }
  void TearDown() override {
    Engine::Shutdown();
    ClassState::ResetAll();
  }
  // The one background shown, -1 for none; fails when more than one is.
  int Shown() const {
    int shown = -1;
    for (int k = 0; k <= 10; ++k) {
      if (!objects[k]->activeSelf()) continue;
      EXPECT_EQ(shown, -1) << "background " << shown << " and " << k << " both shown";
      shown = k;
    }
    return shown;
  }

  ChangeBackgrounds* backgrounds = nullptr;
  GameObject* objects[11] = {};
};

TEST_F(ChangeBackgroundsTest, OneBackgroundByIndexInNormalPlayAndTheBossOneForBossThemes) {
  struct Case {
    int gameMode, gameType, index;
    int shown;
  };
  // In normal play the last digit of the index decides: 13 shows background 3, while 0, 10 and 20
  // end in 0 and show none. A type of 1 shows background 0 in mode 0 and in mode 2 alike.
  for (const Case& c : {Case{0, 0, 3, 3}, Case{0, 0, 9, 9}, Case{0, -1, 4, 4}, Case{0, 0, 13, 3}, Case{0, 0, 10, -1},
                        Case{0, 0, 0, -1}, Case{0, 0, 20, -1}, Case{0, 1, 5, 0}, Case{2, 1, 5, 0}, Case{2, 0, 3, -1}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << ", type " << c.gameType << ", index " << c.index);
    // Starting with all eleven visible proves that change hides the others and doesn't merely
    // switch one on.
    for (GameObject* g : objects) g->SetActive(true);
    Base::GameMode = c.gameMode;
    backgrounds->change(c.gameType, c.index);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST(TextureChangerTest, ItsTextureGoesOnTheSharedMaterialWhenItIsCreated) {
  auto material = std::make_shared<Material>();
  auto texture = std::make_shared<Texture2D>(2, 2);
  GameObject* go = GameObject::Create("reskin");
  // The object is inactive while the component is added, so the material and texture can be
  // assigned before activation runs its start-up code. The check in between shows that assigning
  // the fields alone does nothing.
  go->SetActive(false);
  auto* changer = go->AddComponent<TextureChanger>();
  changer->mat = material;
  changer->texturte = texture;
  EXPECT_EQ(material->GetTexture("_Texture"), nullptr);
  go->SetActive(true);
  EXPECT_EQ(material->GetTexture("_Texture"), texture);
  Engine::Shutdown();
}
}  // namespace
