/*
 * Tests a component that fills the label beside it with a translated text each time its object is
 * shown. The fixture writes a two-row table to a scratch directory, and Label builds an object
 * whose fields are set while it is inactive, so that activation does the lookup. From there the
 * tests follow the text through placeholder filling, colour markup and upper-casing, and the
 * label's colour through a seeded random draw. The last test calls the upper-casing function
 * directly and needs no fixture.
 */
#include "services/LocalizedText.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "services/LanguageLocalizationManager.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
class LocalizedTextTest : public ::testing::Test {
 protected:
  // LEVEL has a real text in all nine languages, while COINS is meaningful only in English. The
  // table is on disk before a label can ask for it.
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    std::ofstream(dir_ / "Localization.csv", std::ios::binary)
        << "LEVEL,Level XXX,Level XXX,Livello XXX,Nivel XXX,Nível XXX,レベルXXX,第XXX关,Niveau XXX,Уровень XXX\n"
        << "COINS,Get <<XXX>> coins,a,b,c,d,e,f,g,h\n";
    savedPaths_ = Resources::searchPaths();
    Resources::SetSearchPaths({dir_});
    LanguageLocalizationManager::RegisterTemplate();
    Application::SetSystemLocale("en");
  }
  void TearDown() override {
    Engine::Shutdown();
    Resources::ClearBuiltTemplates();
    Resources::SetSearchPaths(savedPaths_);
    PlayerPrefs::Close();
    Application::SetSystemLocale("en");
  }
  // A label with a LocalizedText set up before it is shown, as a scene has it.
  static LocalizedText* Label(const std::string& key, const std::string& xxx, bool capitalized) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Label");
    // An object is active when created, and the fields are not set yet. Switching it off first
    // means that the lookup runs with the key, value and flag in place.
    go->SetActive(false);
    go->AddComponent<Text>();
    auto* l = go->AddComponent<LocalizedText>();
    l->textID = key;
    l->XXX = xxx;
    l->capitalized = capitalized;
    go->SetActive(true);
    return l;
  }
  static std::string Shown(const LocalizedText* l) { return l->GetComponent<Text>()->text(); }

  ScratchDir scratch_{"localized"};
  const fs::path dir_ = scratch_.path();
  std::vector<fs::path> savedPaths_;
};

TEST_F(LocalizedTextTest, PlaceholderIsFilledAndCapitalizedInTheSystemLanguage) {
  const struct {
    const char* locale;
    bool capitalized;
    const char* expected;
  } cases[] = {
      {"en", false, "Level 7"},   {"en", true, "LEVEL 7"}, {"ru", true, "УРОВЕНЬ 7"},
      {"pt_BR", true, "NÍVEL 7"}, {"ja", true, "レベル7"}, {"zh_CN", true, "第7关"},
  };
  for (const auto& c : cases) {
    Application::SetSystemLocale(c.locale);
    EXPECT_EQ(Shown(Label("LEVEL", "7", c.capitalized)), c.expected) << c.locale;
    // The language is fixed when the table loads: start afresh for the next one.
    Engine::Shutdown();
  }
}

TEST_F(LocalizedTextTest, MissingKeyShowsStringNotFound) {
  EXPECT_EQ(Shown(Label("NO_SUCH_KEY", "7", false)), "String not found!");
}

// Changing XXX alone leaves "Level 7" on the label. The new value shows only after the object has
// been switched off and on again.
TEST_F(LocalizedTextTest, EveryShowingFillsTheLabelAgain) {
  LocalizedText* l = Label("LEVEL", "7", false);
  l->gameObject()->SetActive(false);
  l->XXX = std::string("8");
  EXPECT_EQ(Shown(l), "Level 7");
  l->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(l), "Level 8");
}

// Upper-casing comes after the markup is expanded, so the tags themselves turn into capitals, and
// the rich text parser has to accept them.
TEST_F(LocalizedTextTest, CapitalizedMarkupStillColours) {
  const std::string shown = Shown(Label("COINS", "5", true));
  EXPECT_EQ(shown, "GET <COLOR=#FFFFFFFF>5</COLOR> COINS");
  const auto runs = RichText::Parse(shown);
  // The three runs are the text before the number, the coloured "5" and the text after it. The
  // assertion stops the test before runs[1] is read if there are fewer.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_TRUE(runs[1].colored);
  EXPECT_EQ(runs[1].text, "5");
}

TEST_F(LocalizedTextTest, RandomColourComesFromTheGradient) {
  Gradient range;
  // Red at 0 and blue at 1, both opaque. A draw of t therefore gives red 1 - t and blue t:
  // 0.028976 for seed 1234 leaves 0.971024 red.
  range.SetKeys({{glm::vec3(1, 0, 0), 0}, {glm::vec3(0, 0, 1), 1}}, {{1, 0}, {1, 1}});
  GameObject* go = GameObject::CreateWith<RectTransform>("Label");
  go->SetActive(false);
  go->AddComponent<Text>()->SetColor(Colors::white);
  auto* l = go->AddComponent<LocalizedText>();
  l->textID = "LEVEL";
  l->randomColor = true;
  l->colorRange = range;

  // The generator seeded, its first draw picks the colour: 0.029 of the way from red to blue for seed 1234,
  // 0.535 for seed 7.
  struct Case {
    unsigned seed;
    Color colour;
  };
  for (const Case& c : {Case{1234, {0.971024f, 0, 0.028976f, 1}}, Case{7, {0.465079f, 0, 0.534921f, 1}}}) {
    SCOPED_TRACE(c.seed);
    // Seeding has to come before the object is shown again, because the showing makes the draw.
    Random::InitState(c.seed);
    go->SetActive(false);
    go->SetActive(true);
    const Color shown = go->GetComponent<Text>()->color();
    EXPECT_NEAR(shown.r, c.colour.r, 1e-5f);
    EXPECT_EQ(shown.g, 0.0f);
    EXPECT_NEAR(shown.b, c.colour.b, 1e-5f);
    EXPECT_EQ(shown.a, 1.0f);
  }
}

// Covers the accented Latin and the Cyrillic letters, and checks that characters without a
// capital, such as kana, Chinese characters and signs, pass through unchanged.
TEST(LocalizedTextUpperTest, UpperCasesTheLettersOfEveryGameLanguage) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"level 7", "LEVEL 7"},
      {"ça déjà l'été", "ÇA DÉJÀ L'ÉTÉ"},
      {"größe über", "GRÖßE ÜBER"},  // ß has no single upper-case letter
      {"¡niño! ação", "¡NIÑO! AÇÃO"},
      {"città perché", "CITTÀ PERCHÉ"},
      {"ÿ łódź ő ı", "Ÿ ŁÓDŹ Ő I"},
      {"привет, ёж ў", "ПРИВЕТ, ЁЖ Ў"},
      {"レベル７ 第7关", "レベル７ 第7关"},
      {"× ÷ µ", "× ÷ µ"},
      {"ok\xC3", "OK\xC3"},  // a cut-off sequence is kept as it is
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizedText::ToUpper(c.in), c.out) << c.in;
}
}  // namespace
