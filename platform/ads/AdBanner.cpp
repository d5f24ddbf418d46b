/*
 * Builds the banner's object tree in code and switches it on and off. Create lays a picture strip,
 * a dark veil, a badge and a caption on a canvas of their own, then attaches the AdBanner
 * component, which keeps a reference to the caption. The finished tree starts inactive, and
 * SetVisible and visible work on the active flag of its root, so showing the banner again rebuilds
 * nothing.
 */
#include "platform/ads/AdBanner.h"

#include <functional>

#include "platform/ads/AdLayout.h"
#include "platform/ads/AdPicture.h"
#include "platform/core/References.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using AdLayout::Place;

AdBanner* AdBanner::Create(const std::string& name, const std::string& title) {
  GameObject* root = GameObject::CreateWith<RectTransform>(name);
  root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  scaler->SetMatchWidthOrHeight(0.5f);

  // The anchors stretch the strip along the foot, so a width of 0 means the full canvas width. Its
  // centre at kHeight / 2 = 50 makes the 100 units reach from 0 to 100.
  RectTransform* strip = Place("Strip", root->transform(), {0, 0}, {1, 0}, {0, kHeight / 2}, {0, kHeight});
  strip->gameObject()->AddComponent<Image>()->SetSprite(
      AdPicture::Make(240, 32, static_cast<unsigned>(std::hash<std::string>{}(name))));

  // The picture's colours change from ad to ad: a dark veil keeps the white caption readable.
  RectTransform* veil = Place("Veil", strip, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* veilFill = veil->gameObject()->AddComponent<Image>();
  veilFill->SetColor(Colors::FromBytes(0x10, 0x0c, 0x24, 0x70));
  veilFill->SetRaycastTarget(false);

  RectTransform* badge = Place("Badge", strip, {0, 0.5f}, {0, 0.5f}, {50, 0}, {64, 40});
  auto* badgeFill = badge->gameObject()->AddComponent<Image>();
  badgeFill->SetColor(Colors::FromBytes(0xf2, 0xc1, 0x2e));
  badgeFill->SetCornerRadius(8);
  auto label = [](RectTransform* rt, int size, const Color& color) {
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(size);
    text->SetBold(true);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    return text;
  };
  label(Place("Text", badge, {0, 0}, {1, 1}, {0, 0}, {0, 0}), 24, Colors::black)->SetText("Ad");
  // Leaves room for the badge: on a 720 wide canvas the caption is 720 - 120 = 600 wide around x =
  // 400, so it starts at 100, while the badge ends at 50 + 32 = 82.
  Text* caption = label(Place("Title", strip, {0, 0}, {1, 1}, {40, 0}, {-120, 0}), 34, Colors::white);
  caption->SetText(title);

  auto* banner = root->AddComponent<AdBanner>();
  banner->title_ = caption;
  root->SetActive(false);
  DontDestroyOnLoad(root);
  return banner;
}

void AdBanner::DeclareReferences(References& refs) { refs.Field("title", title_, References::kRequired); }

void AdBanner::SetVisible(bool visible) { gameObject()->SetActive(visible); }

bool AdBanner::visible() const { return gameObject()->activeSelf(); }
