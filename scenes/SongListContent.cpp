#include "scenes/SongListContent.h"

#include "music/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BoxKit.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"

namespace {
using B = BoxKit;
using W = MenuWidgets;
}  // namespace

AudioManager* SongListContent::Ensure() {
  if (AudioManager* player = AudioManager::Instance()) return player;
  CanvasScaler* scaler = UiKit::ScreenCanvas(kObjectName, kSortingOrder);
  GameObject* root = scaler->gameObject();
  root->SetActive(false);
  auto* source = root->AddComponent<AudioSource>();
  source->SetLoop(true);

  RectTransform* list = UiKit::Place("SongList", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image* shade = UiKit::Fill(list, B::kShade, 0);
  RectTransform* panels = UiKit::Place("Panels", list, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform* card = UiKit::Place("Card", panels, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 400});
  UiKit::Fill(card, B::kCard, 38);
  B::Icon("Disc", card, {0.5f, 1}, {0, -92}, 110, "music");
  W::Localized(UiKit::Place("Line", card, {0, 1}, {1, 1}, {0, -200}, {-70, 80}), "SONGS_SOON", 38, 20, Colors::white);

  auto* player = root->AddComponent<AudioManager>();
  Button* skip = W::Pill(kSkipButton, card, {0.5f, 0}, {0, 84}, {360, 104}, B::kGreen, "SKIP", "play", player, "Skip");
  player->adSource = source;
  player->soundPanel = panels->gameObject();
  player->listImage = shade;
  player->SkipBtn = skip->gameObject();
  panels->gameObject()->SetActive(false);
  shade->SetEnabled(false);
  root->SetActive(true);
  return player;
}
