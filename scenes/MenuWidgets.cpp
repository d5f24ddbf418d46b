/*
 * Assembles the menus' buttons, pills, chips and switches from nested rectangles. A button is a
 * holder carrying an invisible press target, with a shadow and a coloured face as its children;
 * gloss, icon and caption sit on the face, so animating Face and Shadow leaves the holder's own
 * scale free. RoundButton and Pill share the Face and Press helpers, and Toggle builds on
 * RoundButton. Child names such as "Face" and "Icon" are looked up by other code, so renaming one
 * breaks those lookups.
 */
#include "scenes/MenuWidgets.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BoxKit.h"
#include "scenes/UiKit.h"
#include "ui/SettingToggle.h"

namespace {
// The round button's and the pill's body: a shadow, then the coloured face over it; returns the face.
RectTransform* Face(RectTransform* holder, glm::vec2 size, const Color& color, float radius) {
  MenuWidgets::Shadow(holder, {0.5f, 0.5f}, {0, 0}, size, radius);
  RectTransform* face = MenuWidgets::At("Face", holder, {0.5f, 0.5f}, {0, 0}, size);
  // The face ignores raycasts so that presses land on the holder's transparent image, which Press
  // adds.
  UiKit::Fill(face, color, radius)->SetRaycastTarget(false);
  return face;
}

// The holder takes the press, so the whole face (shadow aside) is the target; binds operation of target.
Button* Press(RectTransform* holder, float radius, Component* target, const char* operation) {
  auto* hit = holder->gameObject()->AddComponent<Image>();
  hit->SetColor(Colors::FromBytes(0, 0, 0, 0));
  hit->SetCornerRadius(radius);
  auto* button = holder->gameObject()->AddComponent<Button>();
  // With a null target or operation the button comes back unbound, and the caller can add its own
  // operation to onClick later, as Toggle does.
  if (target && operation) button->onClick().AddOperation(target, operation);
  return button;
}
}  // namespace

RectTransform* MenuWidgets::At(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  // Using one anchor as both minimum and maximum keeps size absolute instead of stretching with
  // the parent.
  return UiKit::Place(name, parent, anchor, anchor, pos, size);
}

void MenuWidgets::Shadow(Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float radius) {
  // The copy grows by 2 on each side and drops by 6, so it shows 8 below the shape and starts 4
  // under its top edge.
  Image* shadow = UiKit::Fill(At("Shadow", parent, anchor, pos + glm::vec2{0, -6}, size + glm::vec2{4, 4}),
                              Colors::FromBytes(0, 0, 0, 0x55), radius);
  shadow->SetSoftness(8);
  shadow->SetRaycastTarget(false);
}

Text* MenuWidgets::Fitted(RectTransform* rt, int size, int minSize, const Color& color) {
  // The null key means no localized text, so the caller sets the string itself, as Chip does with
  // "0".
  return Localized(rt, nullptr, size, minSize, color);
}

Text* MenuWidgets::Localized(RectTransform* rt, const char* key, int size, int minSize, const Color& color) {
  Text* label = BoxKit::Localized(rt, size, minSize, true, color, key);
  label->SetShadow(Colors::FromBytes(0, 0, 0, 110), {0, -3});
  return label;
}

Button* MenuWidgets::RoundButton(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size,
                                 const Color& color, const char* icon, Component* target, const char* operation) {
  RectTransform* holder = At(name, parent, anchor, pos, {size, size});
  RectTransform* face = Face(holder, {size, size}, color, size / 2);
  // A lighter upper half gives the disc a little depth.
  Image* gloss = UiKit::Fill(At("Gloss", face, {0.5f, 1}, {0, -size * 0.27f}, {size * 0.78f, size * 0.4f}),
                             Colors::FromBytes(0xff, 0xff, 0xff, 0x22), size * 0.2f);
  gloss->SetSoftness(5);
  gloss->SetRaycastTarget(false);
  if (icon) BoxKit::Icon("Icon", face, {0.5f, 0.5f}, {0, 0}, size * 0.56f, icon);
  return Press(holder, size / 2, target, operation);
}

