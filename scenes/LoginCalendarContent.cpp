#include "scenes/LoginCalendarContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "progression/Acitivity7DayInit.h"
#include "progression/Activity7dayPanel.h"
#include "scenes/BoxKit.h"
#include "scenes/UiKit.h"

namespace {
using K = BoxKit;
using Cell = Acitivity7DayInit;
constexpr auto Place = &UiKit::Place;
constexpr auto Fill = &UiKit::Fill;
const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec2 kTop{0.5f, 1};
constexpr float kGap = 12;
constexpr glm::vec2 kCardSize{660, 800};
// Cell centres from the card's top: two rows.
constexpr float kRow1 = -232, kRow2 = kRow1 - LoginCalendarContent::kCellHeight - 16;

// A warm gold-to-orange gradient, drawn as it is while the button colour is white.
std::shared_ptr<Sprite> Jackpot() {
  if (SpriteAtlas::Has(LoginCalendarContent::kJackpotSprite))
    return SpriteAtlas::Find(LoginCalendarContent::kJackpotSprite);
  constexpr int kHeight = 64;
  std::vector<std::uint8_t> rgba(4 * 4 * kHeight, 255);
  for (int y = 0; y < kHeight; ++y) {
    const float t = static_cast<float>(y) / (kHeight - 1);
    const std::uint8_t px[3] = {0xff, static_cast<std::uint8_t>(0xc8 - 0x50 * t),
                                static_cast<std::uint8_t>(0x4a - 0x30 * t)};
    for (int x = 0; x < 4; ++x)
      for (int k = 0; k < 3; ++k) rgba[static_cast<std::size_t>((y * 4 + x) * 4 + k)] = px[k];
  }
  auto sprite = Sprite::Create(Texture2D::FromPixelsTopDown(4, kHeight, rgba));
  SpriteAtlas::Register(LoginCalendarContent::kJackpotSprite, sprite);
  return sprite;
}

// Today's frame: a gold rounded ring kFrameOut outside the face and kFrameIn inside it, with a glow beyond,
// drawn at its size on the reference screen so ring and corners keep their width on either cell.
constexpr float kFrameOut = 14, kFrameIn = 3, kFrameRadius = 26;
std::shared_ptr<Sprite> Frame(glm::vec2 face) {
  const int w = static_cast<int>(face.x + 2 * kFrameOut), h = static_cast<int>(face.y + 2 * kFrameOut);
  const std::string name = "calendar_frame_" + std::to_string(w) + "x" + std::to_string(h);
  if (SpriteAtlas::Has(name)) return SpriteAtlas::Find(name);
  constexpr float kRing = 7;
  const glm::vec2 half = face / 2.0f + glm::vec2(kRing - kFrameIn);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const glm::vec2 p{x + 0.5f - w / 2.0f, y + 0.5f - h / 2.0f};
      const glm::vec2 q = glm::abs(p) - half + glm::vec2(kFrameRadius);
      const float d = glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - kFrameRadius;
      const float ring = std::clamp(0.5f - (std::abs(d + kRing / 2) - kRing / 2), 0.0f, 1.0f);
      const float glow = d > 0 ? 0.45f * std::exp(-d / 4.0f) : 0.0f;
      std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      px[0] = 0xff;
      px[1] = 0xd5;
      px[2] = 0x4a;
      px[3] = static_cast<std::uint8_t>(std::max(ring, glow) * 255 + 0.5f);
    }
  auto sprite = Sprite::Create(Texture2D::FromPixelsTopDown(w, h, rgba));
  SpriteAtlas::Register(name, sprite);
  return sprite;
}

// An amount to the right of its icon; the pair is centred in the cell whatever its width.
Text* Amount(const char* name, Transform* cell, float y) {
  RectTransform* rt = Place(name, cell, kTop, kTop, {24, y}, {70, 48});
  Text* label = K::Localized(rt, 34, 20, true, Colors::white, nullptr);
  label->SetAlignment(TextAnchor::MiddleLeft);
  return label;
}

