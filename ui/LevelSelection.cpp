/*
 * Shows one page of level buttons at a time and carries a choice over to the game scene. Start
 * derives screenNo from the stored level, AllocateLevels writes each stage number into its
 * button's name, and AssignFunctions reads it back from there, so the names must be set before the
 * listeners. SelectLevel leaves the stage in Loading::stageNo and loads the game after a delay.
 */
#include "ui/LevelSelection.h"

#include <charconv>
#include <string>

#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "ui/ChStore.h"
#include "ui/Loading.h"
#include "ui/PanelEntrance.h"

namespace {
constexpr int kHomeScene = 1;
constexpr int kStoreScene = 2;
constexpr int kGameScene = 4;

// Treats a negative stored level as 0. Otherwise -45 would open page -1 with labels below 1, and
// even -1 would lock the first level.
int StoredLevel() {
  const int level = PlayerPrefs::GetInt(PrefKeys::currentLevel);
  if (level >= 0) return level;
  Debug::LogWarningOnce("LevelSelection.negative-level", "LevelSelection: stored \"currentLevel\" is " +
                                                             std::to_string(level) + "; the chooser opens on page 1");
  return 0;
}
}  // namespace

// LoadGame and LoadHome are registered as well because Invoke calls them by name.
LevelSelection::LevelSelection() {
  RegisterOperation("AllocateLevels", &LevelSelection::AllocateLevels);
  RegisterOperation("AssignFunctions", &LevelSelection::AssignFunctions);
  RegisterOperation("NextLevels", &LevelSelection::NextLevels);
  RegisterOperation("PreviousLevels", &LevelSelection::PreviousLevels);
  RegisterOperation("Home", &LevelSelection::Home);
  RegisterOperation("WatchVideoToGetCoins", &LevelSelection::WatchVideoToGetCoins);
  RegisterOperation("ButtonPress", &LevelSelection::ButtonPress);
  RegisterOperation("AddDynamicLevelFunction", &LevelSelection::AddDynamicLevelFunction);
  RegisterOperation("LoadGame", &LevelSelection::LoadGame);
  RegisterOperation("LoadHome", &LevelSelection::LoadHome);
}

void LevelSelection::DeclareReferences(References& refs) {
  refs.Field("levelPanel", levelPanel, References::kRequired);
  refs.Field("loadingScreen", loadingScreen, References::kRequired);
  refs.Field("sound", sound, References::kOptional);
  refs.Field("pageText", pageText, References::kOptional);
  // AllocateLevels takes the buttons by position, so each of the thirty children is declared.
  for (int k = 0; k < kLevelsPerPage; ++k) refs.ChildAt("levelPanel", levelPanel, k);
}

// The pause screen leaves the time scale at 0, and a player may come here from it through the home menu:
// without the reset nothing timed here (the loading screen's delay) would ever fire.
void LevelSelection::Start() {
  // Integer division gives the page: a stored level of 65 opens page 2, which shows levels 61 to
  // 90.
  screenNo = StoredLevel() / kLevelsPerPage;
  Time::SetTimeScale(1);
  AllocateLevels();
  AssignFunctions();
}

void LevelSelection::AllocateLevels() {
  GameObject* panel = levelPanel.get();
  if (!panel) return;
  // Runs on each page change too, so the entrance plays again for every page.
  if (auto* entrance = panel->GetComponent<PanelEntrance>()) entrance->Restart();
  const int reached = StoredLevel();
  Transform* buttons = panel->transform();
  for (int k = 0; k < kLevelsPerPage && k < buttons->childCount(); ++k) {
    // n is the level as the player counts it, from 1; the button's name is the 0-based stage.
    const int n = screenNo * kLevelsPerPage + k + 1;
    Transform* button = buttons->GetChild(k);
    if (button->childCount() > 0)
      if (auto* label = button->GetChild(0)->gameObject()->GetComponent<Text>()) label->SetText(std::to_string(n));
    // reached counts from 0 like the stage. With 65 stored, the button labelled 66 is the last one
    // that can be pressed and 67 is locked.
    if (auto* b = button->gameObject()->GetComponent<Button>()) b->SetInteractable(reached >= n - 1);
    button->gameObject()->SetName(std::to_string(n - 1));
  }
  if (Text* page = pageText.get()) {
    const long first = static_cast<long>(screenNo) * kLevelsPerPage + 1;
    page->SetText(std::to_string(first) + " - " + std::to_string(first + kLevelsPerPage - 1));
  }
  // The names have just changed, so the listeners must be built again or the buttons would start
  // the stages of the page shown before.
  AssignFunctions();
}

