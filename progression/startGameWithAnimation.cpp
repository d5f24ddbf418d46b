/*
 * Checks whether a level may start, then starts it in two stages. StartAnimation settles the
 * ticket, the mode and the theme and sets the clip going. Update polls the clip on later frames
 * and calls PlayGameHere once it has run. PlayGameHere is also called directly when no clip can
 * play, and is registered as an operation of its own. The chosen mode travels through the static
 * Base::GameMode, not as an argument to the UI.
 */
#include "progression/startGameWithAnimation.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/References.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "play/MainCamera.h"
#include "play/mc.h"
#include "progression/ShopShowControll.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "tower/Base.h"
#include "tower/colorManager.h"

startGameWithAnimation::startGameWithAnimation() {
  RegisterOperation("StartAnimation", &startGameWithAnimation::StartNormal);
  RegisterOperation("PlayGameHere", &startGameWithAnimation::PlayGameHere);
}

void startGameWithAnimation::DeclareReferences(References& refs) {
  refs.Field("_cameraScript", _cameraScript, References::kRequired);
  refs.Named("gameObject", gameObject(), kObjectName);
}

void startGameWithAnimation::StartAnimation(int GameMode) {
  UI* ui = UI::Instance();
  if (GameMode > 0) {
    const CSV& hell = Config::Instance().helldata();
    // Clamped to an empty table the mode would be -1: refuse before the ticket goes.
    if (hell.getCount() < 2) {
      Debug::LogWarningOnce(hell.onceKey("startGameWithAnimation.noHellRows"),
                            "startGameWithAnimation: " + hell.where() + " has no stages; hell stage " +
                                std::to_string(GameMode) + " does not start");
      return;
    }
    if (Base::currentTickets <= 0) {
      if (ui) ui->MessageBox(LanguageLocalizationManager::TextOr("NOTICKET", "No hell tickets left!"), "");
      return;
    }
    mc::setPrefs("currentTickets", Base::currentTickets - 1);
    // With 11 rows a request for stage 15 becomes 10. The check above guarantees at least two
    // rows, so a positive request never drops to 0, which would mean a normal level.
    GameMode = std::min(GameMode, hell.getCount() - 1);
    if (ui && ui->stageText) {
      ui->stageText->SetText(Base::HellStageCaption(hell.getString(GameMode, "name")));
      ui->stageText->gameObject()->SetActive(true);
    }
    Base::crazyStat = 1;
    PlayerPrefs::SetInt(PrefKeys::crazyStat, 1);
  }
  Base::GameMode = GameMode;
  mc* ball = mc::Instance();
  if (ball && ball->colorSchemen) ball->colorSchemen->ChangeThemes();
  if (ui && ui->hellModeBox && ui->hellModeBox->activeSelf()) ui->hellModeBox->SetActive(false);
  if (mc::stat != mc::WAITTING) return;

  if (Base::currentSpirit > 0 || Base::isInifiteSpirite) {
    auto* clip = GetComponent<Animation>();
    // Once the clip plays, Update takes over. Without an Animation or a playable clip the level
    // starts at once, so missing art cannot block the game.
    if (clip && clip->Play(kClip)) return;
    Debug::LogWarningOnce(
        Debug::OnceKey("startGameWithAnimation.noClip", GetInstanceID()),
        std::string("startGameWithAnimation: no clip \"") + kClip + "\" to play; the level starts now");
    PlayGameHere();
    return;
  }
  // The callback looks the UI up when it runs and captures no pointer, so it cannot hold on to a
  // UI that has since gone.
  if (!noSpiritCallback_) {
    noSpiritCallback_ = [] {
      UI* box = UI::Instance();
      if (box && box->shopShowControll)
        box->shopShowControll->ShowShop(1);
      else
        Debug::LogWarning("startGameWithAnimation: the scene has no shop page switcher to open");
    };
  }
  if (ui) ui->MessageBox(LanguageLocalizationManager::TextOr("NOSPIRIT", "Out of spirit!"), "", noSpiritCallback_);
}

// A clip that ends rewinds to 0; one left at its end (held or looping) reads 1 or more.
void startGameWithAnimation::Update() {
  auto* clip = GetComponent<Animation>();
  AnimationState* state = clip ? clip->GetState(kClip) : nullptr;
  if (!state) return;
  const float t = state->normalizedTime();
  // A clip reading 0, 0.4, 0 starts the level at the second 0; isPlay tells that 0 from the one
  // before the clip moved.
  if (t != 0) isPlay = true;
  if (t >= 1 || (isPlay && t == 0)) PlayGameHere();
}

void startGameWithAnimation::PlayGameHere() {
  if (MainCamera* camera = _cameraScript.get()) camera->isFolloving = true;
  gameObject()->SetActive(false);
  if (UI* ui = UI::Instance())
    ui->GamePlay();
  else
    Debug::LogWarning("startGameWithAnimation: no UI controller in the scene; the level does not start");
}
