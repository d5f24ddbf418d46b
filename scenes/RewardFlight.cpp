/*
 * Assembles one inactive icon object with its image and flight component, gives it its sprites
 * from the atlas, and stores it in the ball controller's prefab field.
 */
#include "scenes/RewardFlight.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "play/PicMoveByCruve.h"
#include "play/mc.h"
#include "scenes/UiKit.h"

void RewardFlight::Build(mc& ball) {
  CanvasScaler* scaler = UiKit::ScreenCanvas(mc::kIconCanvas, kSortingOrder);
  RectTransform* icon =
      UiKit::Place("PicMove", scaler->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kIconSize, kIconSize});
  GameObject* tpl = icon->gameObject();
  // Hidden before the image joins it, so the template itself is not drawn.
  tpl->SetActive(false);
  auto* image = tpl->AddComponent<Image>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  auto* flight = tpl->AddComponent<PicMoveByCruve>();
  flight->revive = SpriteAtlas::Find("revive");
  flight->sprite = SpriteAtlas::Find("spirit");
  flight->ticket = SpriteAtlas::Find("ticket");
  // The image starts with the revive picture; the flight component holds all three.
  image->SetSprite(flight->revive);
  ball.m_PicMovePrefab = tpl;
}
