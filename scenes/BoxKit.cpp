/*
 * Builds the game scene's shared interface parts from UiKit rectangles and fills, holding no state
 * beyond the palette. Every builder except Localized places a new rectangle under the given
 * parent, adds its components and returns the piece the caller goes on to set up. Captions made by
 * Band and Pill pass through Localized, so shrinking and key handling live in one place.
 */
#include "scenes/BoxKit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "services/LocalizedText.h"

const Color BoxKit::kShade = Colors::FromBytes(0x0c, 0x06, 0x1e, 0xb8);
const Color BoxKit::kCard = Colors::FromBytes(0x3d, 0x2c, 0x7a);
const Color BoxKit::kInset = Colors::FromBytes(0x2a, 0x1e, 0x58);
const Color BoxKit::kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
const Color BoxKit::kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);
const Color BoxKit::kBlue = Colors::FromBytes(0x3b, 0x8b, 0xf0);
const Color BoxKit::kPink = Colors::FromBytes(0xff, 0x4f, 0x7b);
const Color BoxKit::kMuted = Colors::FromBytes(0xc9, 0xbf, 0xf0);
const Color BoxKit::kGlow = Colors::FromBytes(0xff, 0xd5, 0x4a, 0x60);

// The key goes in while the object sleeps: a localized label takes its text when it wakes.
Text* BoxKit::Localized(RectTransform* rt, int size, int minSize, bool bold, const Color& color, const char* key) {
  Text* label = UiKit::Label(rt, size, bold, color);
  label->SetResizeTextForBestFit(true);
  label->SetBestFitRange(minSize, size);
  // Without a key no LocalizedText is added, and the label's text is left to the caller.
  if (key) {
    GameObject* object = rt->gameObject();
    // An object that was already switched off stays off after the call.
    const bool active = object->activeSelf();
    object->SetActive(false);
    object->AddComponent<LocalizedText>()->textID = key;
    object->SetActive(active);
  }
  return label;
}

Text* BoxKit::Band(const char* name, Transform* parent, float y, float height, int size, bool bold, const Color& color,
                   const char* key) {
  // The anchors span the parent's width, so -40 is relative to it: in a parent 600 wide the band
  // is 560.
  RectTransform* rt = UiKit::Place(name, parent, {0, 1}, {1, 1}, {0, -y}, {-40, height});
  return Localized(rt, size, size * 3 / 5, bold, color, key);
}

Image* BoxKit::Icon(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size,
                    const char* sprite) {
  RectTransform* rt = UiKit::Place(name, parent, anchor, anchor, pos, {size, size});
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return image;
}

RectTransform* BoxKit::Screen(const char* name, Transform* canvas, glm::vec2 cardSize, float y, GameObject*& panel) {
  RectTransform* shade = UiKit::Place(name, canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  UiKit::Fill(shade, kShade, 0);
  // The glow reaches 18 past the card on each side, and its rounding of 56 is the card's 38 plus
  // that 18, so change these together.
  RectTransform* glow = UiKit::Place("Glow", shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, cardSize + glm::vec2(36, 36));
  Image* glowImage = UiKit::Fill(glow, kGlow, 56);
  glowImage->SetSoftness(18);
  glowImage->SetRaycastTarget(false);
  RectTransform* card = UiKit::Place("Card", shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, cardSize);
  UiKit::Fill(card, kCard, 38);
  panel = shade->gameObject();
  return card;
}

Button* BoxKit::Pill(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                     const Color& color, const char* key, int fontSize) {
  RectTransform* rt = UiKit::Place(name, parent, anchor, anchor, pos, size);
  UiKit::Fill(rt, color, size.y * 0.32f);
  // A caption no taller than one line shrinks to fit instead of wrapping onto a second.
  const float lineHeight = std::min(size.y, static_cast<float>(fontSize) * 1.45f);
  // The height is relative to the button's too: with size.y 100 and fontSize 40, lineHeight is 58,
  // the delta is -42 and the caption ends up 58 tall.
  RectTransform* caption = UiKit::Place("Label", rt, {0, 0}, {1, 1}, {0, 0}, {-36, lineHeight - size.y});
  Localized(caption, fontSize, fontSize / 2, true, Colors::white, key);
  return rt->gameObject()->AddComponent<Button>();
}

Button* BoxKit::CloseButton(Transform* card) {
  RectTransform* rt = UiKit::Place("Close", card, {1, 1}, {1, 1}, {-8, -8}, {84, 84});
  // The rounding is half of the 84 side, which makes the square a circle.
  UiKit::Fill(rt, kPink, 42);
  Icon("Icon", rt, {0.5f, 0.5f}, {0, 0}, 52, "close");
  return rt->gameObject()->AddComponent<Button>();
}