// Gives each button under the panel a listener for the stage in its name. Children without a
// Button are passed over.
void LevelSelection::AssignFunctions() {
  GameObject* panel = levelPanel.get();
  if (!panel) return;
  for (Transform* child : panel->transform()->children()) {
    auto* button = child->gameObject()->GetComponent<Button>();
    if (!button) continue;
    const std::string& name = child->gameObject()->name();
    int level = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
    // from_chars stops at the first character that is not part of a number, so "12a" would pass as
    // 12 without the check of the end. An empty name comes back as an error.
    if (error != std::errc{} || end != name.data() + name.size()) {
      Debug::LogWarningOnce("LevelSelection.name:" + name,
                            "LevelSelection: level button \"" + name + "\" has no level number; it starts level 1");
      level = 0;
    }
    // Removing the old listeners keeps one per button, however often this runs; otherwise one
    // press would choose the levels of earlier pages as well.
    button->onClick().RemoveAllListeners();
    // The listener is kept by the button, so it holds a Ref that is checked at press time and not
    // a bare this.
    Ref<LevelSelection> self(this);
    button->onClick().AddListener([self, level] {
      if (LevelSelection* chooser = self.get()) chooser->SelectLevel(level);
    });
  }
}

// The stage number is class-wide and so outlives the scene change. The loading screen covers the
// wait until LoadGame runs.
void LevelSelection::SelectLevel(int levelNo) {
  Loading::stageNo = levelNo;
  if (GameObject* screen = loadingScreen.get()) screen->SetActive(true);
  Invoke("LoadGame", kGameSeconds);
}

void LevelSelection::LoadGame() { SceneManager::LoadScene(kGameScene); }

// There is no upper bound; with 65 stored, page 3 starts at level 91 and is locked throughout.
void LevelSelection::NextLevels() {
  ++screenNo;
  AllocateLevels();
}

void LevelSelection::PreviousLevels() {
  // Page 0 is the first; one step lower would number the buttons from -29.
  if (screenNo <= 0) return;
  --screenNo;
  AllocateLevels();
}

// The short delay lets the click sound start before the scene changes.
void LevelSelection::Home() {
  Click();
  Invoke("LoadHome", kHomeSeconds);
}

void LevelSelection::LoadHome() { SceneManager::LoadScene(kHomeScene); }

// The back key counts only while the song list is open. The store closes the list on its next
// Update, so the flag is set before its scene is loaded.
void LevelSelection::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape) || !AudioManager::IsListOpen()) return;
  ChStore::chClose = true;
  SceneManager::LoadScene(kStoreScene);
}

// When no network has a video, the player is told rather than left waiting.
void LevelSelection::WatchVideoToGetCoins() {
  if (!AdsManager::Instance()->WatchVideoToGetCoins())
    if (LanguageLocalizationManager* l10n = LanguageLocalizationManager::GetInstance())
      Toast::Show(l10n->GetString("ADNOTREADY"));
}

void LevelSelection::ButtonPress() { Click(); }

void LevelSelection::AddDynamicLevelFunction() {}

// Needs both a sound source, which is optional, and a stored sound switch of exactly 1.
void LevelSelection::Click() {
  if (AudioSource* s = sound.get(); s && PlayerPrefs::GetInt(PrefKeys::soundsOn) == 1) s->Play();
}
