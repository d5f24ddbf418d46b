/*
 * Assembles the ad box once, as a tree of canvas, screen, card and card contents, and hands its
 * root to the UI hidden. The ring picture is drawn in code and kept in the sprite atlas under a
 * fixed name. The UI reaches the finished parts by object name and the close button calls back
 * into it, so names and operation strings here must match the UI's.
 */
#include "scenes/AdBoxContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "scenes/AdBoxSpinner.h"
#include "scenes/BoxKit.h"
#include "scenes/UiKit.h"
#include "services/LanguageLocalizationManager.h"
#include "ui/UI.h"

namespace {
using K = BoxKit;

// A white ring whose opacity grows around the circle, so that turning it reads as a loading spinner.
std::shared_ptr<Sprite> Ring() {
  // A sprite already registered under this name is used as it is, so the pixels are not computed
  // again for a later box.
  if (SpriteAtlas::Has(AdBoxContent::kRingSprite)) return SpriteAtlas::Find(AdBoxContent::kRingSprite);
  constexpr int kSize = 128;
  constexpr float kOuter = 62, kInner = 46;
  // Every byte starts at 255, so the loop writes only alpha, each pixel's fourth byte. The white
  // that remains lets SetColor tint the ring.
  std::vector<std::uint8_t> rgba(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kSize / 2.0f;
      const float dy = static_cast<float>(y) + 0.5f - kSize / 2.0f;
      const float r = std::hypot(dx, dy);
      // One pixel of soft edge on either side keeps the ring smooth when it turns.
      const float edge = std::clamp(std::min(kOuter - r, r - kInner) + 0.5f, 0.0f, 1.0f);
      // Runs clockwise from 0 at the bottom through 0.25 at the left, 0.5 at the top and 0.75 at
      // the right. At the top, full-edge alpha is 0.18 + 0.82 * 0.5 = 0.59, stored as 150.
      const float turn = (std::atan2(dx, -dy) + std::numbers::pi_v<float>) / (2 * std::numbers::pi_v<float>);
      const float alpha = edge * (0.18f + 0.82f * turn);
      rgba[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] = static_cast<std::uint8_t>(alpha * 255);
    }
  auto sprite = Sprite::Create(Texture2D::FromPixelsTopDown(kSize, kSize, rgba));
  SpriteAtlas::Register(AdBoxContent::kRingSprite, sprite);
  return sprite;
}
}  // namespace

void AdBoxContent::Build(UI& ui) {
  CanvasScaler* scaler = UiKit::ScreenCanvas("AdBoxCanvas", kSortingOrder);

  GameObject* box = nullptr;
  RectTransform* card = K::Screen("ADBox", scaler->gameObject()->transform(), {560, 520}, 40, box);
  card->gameObject()->SetName("revive2");
  K::Band("Title", card, 70, 80, 48, true, K::kGold, "WATCH_VIDEO");

  RectTransform* circle = UiKit::Place("CIRCLE", card, {0.5f, 1}, {0.5f, 1}, {0, -232}, {170, 170});
  auto* ring = circle->gameObject()->AddComponent<Image>();
  ring->SetSprite(Ring());
  ring->SetColor(K::kGold);
  // A radial fill lets the UI show just a part of the ring as its timer, independently of the
  // turning.
  ring->SetType(Image::Type::Filled);
  ring->SetFillMethod(Image::FillMethod::Radial360);
  ring->SetFillOrigin(2);
  ring->SetRaycastTarget(false);
  circle->gameObject()->AddComponent<AdBoxSpinner>();
  // The picture in the middle stays upright: it is not a child of the turning ring.
  K::Icon("Video", card, {0.5f, 1}, {0, -232}, 84, "video");

  RectTransform* loading = UiKit::Place("ADLOAD", card, {0, 0}, {1, 0}, {0, 110}, {-60, 110});
  LanguageLocalizationManager* texts = LanguageLocalizationManager::GetInstance();
  K::Localized(loading, 34, 20, false, Colors::white, nullptr)->SetText(texts ? texts->GetString("LOADING") : "");

  K::CloseButton(card)->onClick().AddOperation(&ui, "CloseNOADBox");
  box->SetActive(false);
  ui.ADBox = box;
}