// One day cell under a parent named with its day. The wide seventh has no face of its own: "C/button" is its face.
void DayCell(int day, Transform* parent, glm::vec2 at, float width) {
  RectTransform* slot =
      Place(std::to_string(day).c_str(), parent, kCentre, kCentre, at, {width, LoginCalendarContent::kCellHeight});
  RectTransform* cell = Place("Cell", slot, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  const glm::vec2 size{width, LoginCalendarContent::kCellHeight};

  // Today: a gold frame around the face, with a soft glow.
  Image* frame =
      UiKit::Fill(Place(Cell::kNice, cell, kCentre, kCentre, {0, 0}, size + glm::vec2(2 * kFrameOut, 2 * kFrameOut)),
                  Colors::white, 0);
  frame->SetSprite(Frame(size));
  frame->SetRaycastTarget(false);
  if (day != 7) Fill(Place("Face", cell, {0, 0}, {1, 1}, {0, 0}, {0, 0}), K::kInset, 24)->SetRaycastTarget(false);

  // The day: a band while it waits, plain muted text once received.
  RectTransform* band = Place(Cell::kHasNotGet, cell, kTop, kTop, {0, -26}, {width - 16, 40});
  Fill(band, day == 7 ? Colors::FromBytes(0xd8, 0x3a, 0x5e) : K::kCard, 16)->SetRaycastTarget(false);
  K::Localized(Place("Text_has_not_get", band, {0, 0}, {1, 1}, {0, 0}, {-12, -4}), 26, 14, true, Colors::white,
               nullptr);
  K::Localized(Place(Cell::kTextHasGet, cell, kTop, kTop, {0, -26}, {width - 28, 36}), 26, 14, true, K::kMuted,
               nullptr);

  // Spirit above revive tokens, each an icon and "xN" beside it, as a pair centred in the cell.
  constexpr float kSpiritY = -94, kReviveY = -150;
  K::Icon(Cell::kSpiritIcon, cell, kTop, {-32, kSpiritY}, 54, "spirit");
  Amount(Cell::kSpiritCount, cell, kSpiritY)->SetText("x10");
  K::Icon(Cell::kReviveIcon, cell, kTop, {-32, kReviveY}, 50, "revive");
  Amount(Cell::kCount, cell, kReviveY)->SetText("x3");

  // Received and coming days are dimmed; a received one also has the tick.
  Fill(Place(Cell::kMengban, cell, {0, 0}, {1, 1}, {0, 0}, {0, 0}), Colors::FromBytes(0x10, 0x08, 0x24, 0xa8), 24)
      ->SetRaycastTarget(false);
  RectTransform* got = Place(Cell::kPicHasGot, cell, kCentre, kCentre, {0, -40}, {72, 72});
  Fill(got, K::kGreen, 36)->SetRaycastTarget(false);
  K::Icon("Tick", got, kCentre, {0, 0}, 48, "check");

  cell->gameObject()->AddComponent<Acitivity7DayInit>();
}
}  // namespace

Activity7dayPanel* LoginCalendarContent::Build(Transform* parent) {
  GameObject* panel = nullptr;
  RectTransform* card = K::Screen(kPanel, parent, kCardSize, 0, panel);
  K::Icon("Calendar", card, kTop, {0, 4}, 120, "calendar");
  K::Band("Title", card, 100, 64, 46, true, K::kGold, "LOGIN_REWARDS");

  RectTransform* days = Place("Days", card, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  const float step = kCellWidth + kGap;
  for (int day = 1; day <= 4; ++day) DayCell(day, days, {(day - 2.5f) * step, kRow1 + kCardSize.y / 2}, kCellWidth);
  for (int day = 5; day <= 6; ++day) DayCell(day, days, {(day - 6.5f) * step, kRow2 + kCardSize.y / 2}, kCellWidth);

  // The seventh lies outside the card in the panel's own "C", so "7day/C/button" names its backdrop.
  const float wide = 2 * kCellWidth + kGap;
  const glm::vec2 at{step, kRow2 + kCardSize.y / 2};
  RectTransform* c = Place("C", panel->transform(), kCentre, kCentre, at, {wide, kCellHeight});
  Image* button = Fill(Place("button", c, {0, 0}, {1, 1}, {0, 0}, {0, 0}), Colors::white, 24);
  button->SetSprite(Jackpot());
  button->SetRaycastTarget(false);
  K::Icon("Shine", c, kCentre, {0, -18}, 190, "glow")->SetColor(Colors::FromBytes(0xff, 0xff, 0xff, 0x50));
  DayCell(7, c, {0, 0}, wide);

  K::Band("ComeBack", card, 612, 44, 30, false, K::kMuted, "COME_BACK_TOMORROW");
  auto* self = panel->AddComponent<Activity7dayPanel>();
  K::Pill(kOkButton, card, {0.5f, 0}, {0, 78}, {400, 100}, K::kGreen, "OK", 44)->onClick().AddOperation(self, "Close");
  panel->SetActive(false);
  return self;
}
