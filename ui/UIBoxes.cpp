/*
 * Switches the menu's boxes on and off and keeps the home screen and play state in step with them.
 * Shop-type boxes share one second box: opening hides the home screen and clears the box's
 * children, and closing brings home back only while the game waits to start. The skin display
 * borrows the play state and hands it back on closing. Show and SetLabel skip missing objects, so
 * a scene may lack some of these.
 */
#include <string>
#include <utility>

#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "play/mc.h"
#include "progression/ShopShowControll.h"
#include "progression/addGiftItem.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "ui/GameManager.h"
#include "ui/UI.h"
#include "ui/UIInternal.h"

using namespace UIInternal;

// Hides the children but leaves the box object itself active, so a page can be shown in it later
// without reactivating the parent.
void UI::CloseSecondBoxChild() {
  if (!secondFuncBox) return;
  for (Transform* child : secondFuncBox->transform()->children()) child->gameObject()->SetActive(false);
}

void UI::OpenSecondBox() {
  Show(MM, false);
  Show(mainScence, false);
  CloseSecondBoxChild();
  ClickSound();
}

void UI::CloseSecondBox() {
  CloseSecondBoxChild();
  if (mc::stat == mc::WAITTING) Show(mainScence, true);
}

// There is one slot for the saved state, so each call needs its closeSkinShow before the next; a
// second call would save ADING over the real state.
void UI::showSkin(int skinid, int now, int need, const std::string& text) {
  mc::statbak = mc::stat;
  mc::stat = mc::ADING;
  SetLabel(SKINSSHOWTRATEEXT, std::to_string(now) + "/" + std::to_string(need));
  SetLabel(SKINSSHOWTEXT, text);
  // With now 3 and need 4 the bar fills to 0.75. A need of 0 gives a full bar instead of a
  // division by zero.
  if (SKINSSHOWTBARIMG)
    SKINSSHOWTBARIMG->SetFillAmount(need > 0 ? static_cast<float>(now) / static_cast<float>(need) : 1.0f);
  Show(SKINSSHOWTBAR, !(now == 0 && need == 0));
  for (std::size_t i = 0; i < SKINSLIST.size(); ++i) Show(SKINSLIST[i], static_cast<int>(i) == skinid);
  for (const Ref<GameObject>& go : SKINHIDELIST) Show(go, false);
  for (const Ref<GameObject>& go : SKINSHOWLIST) Show(go, true);
  ClickSound();
}

void UI::closeSkinShow() {
  // Restored first, because the test on gameScence below must see the state from before the skin
  // display, not ADING.
  mc::stat = mc::statbak;
  for (const Ref<GameObject>& go : SKINHIDELIST) Show(go, true);
  for (const Ref<GameObject>& go : SKINSHOWLIST) Show(go, false);
  if (mc::stat != mc::PLAYING && mc::stat != mc::DEAD) Show(gameScence, false);
  Show(mainScence, false);
  ClickSound();
}

void UI::showHellModeBox() {
  // currentLevel counts from zero here: 18 gives 19 and is refused, 19 gives 20 and opens the box.
  if (Base::currentLevel + 1 < 20) {
    MessageBox(Localized("HELLSTAGELIMIT"), "");
    return;
  }
  // Read afresh from the store on each opening; a player with no saved count starts with 3.
  Base::currentTickets = PlayerPrefs::GetInt(PrefKeys::currentTickets, 3);
  std::string count = "x";
  count += std::to_string(Base::currentTickets);
  SetLabel(hellTickets, std::move(count));
  Show(hellModeBox, true);
  // With no ticket left no stage can start: say why over the box, which stays
  // open for its ticket video.
  if (Base::currentTickets <= 0) MessageBox(Localized("NOTICKET"), "");
}

void UI::closeHellModeBox() { Show(hellModeBox, false); }

void UI::BackToMenuWhileWaiting() {
  if (mc::stat != mc::WAITTING) return;
  Show(mainScence, true);
  hideBanner();
}

void UI::OpenGiftBox(int) {
  SetLabel(shopTitle, Localized("SHOP"));
  OpenSecondBox();
  ClickSound();
}

void UI::CloseGiftBox(int) {
  BackToMenuWhileWaiting();
  CloseSecondBox();
  if (addGiftItem* list = _giftShop.get()) list->Close();
  ClickSound();
}

void UI::OpenResourceBox(int type) {
  // Must run before ShowShop, since it hides every child of the second box and would hide a page
  // placed there.
  OpenSecondBox();
  if (ShopShowControll* pages = shopShowControll.get())
    pages->ShowShop(type);
  else
    Debug::LogOnce(Debug::OnceKey("UI.noShopPages", GetInstanceID()),
                   "UI: OpenResourceBox " + std::to_string(type) + ": the scene has no shop-page switcher");
  ClickSound();
}

void UI::CloseRsourceBox() {
  BackToMenuWhileWaiting();
  CloseSecondBox();
}

void UI::showMainMenu() {
  Show(mainScence, true);
  hideBanner();
}

void UI::UpdateSkinBox() { Show(skinBox, false); }

// The skin store is left to as home is: a win's go2Next carried over would start the next game scene's
// play at once, past the start gate and its spirit charge.
void UI::OpenSkinBox() {
  // The target is the scene one lower in build order: from index 2 it is 1, while index 0 gives -1
  // and only logs a warning.
  const int below = SceneManager::GetActiveScene().buildIndex - 1;
  if (below >= 0)
    GameManager::LeaveGameScene(below);
  else
    Debug::LogWarning("UI: OpenSkinBox from a scene with no build scene below it");
  ClickSound();
}

void UI::CloseSkinBox() {
  BackToMenuWhileWaiting();
  CloseSecondBox();
  ClickSound();
}

void UI::CloseNewSettingBox() {
  Show(settingBox, false);
  ClickSound();
}

void UI::SettingsClicked() {
  // The sound button's current state decides the toggle; the shop and store buttons take the
  // opposite, so they never share the space with it.
  const bool showSound = !Shown(soundButton);
  Show(soundButton, showSound);
  Show(shopButton, !showSound);
  Show(storeButton, !showSound);
  ClickSound();
}

void UI::SoundsClicked() { ClickSound(); }

void UI::VibrateClicked() { ClickSound(); }

void UI::ShowGC() {
  Debug::Log("UI: ShowGC: no leaderboard service on this platform");
  ClickSound();
}

void UI::showSkillInfoBox() { Show(skillInfoBox, true); }

void UI::closeSkillInfoBox() { Show(skillInfoBox, false); }

void UI::showSkinChance() {
  // The flag and the level are saved together, so the stored pair matches the values in memory.
  Base::testedSkinStat = 1;
  Base::testSkinLevel = Base::currentLevel;
  PlayerPrefs::SetInt(PrefKeys::testedSkinStat, Base::testedSkinStat);
  PlayerPrefs::SetInt(PrefKeys::testSkinLevel, Base::testSkinLevel);
  Show(skinChanceBox, true);
}

void UI::closeSkinChance() { Show(skinChanceBox, false); }

// Runs that start past the home menu have no song player; the control then does nothing.
void UI::ShowAudioManager() {
  if (AudioManager* player = AudioManager::Instance()) player->OpenList();
}
