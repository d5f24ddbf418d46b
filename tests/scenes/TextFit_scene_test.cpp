#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/AudioManager.h"
#include "music/GetLink.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "play/mc.h"
#include "progression/FirstReviveInit.h"
#include "progression/HellStage.h"
#include "progression/NotificationHandler.h"
#include "progression/SkinSetting.h"
#include "progression/StageCell.h"
#include "progression/TiliAddChild.h"
#include "progression/TimeCountDownShowGift.h"
#include "services/LanguageLocalizationManager.h"
#include "services/LocalizedText.h"
#include "support/GameSceneHarness.h"
#include "ui/LevelSelection.h"
#include "ui/UI.h"

// Every label of the game scene and the menu scenes, hidden or shown, in
// every language the game ships, on the reference phone and on a tall
// 1080×2400 one: no text may be cut off or run past its box. Labels the code
// fills get the longest values a player can meet.
namespace {
struct Resolution {
  int width, height;
};

std::string PathOf(const Transform* t) {
  std::string path = t->gameObject()->name();
  for (const Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The widest values the round logic writes into its labels.
void FillCodeLabels() {
  LanguageLocalizationManager* l10n = LanguageLocalizationManager::GetInstance();
  if (mc* ball = mc::Instance()) {
    const std::string coins = l10n->GetString("YOU_GOT_COINS", "9999");
    SetLabel(ball->coinsText, coins);
    SetLabel(ball->coinsText2, coins);
    SetLabel(ball->nowScore, "999999");
    SetLabel(ball->bestScore, "999999");
    SetLabel(ball->scoreText, "999999");
    SetLabel(ball->coins, "999999");
    SetLabel(ball->levelFrom, "300");
    SetLabel(ball->levelTo, "301");
    SetLabel(ball->newRecord, l10n->GetString("NEW_RECORD") + "\n100");
  }
  if (UI* ui = UI::Instance()) {
    ui->OpenNOADBox(4, nullptr);
    SetLabel(ui->HELLCURRENTTEXT, "99");
    SetLabel(ui->HELLREMAINTEXT, l10n->GetString("REMAIN", "99"));
    SetLabel(ui->hellTickets, "x999");
    SetLabel(ui->spiritCount, "99");
    SetLabel(ui->ReviveCount, "999");
    SetLabel(ui->SKINSSHOWTRATEEXT, "9999/9999");
    // The gift page's cells are made when it opens, their contents strips in their first frame.
    ui->OpenResourceBox(1);
    GameSceneHarness::Frames(1);
  }
  if (auto* offer = FindObjectOfType<TimeCountDownShowGift>(true)) {
    const std::string last = l10n->GetString("LAST_CHANCE");
    for (const Ref<Text>* label : {&offer->timeLeft, &offer->timeLeft2, &offer->timeLeft3}) SetLabel(*label, last);
  }
  // The skin list fills its cells when shown: a fresh player's list shows every condition text there is.
  for (SkinSetting* list : FindObjectsOfType<SkinSetting>(true)) list->UpdateCells(false);
  // The hell list is built when its box first opens; every stage with a full record.
  for (HellStage* list : FindObjectsOfType<HellStage>(true)) {
    list->UpdateCells();
    for (StageCell* cell : FindObjectsOfType<StageCell>(true)) SetLabel(cell->rate, "100%");
  }
  if (FirstReviveInit* guide = FindObjectOfType<FirstReviveInit>(true)) {
    SetLabel(guide->m_per, "100%");
    SetLabel(guide->m_pay, "(-99)");
  }
}

// The labels under root (hidden ones too) that do not fit their boxes.
void CollectOverflowing(Transform* root, const std::string& where, std::vector<std::string>& out) {
  for (Text* text : root->gameObject()->GetComponentsInChildren<Text>(true))
    if (!text->FitsRect()) out.push_back(where + " " + PathOf(text->transform()) + ": \"" + text->text() + "\"");
}

std::vector<std::string> OverflowingLabels(const std::string& language, Resolution screen) {
  Application::SetSystemLocale(language);
  GameSceneHarness::Prepare(0, 1);
  Screen::SetSize(screen.width, screen.height, {0, 0, float(screen.width), float(screen.height)});
  std::vector<std::string> out;
  if (!GameSceneHarness::Load()) {
    out.push_back("the game scene did not load");
    return out;
  }
  GameSceneHarness::Frames(1);
  for (LocalizedText* localized : FindObjectsOfType<LocalizedText>(true)) localized->UpdateText();
  FillCodeLabels();
  for (Canvas* canvas : FindObjectsOfType<Canvas>(true))
    if (canvas->isRootCanvas()) canvas->FitToScreen(screen.width, screen.height);
  const std::string where = language + " " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
  for (Text* text : FindObjectsOfType<Text>(true)) {
    if (!text->gameObject()->GetComponentInParent<Canvas>()) continue;
    if (!text->FitsRect()) out.push_back(where + " " + PathOf(text->transform()) + ": \"" + text->text() + "\"");
  }
  // The resource panel fills its cells and title for one type at a time.
  for (TiliAddChild* panel : FindObjectsOfType<TiliAddChild>(true))
    for (int type = 0; type < 3; ++type) {
      panel->ShowType(type);
      GameSceneHarness::Frames(1);
      CollectOverflowing(panel->transform(), where + " type " + std::to_string(type), out);
    }
  return out;
}

// The gift box's labels hold their widest texts: the invitation and the largest reward.
void FillGiftBox() {
  LanguageLocalizationManager* l10n = LanguageLocalizationManager::GetInstance();
  if (auto* box = FindObjectOfType<NotificationHandler>(true)) {
    SetLabel(box->box_Timer_Text, l10n->GetString(NotificationHandler::kReadyKey));
    SetLabel(box->coins_Text, l10n->GetString(NotificationHandler::kGotKey, "75"));
  }
}

// Every song shows the longest name on the list, marked as missing, and the coin total is at its widest.
void FillSongLabels(AudioManager* songs) {
  std::string longest;
  for (int n = 1; PlayerPrefs::HasKey(std::to_string(n)); ++n)
    if (PlayerPrefs::GetString(std::to_string(n)).size() > longest.size())
      longest = PlayerPrefs::GetString(std::to_string(n));
  const std::string shown = LanguageLocalizationManager::TextOr("SONG_MISSING", "XXX (missing)", longest);
  for (GameObject* button : songs->Buttons())
    SetLabel(Ref<Text>(button->transform()->GetChild(AudioManager::kName)->gameObject()->GetComponent<Text>()), shown);
  SetLabel(songs->coinstxt, "999999");
  // The import dialog's refusal at its longest in this language.
  std::string refusal;
  for (const char* key : {"IMPORT_MISSING", "IMPORT_FOLDER", "IMPORT_TOO_BIG", "IMPORT_NOT_AUDIO", "IMPORT_FAILED"}) {
    const std::string text = LanguageLocalizationManager::TextOr(key, key);
    if (text.size() > refusal.size()) refusal = text;
  }
  if (GetLink* import = songs->gameObject()->GetComponentInChildren<GetLink>(true)) SetLabel(import->message, refusal);
}

// The menu scenes' labels, with the song list and a toast over them and the chooser on a far page.
std::vector<std::string> OverflowingMenuLabels(const std::string& language, Resolution screen) {
  Application::SetSystemLocale(language);
  GameSceneHarness::Prepare(0, 1);
  Screen::SetSize(screen.width, screen.height, {0, 0, float(screen.width), float(screen.height)});
  const std::string where = language + " " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
  std::vector<std::string> out;
  for (const char* scene : {"Loading", "Menu", "Levels"}) {
    if (!SceneManager::LoadSceneNow(scene)) {
      out.push_back(std::string("scene ") + scene + " did not load");
      continue;
    }
    GameSceneHarness::Frames(1);
    if (LevelSelection* chooser = FindObjectOfType<LevelSelection>(true)) {
      chooser->screenNo = 33333;
      chooser->AllocateLevels();
    }
    AudioManager::Instance()->OpenList();
    FillSongLabels(AudioManager::Instance());
    Toast::Show(LanguageLocalizationManager::GetInstance()->GetString("LINK_COPIED"));
    FillGiftBox();
    for (LocalizedText* localized : FindObjectsOfType<LocalizedText>(true)) localized->UpdateText();
    for (Canvas* canvas : FindObjectsOfType<Canvas>(true))
      if (canvas->isRootCanvas()) canvas->FitToScreen(screen.width, screen.height);
    for (Text* text : FindObjectsOfType<Text>(true)) {
      if (!text->gameObject()->GetComponentInParent<Canvas>()) continue;
      if (!text->FitsRect())
        out.push_back(where + " " + scene + " " + PathOf(text->transform()) + ": \"" + text->text() + "\"");
    }
    // A reminder that falls due while the game runs says the longest toast text.
    Toast::Show(LanguageLocalizationManager::GetInstance()->GetString(NotificationHandler::kReminderTextKey));
    CollectOverflowing(Toast::Current()->transform(), where + " " + scene + " reminder", out);
    AudioManager::Instance()->CloseList();
  }
  return out;
}

class TextFitTest : public ::testing::Test {
 protected:
  void TearDown() override {
    GameSceneHarness::Reset();
    Screen::Reset();
    Application::SetSystemLocale("en");
  }
};

TEST_F(TextFitTest, EveryLabelStaysInsideItsBoxInEveryLanguageOnBothScreens) {
  std::vector<std::string> overflowing;
  for (const char* language : {"en", "de", "it", "es", "pt", "ja", "zh_CN", "fr", "ru"})
    for (Resolution screen : {Resolution{720, 1280}, Resolution{1080, 2400}}) {
      for (std::string& line : OverflowingLabels(language, screen)) overflowing.push_back(std::move(line));
      GameSceneHarness::Reset();
    }
  std::string report;
  for (const std::string& line : overflowing) report += line + "\n";
  EXPECT_TRUE(overflowing.empty()) << overflowing.size() << " labels overflow:\n" << report;
}
TEST_F(TextFitTest, EveryMenuLabelStaysInsideItsBoxInEveryLanguageOnBothScreens) {
  std::vector<std::string> overflowing;
  for (const char* language : {"en", "de", "it", "es", "pt", "ja", "zh_CN", "fr", "ru"})
    for (Resolution screen : {Resolution{720, 1280}, Resolution{1080, 2400}}) {
      for (std::string& line : OverflowingMenuLabels(language, screen)) overflowing.push_back(std::move(line));
      GameSceneHarness::Reset();
    }
  std::string report;
  for (const std::string& line : overflowing) report += line + "\n";
  EXPECT_TRUE(overflowing.empty()) << overflowing.size() << " labels overflow:\n" << report;
}
}  // namespace
