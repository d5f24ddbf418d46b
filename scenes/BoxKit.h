#pragma once
#include <glm/glm.hpp>

#include "platform/render/Color.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

// The look the game scene's screens and boxes share on top of UiKit: the
// purple-card palette, localized labels that fit their rectangles, atlas
// icons, the dimmed screen with its glowing card, pill buttons and the
// round close button.
class BoxKit final {
 public:
  static const Color kShade;
  static const Color kCard;
  static const Color kInset;
  static const Color kGold;
  static const Color kGreen;
  static const Color kBlue;
  static const Color kPink;
  static const Color kMuted;
  static const Color kGlow;

  // A label filling rt that takes its text from the localization key, shrinking to fit down to minSize.
  static Text* Localized(RectTransform* rt, int size, int minSize, bool bold, const Color& color, const char* key);
  // A centred label in a band `height` tall, `y` below the top of `parent` and 40 narrower than it.
  static Text* Band(const char* name, Transform* parent, float y, float height, int size, bool bold, const Color& color,
                    const char* key = nullptr);
  // An atlas picture of `size` canvas units centred at pos from the anchor; it lets presses through.
  static Image* Icon(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size,
                     const char* sprite);
  // A dimmed screen that takes every press behind it, with a glowing rounded card `y` above its centre.
  // The screen object is `panel`; returns the card.
  static RectTransform* Screen(const char* name, Transform* canvas, glm::vec2 cardSize, float y, GameObject*& panel);
  // A rounded button of `size` at pos from the anchor with a localized caption as its first child.
  static Button* Pill(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                      const Color& color, const char* key, int fontSize);
  // A round pink close button at the card's top-right corner.
  static Button* CloseButton(Transform* card);
};
