/*
 * Gives graphics their rectangle hit test and turns a local rectangle into a screen-space quad for
 * the draw list.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Graphic::HitTest(const glm::vec2& screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::AddLocalQuad(UiDrawList& out, const Rect& local, const glm::vec4& uv, const Color& color,
                           UiDrawList::Mode mode, const Texture2D* texture, int glyphPage, const Rect& full,
                           float radius, float softness) const {
  const glm::mat4& m = transform()->localToWorldMatrix();
  const glm::vec2 pts[4] = {{local.xMin(), local.yMin()},
                            {local.xMax(), local.yMin()},
                            {local.xMax(), local.yMax()},
                            {local.xMin(), local.yMax()}};
  // Runs in the same corner order as pts: uv.xy belongs to the minimum corner and uv.zw to the
  // maximum.
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  // Rounding happens in pixels, so the local frame is scaled to screen size.
  const float sx = glm::length(glm::vec2(m[0])), sy = glm::length(glm::vec2(m[1]));
  const glm::vec2 centre = full.center();
  glm::vec2 corners[4], locals[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = glm::vec2(m * glm::vec4(pts[i], 0, 1));
    // Measured from the centre of full, not of local, so several quads can share one rounded
    // outline.
    locals[i] = (pts[i] - centre) * glm::vec2(sx, sy);
  }
  // A full size of 100 by 40 at scale 2 gives a half size of (100, 40).
  const glm::vec2 half = glm::vec2(full.width * sx, full.height * sy) * 0.5f;
  out.AddQuad(corners, uvs, color, mode, texture, glyphPage, locals, half, {radius * std::min(sx, sy), softness});
}
