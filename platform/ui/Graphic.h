#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Rect.h"
#include "platform/ui/UiDrawList.h"

class RectTransform;
class Texture2D;

// Base of what a canvas draws (Image, Text): a colour, whether it catches the
// pointer, and the triangles it adds to the frame's draw list.
class Graphic : public Component {
 public:
  // The colour, multiplied into the sprite or glyphs.
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // When false the pointer passes through to what lies below.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Tint a selectable lays over the colour (pressed, disabled looks).
  const Color& transitionTint() const { return tint_; }
  void SetTransitionTint(const Color& c) { tint_ = c; }

  // The element's rectangle (null when the object has a plain Transform).
  RectTransform* rectTransform() const;
  // True when the screen point lies inside the rectangle.
  virtual bool HitTest(const glm::vec2& screenPoint) const;
  // Adds this graphic's triangles to the list (only called while active and enabled).
  virtual void Populate(UiDrawList& out) = 0;

 protected:
  // Colour with the tint applied.
  Color drawColor() const { return color_ * tint_; }
  // Adds a quad for a local rectangle with its uv rectangle (u0, v0, u1, v1);
  // full is the rectangle rounded corners are measured against.
  void AddLocalQuad(UiDrawList& out, const Rect& local, const glm::vec4& uv, const Color& color, UiDrawList::Mode mode,
                    const Texture2D* texture, int glyphPage, const Rect& full, float radius, float softness = 0) const;

 private:
  Color color_ = Colors::white;
  Color tint_ = Colors::white;
  bool raycastTarget_ = true;
};