Button* MenuWidgets::Pill(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                          const Color& color, const char* key, const char* icon, Component* target,
                          const char* operation) {
  RectTransform* holder = At(name, parent, anchor, pos, size);
  RectTransform* face = Face(holder, size, color, size.y / 2);
  // The radius is half the gloss's height, which rounds its ends fully. The width gives up 0.6 of
  // the pill's height to stay inside the curved ends, so a pill must be wider than that.
  Image* gloss =
      UiKit::Fill(At("Gloss", face, {0.5f, 1}, {0, -size.y * 0.26f}, {size.x - size.y * 0.6f, size.y * 0.36f}),
                  Colors::FromBytes(0xff, 0xff, 0xff, 0x26), size.y * 0.18f);
  gloss->SetSoftness(6);
  gloss->SetRaycastTarget(false);
  if (icon) BoxKit::Icon("Icon", face, {0.5f, 0.5f}, {-size.x / 2 + size.y * 0.55f, 0}, size.y * 0.5f, icon);
  // The caption starts exactly where the icon ends. For a 420 by 136 pill the icon is 68 wide and
  // centred at -135.2, ending at -101.2; the caption is 277.2 wide and centred at 37.4, running
  // from -101.2 to 176.
  const float left = icon ? size.y * 0.55f : 0;
  RectTransform* caption =
      UiKit::Place("Label", face, {0, 0}, {1, 1}, {left / 2, 0}, {-left - size.y * 0.5f, -size.y * 0.2f});
  Localized(caption, key, static_cast<int>(size.y * 0.42f), static_cast<int>(size.y * 0.24f), Colors::white);
  return Press(holder, size.y / 2, target, operation);
}

Text* MenuWidgets::Chip(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float width,
                        const char* icon) {
  constexpr float kHeight = 64;
  RectTransform* chip = At(name, parent, anchor, pos, {width, kHeight});
  // The body is inset on the left only, so the icon overhangs it: at width 208 it spans -80 to
  // 104, while the 70 wide icon spans -107 to -37.
  Image* body = UiKit::Fill(UiKit::Place("Body", chip, {0, 0}, {1, 1}, {12, 0}, {-24, -8}), kChip, 28);
  body->SetRaycastTarget(false);
  BoxKit::Icon("Icon", chip, {0.5f, 0.5f}, {-width / 2 + kHeight / 2, 0}, kHeight + 6, icon);
  RectTransform* text = UiKit::Place("Amount", chip, {0, 0}, {1, 1}, {kHeight / 2 + 4, 0}, {-kHeight - 24, -12});
  Text* label = Fitted(text, 34, 20, Colors::white);
  label->SetText("0");
  return label;
}

SettingToggle* MenuWidgets::Toggle(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size,
                                   std::string_view key, const char* onIcon, const char* offIcon, AudioSource* click) {
  // No icon or operation is passed: the two state icons are added below, and the press can be
  // bound only once the toggle exists.
  Button* button = RoundButton(name, parent, anchor, pos, size, BoxKit::kBlue, nullptr, nullptr, nullptr);
  Transform* face = button->transform()->Find("Face");
  Image* on = BoxKit::Icon("On", face, {0.5f, 0.5f}, {0, 0}, size * 0.56f, onIcon);
  // Off dims the whole face as well, so the state reads at a glance, before the icon does.
  RectTransform* off = At("Off", face, {0.5f, 0.5f}, {0, 0}, {size, size});
  // The off icon is a child of this dimming disc, so showing or hiding the one object switches
  // both.
  UiKit::Fill(off, Colors::FromBytes(0x10, 0x08, 0x24, 0x8c), size / 2)->SetRaycastTarget(false);
  BoxKit::Icon("Icon", off, {0.5f, 0.5f}, {0, 0}, size * 0.56f, offIcon)
      ->SetColor(Colors::FromBytes(0xff, 0xff, 0xff, 0xb4));
  GameObject* holder = button->gameObject();
  // Inactive while the component is added and filled in, so that its wake-up code runs only after
  // key, icons and click are set.
  holder->SetActive(false);
  auto* toggle = holder->AddComponent<SettingToggle>();
  toggle->key = std::string(key);
  toggle->onIcon = on->gameObject();
  toggle->offIcon = off->gameObject();
  toggle->click = click;
  holder->SetActive(true);
  button->onClick().AddOperation(toggle, "Toggle");
  return toggle;
}
