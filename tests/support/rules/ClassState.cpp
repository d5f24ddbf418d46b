#include "support/ClassState.h"

#include "core/Config.h"
#include "core/RunOutcome.h"
#include "music/AudioManager.h"
#include "play/mc.h"
#include "progression/Activity7dayConfig.h"
#include "progression/initGiftItem1.h"
#include "services/AdsInitializer.h"
#include "services/AdsManager.h"
#include "tower/Base.h"
#include "ui/ChStore.h"
#include "ui/Loading.h"
#include "ui/MainMenu.h"
#include "ui/Sound.h"

namespace ClassState {

void ResetAll() {
  mc::ResetClassState();
  Base::ResetClassState();
  Loading::ResetClassState();
  ChStore::ResetClassState();
  MainMenu::ResetClassState();
  AudioManager::ResetClassState();
  Sound::ResetClassState();
  RunOutcome::Reset();
  Config::Reset();
  Activity7dayConfig::ResetClassState();
  initGiftItem1::ResetClassState();
  AdsManager::ResetClassState();
  // Tests run without ad networks, so no ad covers the screens they press; AdVideo brings them back.
  AdsManager::SetNetworksOff(true);
  AdsInitializer::initializeOnce = true;
}

}  // namespace ClassState
