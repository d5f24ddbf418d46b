#pragma once
#include <glm/glm.hpp>

#include "platform/render/Color.h"

class CanvasScaler;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

// The building blocks the game's screens share: a phone-sized canvas, a
// rectangle under a parent, a rounded fill and a centred label.
class UiKit final {
 public:
  // A screen-space canvas laid out at 720×1280, drawn in sortingOrder; its
  // scaler follows the screen's tighter side (UI::FitScaler), or width and
  // height half and half while the screen has no size yet.
  static CanvasScaler* ScreenCanvas(const char* name, int sortingOrder);
  // A rectangle under parent with its anchors, anchored position and size.
  static RectTransform* Place(const char* name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                              glm::vec2 pos, glm::vec2 size);
  // A plain colour image with rounded corners filling the rectangle.
  static Image* Fill(RectTransform* rt, const Color& color, float radius);
  // A centred label that lets presses through, with a soft drop shadow.
  static Text* Label(RectTransform* rt, int size, bool bold, const Color& color);
};
