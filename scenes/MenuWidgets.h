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
// settings box add to BoxKit (whose palette and cards they use): round icon
// buttons with a drop shadow, glossy pills, currency chips, stored-setting
// switches and labels with a deeper shadow that read over the 3D scene.
class MenuWidgets final {
 public:
  // The chips' and in-game pills' translucent dark purple.
  static inline const Color kChip = Colors::FromBytes(0x1e, 0x14, 0x44, 0xc8);

  // A rectangle centred on one anchor point.
  static RectTransform* At(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size);
  // A soft dark copy of a rounded shape, a little below it: call before drawing the shape.
  static void Shadow(Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float radius);
  // A label that takes its text from the localization key whenever it is shown; best fit
  // between minSize and size keeps long languages inside the rectangle.
  static Text* Localized(RectTransform* rt, const char* key, int size, int minSize, const Color& color);
  // A label with best fit between minSize and size.
  static Text* Fitted(RectTransform* rt, int size, int minSize, const Color& color);
  // A round coloured button with a shadow and an icon (null for none); binds operation of target.
  static Button* RoundButton(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size,
                             const Color& color, const char* icon, Component* target, const char* operation);
  // A wide pill with a localized caption and an optional icon (null for none) before it; binds operation of target.
  static Button* Pill(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                      const Color& color, const char* key, const char* icon, Component* target, const char* operation);
  // A dark rounded chip with an icon on its left end and a number label; returns the label.
  static Text* Chip(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float width,
                    const char* icon);
  // A round switch for a stored 1/0 key showing onIcon or offIcon.
  static SettingToggle* Toggle(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size,
                               std::string_view key, const char* onIcon, const char* offIcon, AudioSource* click);
};
