#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "platform/render/Color.h"

class AudioSource;
class Button;
class Component;
class GameObject;
class Image;
class RectTransform;
class SettingToggle;
class Text;
class Transform;

// The pieces the menu layer, the in-game bars, the pause screen and the
// settings box share: round icon buttons with a drop shadow, currency chips,
// pill buttons, stored-setting switches and localized labels, in the style of
// the outcome screens.
class MenuWidgets final {
 public:
  static inline const Color kCard = Colors::FromBytes(0x3d, 0x2c, 0x7a);
  static inline const Color kInset = Colors::FromBytes(0x2a, 0x1e, 0x58);
  static inline const Color kChip = Colors::FromBytes(0x1e, 0x14, 0x44, 0xc8);
  static inline const Color kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
  static inline const Color kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);
  static inline const Color kBlue = Colors::FromBytes(0x3b, 0x8b, 0xf0);
  static inline const Color kPink = Colors::FromBytes(0xff, 0x4f, 0x7b);
  static inline const Color kMuted = Colors::FromBytes(0xc9, 0xbf, 0xf0);
  static inline const Color kShade = Colors::FromBytes(0x0c, 0x06, 0x1e, 0xb8);

  // A rectangle centred on one anchor point.
  static RectTransform* At(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size);
  // An atlas icon centred in parent, keeping its aspect; it lets presses through.
  static Image* Icon(const char* name, Transform* parent, std::string_view sprite, glm::vec2 size,
                     glm::vec2 pos = {0, 0});
  // A soft dark copy of a rounded shape, a little below it: call before drawing the shape.
  static void Shadow(Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float radius);
  // A label that takes its text from the localization key whenever it is shown; best fit
  // between minSize and size keeps long languages inside the rectangle.
  static Text* Localized(RectTransform* rt, const char* key, int size, int minSize, const Color& color);
  // A label with best fit between minSize and size.
  static Text* Fitted(RectTransform* rt, int size, int minSize, const Color& color);
  // A round (or rounded) coloured button with a shadow and an icon; binds operation of target.
  static Button* RoundButton(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size,
                             const Color& color, std::string_view icon, Component* target, const char* operation);
  // A wide pill with a localized caption and an optional icon before it; binds operation of target.
  static Button* Pill(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                      const Color& color, const char* key, std::string_view icon, Component* target,
                      const char* operation);
  // A dark rounded chip with an icon on its left end and a number label; returns the label.
  static Text* Chip(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float width,
                    std::string_view icon);
  // A round switch for a stored 1/0 key showing onIcon or offIcon.
  static SettingToggle* Toggle(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size,
                               std::string_view key, std::string_view onIcon, std::string_view offIcon,
                               AudioSource* click);
};
