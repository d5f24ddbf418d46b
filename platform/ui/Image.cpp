/*
 * Turns a sprite or plain colour into triangles for the frame's draw list. Populate first fits the
 * picture into the rectangle, then adds a whole quad, a quad cut along one axis, or a fan for a
 * radial fill. Geometry is worked out in the element's local space, and the uv rectangle is cut by
 * the same fraction as the shape, so a partial fill reveals the picture without squeezing it.
 * Nothing is cached: changed settings show at the next Populate.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Direction at angle a (radians) from a start direction, turning clockwise
// (on a y-up screen) or counter-clockwise.
glm::vec2 Turn(const glm::vec2& start, float a, bool clockwise) {
  // From the bottom (0, -1), a clockwise quarter turn has s = 1 and c = 0 and gives (-1, 0), the
  // left side.
  const float s = std::sin(clockwise ? a : -a), c = std::cos(a);
  return {start.x * c + start.y * s, -start.x * s + start.y * c};
}

// Angle from start to dir in the turning direction, in [0, 2π).
float AngleFrom(const glm::vec2& start, const glm::vec2& dir, bool clockwise) {
  const float cross = start.x * dir.y - start.y * dir.x;  // > 0: counter-clockwise
  const float dot = glm::dot(start, dir);
  float a = std::atan2(clockwise ? -cross : cross, dot);
  // atan2 returns negative angles for the far half of the turn: -π/2 becomes 3π/2.
  if (a < 0) a += kTwoPi;
  return a;
}

// Where a ray from the centre leaves a rectangle of half size h.
glm::vec2 OnBoundary(const glm::vec2& d, const glm::vec2& h) {
  // The nearer side is where the ray leaves. A component close to zero gets a huge distance so the
  // other axis decides: d (0, -1) with h (50, 20) gives (0, -20).
  const float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e30f;
  const float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e30f;
  return d * std::min(tx, ty);
}
}  // namespace

void Image::SetSprite(std::string_view atlasName) { sprite_ = SpriteAtlas::Find(atlasName); }

// A NaN would pass through clamp unchanged, so non-finite amounts, infinity included, become 0.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  const auto& s = activeSprite();
  RectTransform* rt = rectTransform();
  if (s && rt) rt->SetSize({s->rect().width, s->rect().height});
}

Rect Image::DrawRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return Rect{};
  Rect r = rt->rect();
  const auto& s = activeSprite();
  if (preserveAspect_ && s && s->rect().width > 0 && s->rect().height > 0 && r.width > 0 && r.height > 0) {
    const float spriteAspect = s->rect().width / s->rect().height;
    const float rectAspect = r.width / r.height;
    const glm::vec2 pivot = rt->pivot();
    // The relatively wider sprite keeps the full width and loses height; the pivot shares out the
    // spare room. A 200x100 sprite in a 100x100 rectangle with pivot y 0.5 becomes 50 high and
    // moves up 25.
    if (spriteAspect > rectAspect) {
      const float h = r.width / spriteAspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      const float w = r.height * spriteAspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
  }
  return r;
}

void Image::Populate(UiDrawList& out) {
  const Rect full = DrawRect();
  if (full.width <= 0 || full.height <= 0) return;
  const auto& s = activeSprite();
  const Texture2D* tex = s ? s->texture().get() : nullptr;
  const UiDrawList::Mode mode = tex ? UiDrawList::kTextured : UiDrawList::kSolid;
  glm::vec4 uv{0, 0, 1, 1};
  if (s) uv = {s->uvMin().x, s->uvMin().y, s->uvMax().x, s->uvMax().y};
  const Color c = drawColor();
  if (type_ == Type::Simple || fillAmount_ >= 1.0f) {
    AddLocalQuad(out, full, uv, c, mode, tex, -1, full, radius_, softness_);
    return;
  }
  if (fillAmount_ <= 0) return;
  if (fillMethod_ == FillMethod::Radial360) {
    PopulateRadial(out, full, uv, c, mode, tex);
    return;
  }
  Rect part = full;
  glm::vec4 puv = uv;
  if (fillMethod_ == FillMethod::Horizontal) {
    part.width = full.width * fillAmount_;
    // For a quarter fill from the right of a 200 wide bar with uv 0..1, the part starts 150 in and
    // its uv runs from 0.75 to 1.
    const float du = (uv.z - uv.x) * fillAmount_;
    if (fillOrigin_ == 1) {
      part.x = full.xMax() - part.width;
      puv.x = uv.z - du;
    } else {
      puv.z = uv.x + du;
    }
  } else {
    part.height = full.height * fillAmount_;
    const float dv = (uv.w - uv.y) * fillAmount_;
    if (fillOrigin_ == 1) {
      part.y = full.yMax() - part.height;
      puv.y = uv.w - dv;
    } else {
      puv.w = uv.y + dv;
    }
  }
  // Passing the whole rectangle along with the cut part keeps the corner radius measured on the
  // full bar.
  AddLocalQuad(out, part, puv, c, mode, tex, -1, full, radius_, softness_);
}

void Image::PopulateRadial(UiDrawList& out, const Rect& r, const glm::vec4& uv, const Color& c, UiDrawList::Mode mode,
                           const Texture2D* tex) {
  static const glm::vec2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  // SetFillOrigin takes any integer, so the clamp keeps the index inside the table.
  const glm::vec2 start = kStarts[std::clamp(fillOrigin_, 0, 3)];
  const glm::vec2 half{r.width * 0.5f, r.height * 0.5f};
  const float sweep = fillAmount_ * kTwoPi;
  // The boundary is straight between corners, so the fan needs only the two
  // ends of the sweep and the corners it passes.
  std::vector<float> angles{0.0f, sweep};
  for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
    // Scaling by half gives the true corner direction in a non-square rectangle. Half a clockwise
    // turn from the bottom of a square has sweep π and takes the corners at π/4 and 3π/4, leaving
    // out 5π/4 and 7π/4.
    const float a = AngleFrom(start, glm::normalize(corner * half), clockwise_);
    if (a > 0 && a < sweep) angles.push_back(a);
  }
  // Corners were collected in a fixed order; the rim must follow the sweep.
  std::sort(angles.begin(), angles.end());
  const glm::mat4& m = transform()->localToWorldMatrix();
  // The lengths of the matrix columns are the world scale, which the offsets and the radius need
  // because the points are sent in world space.
  const float sx = glm::length(glm::vec2(m[0])), sy = glm::length(glm::vec2(m[1]));
  const glm::vec2 centre = r.center();
  std::vector<glm::vec2> pts, uvs, locals;
  auto add = [&](const glm::vec2& offset) {
    const glm::vec2 p = centre + offset;
    pts.push_back(glm::vec2(m * glm::vec4(p, 0, 1)));
    const glm::vec2 f = (p - glm::vec2(r.x, r.y)) / glm::vec2(r.width, r.height);
    uvs.push_back({uv.x + (uv.z - uv.x) * f.x, uv.y + (uv.w - uv.y) * f.y});
    locals.push_back(offset * glm::vec2(sx, sy));
  };
  // The centre goes first as the hub of the fan, followed by the rim points.
  add(glm::vec2(0));
  for (float a : angles) add(OnBoundary(Turn(start, a, clockwise_), half));
  out.AddFan(pts, uvs, locals, c, mode, tex, half * glm::vec2(sx, sy), {radius_ * std::min(sx, sy), softness_});
}
