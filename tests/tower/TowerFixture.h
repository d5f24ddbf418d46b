/*
 * Sets up the tables and scene objects that tower construction tests work on. SetUp only fills
 * in-memory maps with default rows, so a test can change single rows before CreateScene writes
 * them to disk. CreateScene then creates the ball, the UI and an inactive Base, fills Base's
 * fields and activates it last. A theme is separate: tests that want one call CreateTheme. Results
 * are read back through Layers, LogHas and the pointers the fixture keeps.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/RunOutcome.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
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
#include "ui/UI.h"

// A game scene reduced to what level construction touches: level tables
// written to a temporary folder, small layer templates whose children carry
// every tag the rules look at, a chosen theme with its own materials, the
// ball controller and the UI controller. The store is in memory.
class TowerFixture : public ::testing::Test {
 protected:
  // Child names and tags in every layer template come from this list, in this order.
  static constexpr const char* kPieceTags[] = {"Untagged",       "Fail",  "chenshi",    "Fail_0",
                                               "dragonfruit",    "wall",  "window",     "fence",
                                               "warning labels", "candy", "miner lamp", "zhizhu"};

  // Prepares the store, search path, static state and table defaults, but creates no scene objects
  // and writes no files.
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Resources::SetSearchPaths({dir});
    ClassState::ResetAll();
    Debug::ClearLog();
    // A fixed seed makes random choices repeat from run to run.
    Random::InitState(7);
    // Keyed by row number in "variable.csv". Rows that are not set here or by a test are written
    // as 0.
    variables[Config::RowIndex(Config::FailBlessCount)] = 2;
    variables[Config::RowIndex(Config::PumpinBoxCount)] = 0;
    variables[Config::RowIndex(Config::GiftStartLevel)] = 5;
    // Level rows get type 0 and a color equal to the last digit of the row, so row 13 has color 3
    // and row 20 has color 0.
    for (int row = 1; row <= Config::kLevelRows; ++row) grade[row] = Row(row, "", {2, 1}, 0, row % 10, "0#0#0");
    for (int row = 1; row <= 10; ++row) reward[row] = Row(row, "", {1, 1, 1}, 2, 4, "0#0#0");
    for (int row = 1; row <= 4; ++row) hell[row] = HellRow(row, "Stage " + std::to_string(row), "");
  }

  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
    ClassState::ResetAll();
  }

  // A "GradeSet.csv" / "RewardSet.csv" row: id, manual, degree1 … degree10, type, color, boost.
  static std::string Row(int id, const std::string& manual, std::vector<int> degrees, int type, int color,
                         const std::string& boost) {
    // Short degree lists are padded with zeros and longer ones cut, so the columns after them stay
    // in place. For example {2, 1} with id 1, type 0 and color 1 gives
    // "1,,2,1,0,0,0,0,0,0,0,0,0,1,0#0#0".
    degrees.resize(10, 0);
    std::string line = std::to_string(id) + "," + manual;
    for (int d : degrees) line.append(",").append(std::to_string(d));
    return line.append(",")
        .append(std::to_string(type))
        .append(",")
        .append(std::to_string(color))
        .append(",")
        .append(boost);
  }
  // The type is fixed at 0 and the color at 1. HellRow(2, "Stage 2", "") gives "2,Stage
  // 2,desc,,0,1,0#0#0", with the manual column left empty.
  static std::string HellRow(int id, const std::string& name, const std::string& manual,
                             const std::string& boost = "0#0#0") {
    return std::to_string(id) + "," + name + ",desc," + manual + ",0,1," + boost;
  }

  // Called by CreateScene. Edits to the maps after that don't reach the files unless a test calls
  // this again.
  void WriteTables() {
    const std::string header =
        "id,manual,degree1,degree2,degree3,degree4,degree5,degree6,degree7,degree8,degree9,degree10,type,color,boost\n";
    Write("GradeSet.csv", header, grade);
    Write("RewardSet.csv", header, reward);
    Write("GradeSetHell.csv", "id,name,desc,manual,type,color,boost\n", hell);
    std::ofstream v(dir / "variable.csv");
    v << "name,value,note\n";
    // Indexing the map inserts a 0 for a row that was never set, which is why this can't be a
    // const method.
    for (int row = 1; row <= 26; ++row) v << "v" << row << "," << variables[row] << ",\n";
  }

  // The map is ordered by id, so the rows come out in ascending order whatever order a test added
  // them in.
  void Write(const char* file, const std::string& header, const std::map<int, std::string>& rows) {
    std::ofstream out(dir / file);
    out << header;
    for (const auto& [id, line] : rows) out << line << "\n";
  }

  // A layer template of a tier: a root named like "t4_1" with one child per tag.
  static GameObject* LayerTemplate(int tier, int index) {
    std::string name = "t";
    name.append(std::to_string(tier)).append("_").append(std::to_string(index));
    // Several scenes ask for the same names, so a template is registered once and found again
    // later.
    if (!Resources::HasTemplate(name))
      Resources::RegisterTemplate(name, [](GameObject& root) {
        for (const char* tag : kPieceTags) {
          GameObject* piece = GameObject::Create(tag, root.transform());
          piece->SetTag(tag);
          // Each piece gets a material of its own, so a material swapped or shared by the code
          // under test can be told from the original.
          piece->AddComponent<MeshRenderer>(std::make_shared<Material>());
        }
      });
    return Resources::LoadTemplate(name);
  }

  // The builder keeps the tag pointer, not a copy of the text, so pass a string literal or
  // something that lives as long as the template. A name that is already registered keeps its
  // first tag.
  static GameObject* TaggedTemplate(const std::string& name, const char* tag) {
    if (!Resources::HasTemplate(name)) Resources::RegisterTemplate(name, [tag](GameObject& root) { root.SetTag(tag); });
    return Resources::LoadTemplate(name);
  }

  // Template names count from 0: Tier(4, 3) holds "t4_0", "t4_1" and "t4_2". A count of 0 gives an
  // empty tier.
  static std::vector<Ref<GameObject>> Tier(int tier, int count) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < count; ++i) out.emplace_back(LayerTemplate(tier, i));
    return out;
  }

  // The chosen theme of the scene's "colorScheme" object, with its own materials.
  Theme* CreateTheme(ThemeType type) {
    GameObject* scheme = GameObject::Create("colorScheme");
    auto* themes = scheme->AddComponent<ChangeThemes>();
    GameObject* themeObject = GameObject::Create("Theme", scheme->transform());
    theme = themeObject->AddComponent<Theme>();
    theme->m_ThemeType = type;
    theme->m_Panzi = std::make_shared<Material>();
    theme->x_Panzi = std::make_shared<Material>();
    theme->m_DiePanzi = std::make_shared<Material>();
    theme->m_ClinderMat = std::make_shared<Material>();
    themes->m_chooseThemeInstance = theme;
    return theme;
  }

  // Writes the tables, then creates the ball controller, the UI and Base with
  // its first platform at 0 and the first layer at height 0 as well, so the
  // layer heights read as the sum of the spacings above them.
  Base* CreateScene(int beginCount = 2) {
    WriteTables();
    ball = GameObject::Create("Ball")->AddComponent<mc>();
    ui = GameObject::Create("UI")->AddComponent<UI>();
    GameObject* root = GameObject::Create("Base");
    // Base must stay inactive until its fields are filled, since activation runs its start-up code
    // on them.
    root->SetActive(false);
    base = root->AddComponent<Base>();
    GameObject* first = GameObject::Create("firstPlatform", root->transform());
    for (const char* tag : {"Untagged", "chenshi", "dragonfruit", "wall", "candy"}) {
      GameObject* piece = GameObject::Create(tag, first->transform());
      piece->SetTag(tag);
      piece->AddComponent<MeshRenderer>(std::make_shared<Material>());
    }
    base->firstPlatform = first;
    // Entry 0 of platforms is the first platform. Layers relies on this and starts at entry 1.
    base->platforms = {Ref<GameObject>(first)};
    base->mainBranch = GameObject::Create("mainBranch");
    base->UnitGeom = TaggedTemplate("segment", "Untagged");
    base->finish = TaggedTemplate("finish", "Finish");
    base->boost = TaggedTemplate("boostPickup", "Boost");
    base->flash = TaggedTemplate("flashPickup", "Flash");
    base->pumpin = TaggedTemplate("pumpinPickup", "pumpin");
    // The tier number is part of each template name, so a layer's name shows which list it was
    // drawn from.
    base->begin = Tier(1, beginCount);
    base->easy = Tier(2, 2);
    base->mid = Tier(3, 2);
    base->hard = Tier(4, 3);
    base->harder = Tier(5, 2);
    base->hell = Tier(6, 6);
    base->currentYOffset = 0;
    base->constructAngle = 0;
    root->SetActive(true);
    // Assigned after activation, so these values hold whatever start-up did to them.
    Base::currentSpirit = 1;
    Base::isInifiteSpirite = false;
    return base;
  }

  // Layers only: entry 0 (first platform) and the finish left out.
  std::vector<GameObject*> Layers() const {
    std::vector<GameObject*> out;
    for (std::size_t i = 1; i < base->platforms.size(); ++i) {
      GameObject* p = base->platforms[i].get();
      if (p && !p->CompareTag("Finish")) out.push_back(p);
    }
    return out;
  }

  // Looks for the text anywhere within a log line, so a fragment of the message is enough.
  bool LogHas(const std::string& text) const {
    for (const auto& line : Debug::logList())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // scratch_ must be declared before dir: members are initialised in declaration order, and dir
  // takes its path from scratch_.
  ScratchDir scratch_{"tower"};
  const std::filesystem::path dir = scratch_.path();
  std::map<int, int> variables;
  std::map<int, std::string> grade, reward, hell;
  // Null until CreateScene has run; theme is null until CreateTheme has.
  Base* base = nullptr;
  mc* ball = nullptr;
  UI* ui = nullptr;
  Theme* theme = nullptr;
};
