#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

// An affine map of the plane: local pixels to screen pixels or to texture coordinates.
struct UiDrawList::Affine {
  glm::vec2 origin{0}, x{1, 0}, y{0, 1};
  glm::vec2 operator()(const glm::vec2& p) const { return origin + x * p.x + y * p.y; }

  // The map taking l0, l1, l2 to p0, p1, p2; false when the local points lie on a line.
  static bool Through(const glm::vec2 l[3], const glm::vec2 p[3], Affine& out) {
    const glm::mat2 local(l[1] - l[0], l[2] - l[0]);
    if (std::abs(glm::determinant(local)) < 1e-8f) return false;
    const glm::mat2 m = glm::mat2(p[1] - p[0], p[2] - p[0]) * glm::inverse(local);
    out.x = m[0];
    out.y = m[1];
    out.origin = p[0] - m * l[0];
    return true;
  }
};

namespace {
constexpr float kHalfPi = 1.57079632679f;
// How far a drawn arc may stray from the true one, in pixels.
constexpr float kArcTolerance = 0.2f;
constexpr int kMaxArcSegments = 16;

// A point of the shape's geometry in local pixels with the coverage there.
struct ShapePoint {
  glm::vec2 at;
  float alpha;
};
using Polygon = std::vector<ShapePoint>;

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of a convex polygon on the inner side of the edge a→b of a region wound by sign.
Polygon ClipByEdge(const Polygon& in, const glm::vec2& a, const glm::vec2& b, float sign) {
  Polygon out;
  const glm::vec2 e = b - a;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const ShapePoint& p = in[i];
    const ShapePoint& q = in[(i + 1) % in.size()];
    const float dp = sign * Cross(e, p.at - a), dq = sign * Cross(e, q.at - a);
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) != (dq >= 0)) {
      const float t = dp / (dp - dq);
      out.push_back({p.at + (q.at - p.at) * t, p.alpha + (q.alpha - p.alpha) * t});
    }
  }
  return out;
}

Polygon ClipToRegion(Polygon poly, const std::vector<glm::vec2>& region) {
  float area = 0;
  for (std::size_t i = 0; i < region.size(); ++i) area += Cross(region[i], region[(i + 1) % region.size()]);
  const float sign = area < 0 ? -1.0f : 1.0f;
  for (std::size_t i = 0; i < region.size() && poly.size() >= 3; ++i)
    poly = ClipByEdge(poly, region[i], region[(i + 1) % region.size()], sign);
  return poly;
}

// The outline where a rounded rectangle's distance field equals t (negative inside): corners
// counter-clockwise from the upper right, pointsPerCorner each, sharp once t reaches below the radius.
std::vector<glm::vec2> Outline(const glm::vec2& half, float radius, float t, int pointsPerCorner) {
  static const glm::vec2 kCorner[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  std::vector<glm::vec2> out;
  out.reserve(std::size_t(pointsPerCorner) * 4);
  const float r = radius + t;
  for (int c = 0; c < 4; ++c) {
    const glm::vec2 s = kCorner[c];
    if (r <= 0) {
      out.insert(out.end(), std::size_t(pointsPerCorner), s * (half + glm::vec2(t)));
      continue;
    }
    const glm::vec2 centre = s * (half - glm::vec2(radius));
    for (int i = 0; i < pointsPerCorner; ++i) {
      const float a = kHalfPi * (float(c) + (pointsPerCorner > 1 ? float(i) / float(pointsPerCorner - 1) : 0.5f));
      out.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
  return out;
}

// The rounded rectangle as an inner outline of full coverage and an outer one of none; the
// triangles between them fade the edge as the distance field did: over one pixel centred on a
// hard edge, over the softness inside a soft one.
struct RoundedGeometry {
  std::vector<glm::vec2> inner, outer;
  float innerAlpha = 1, outerAlpha = 0;
  float outset = 0;  // how far the outer outline lies beyond the rectangle

  RoundedGeometry(const glm::vec2& half, const UiDrawList::Shape& shape) {
    const float radius = std::clamp(shape.radius, 0.0f, std::min(half.x, half.y));
    const bool soft = shape.softness > 0;
    outset = soft ? 0 : 0.5f;
    // The deepest point of the rectangle lies its smaller half size inside.
    const float inset = std::min(soft ? shape.softness : 0.5f, std::min(half.x, half.y));
    innerAlpha = soft ? std::clamp(inset / shape.softness, 0.0f, 1.0f) : std::clamp(0.5f + inset, 0.0f, 1.0f);
    int points = 1;
    const float r = radius + outset;
    if (radius > 0 && r > kArcTolerance) {
      const float step = 2 * std::acos(1 - kArcTolerance / r);
      points = 1 + std::clamp(static_cast<int>(std::ceil(kHalfPi / step)), 1, kMaxArcSegments);
    }
    inner = Outline(half, radius, -inset, points);
    outer = Outline(half, radius, outset, points);
  }

  template <class F>
  void ForEachTriangle(F emit) const {
    const std::size_t n = inner.size();
    for (std::size_t i = 1; i + 1 < n; ++i) emit(Inner(0), Inner(i), Inner(i + 1));
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      emit(Inner(i), Outer(i), Outer(j));
      emit(Inner(i), Outer(j), Inner(j));
    }
  }
  ShapePoint Inner(std::size_t i) const { return {inner[i], innerAlpha}; }
  ShapePoint Outer(std::size_t i) const { return {outer[i], outerAlpha}; }
};

bool Degenerate(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  return std::abs(Cross(b - a, c - a)) < 1e-6f;
}

// Screen box of points, grown by the pixel a smoothed rim may reach past them.
template <class Points>
Rect BoxOf(const Points& points, std::size_t n) {
  glm::vec2 lo(points[0]), hi(points[0]);
  for (std::size_t i = 1; i < n; ++i) lo = glm::min(lo, points[i]), hi = glm::max(hi, points[i]);
  return Rect{lo.x - 1, lo.y - 1, hi.x - lo.x + 2, hi.y - lo.y + 2};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// A shape reaching into an occluder gets a hole only when it is at least this large (square
// pixels): smaller ones cost more in new triangles than the pixels they would spare.
constexpr float kWorthPiercing = 4000;

glm::vec4 Unpack(std::uint32_t c) {
  return glm::vec4(float(c & 0xff), float((c >> 8) & 0xff), float((c >> 16) & 0xff), float(c >> 24)) / 255.0f;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// How many batches back a quad may look for one of its kind; the canvas walk
// keeps related widgets together, so a short look back finds nearly every match.
constexpr std::size_t kLookBack = 8;
}  // namespace

void UiDrawList::Clear() {
  vertices_.clear();
  pool_.clear();
  occluders_.clear();
  // The open batches keep their vectors for the next frame; batches_ says how many are in use.
  indices_.clear();
  batches_.clear();
  sealed_ = true;
  clipped_ = false;
  quads_ = 0;
}

void UiDrawList::SetClip(const Rect* clip) {
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
}

std::uint32_t UiDrawList::Pack(const Color& c) {
  auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

UiDrawList::Part& UiDrawList::BeginPart(Mode mode, const Texture2D* texture, int glyphPage, const Rect& box,
                                        std::size_t* batch) {
  if (mode != kTextured) texture = nullptr;
  if (mode != kGlyph) glyphPage = -1;
  sealed_ = false;
  std::size_t found = batches_.size();
  for (std::size_t back = 0; back < std::min(kLookBack, batches_.size()); ++back) {
    const std::size_t i = batches_.size() - 1 - back;
    const Batch& b = batches_[i];
    const bool sameClip = b.clipped == clipped_ && (!clipped_ || b.clip == clip_);
    if (sameClip && b.mode == mode && b.texture == texture && b.glyphPage == glyphPage) {
      found = i;
      break;
    }
    // Drawn later than a batch it overlaps, it must stay later.
    if (std::any_of(open_[i].boxes.begin(), open_[i].boxes.end(), [&](const Rect& r) { return Overlap(r, box); }))
      break;
  }
  if (found == batches_.size()) {
    Batch b;
    b.mode = mode;
    b.texture = texture;
    b.glyphPage = glyphPage;
    b.clipped = clipped_;
    b.clip = clip_;
    batches_.push_back(b);
    if (open_.size() < batches_.size()) open_.emplace_back();
    open_[found].parts.clear();
    open_[found].boxes.clear();
  }
  if (batch) *batch = found;
  Open& o = open_[found];
  o.boxes.push_back(box);
  Part part;
  part.first = static_cast<std::uint32_t>(pool_.size());
  part.box = box;
  o.parts.push_back(part);
  return o.parts.back();
}

void UiDrawList::Seal() const {
  if (sealed_) return;
  indices_.clear();
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    batches_[i].firstIndex = static_cast<std::uint32_t>(indices_.size());
    for (const Part& p : open_[i].parts)
      indices_.insert(indices_.end(), pool_.begin() + p.first, pool_.begin() + p.first + p.count);
    batches_[i].indexCount = static_cast<std::uint32_t>(indices_.size()) - batches_[i].firstIndex;
  }
  sealed_ = true;
}

const std::vector<std::uint32_t>& UiDrawList::indices() const {
  Seal();
  return indices_;
}

const std::vector<UiDrawList::Batch>& UiDrawList::batches() const {
  Seal();
  return batches_;
}

void UiDrawList::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color, Mode mode,
                         const Texture2D* texture, int glyphPage, const glm::vec2 local[4], const glm::vec2& halfSize,
                         const Shape& shape) {
  if (color.a <= 0) return;
  std::size_t batch = 0;
  Part& part = BeginPart(mode, texture, glyphPage, BoxOf(corners, 4), &batch);
  ++quads_;
  if (shape.radius > 0 || shape.softness > 0) {
    const glm::vec2 l[3] = {local[0], local[1], local[3]};
    const glm::vec2 p[3] = {corners[0], corners[1], corners[3]};
    const glm::vec2 u[3] = {uvs[0], uvs[1], uvs[3]};
    Affine toScreen, toUv;
    if (halfSize.x <= 0 || halfSize.y <= 0 || !Affine::Through(l, p, toScreen)) return;
    Affine::Through(l, u, toUv);
    AddShaped(part, {local[0], local[1], local[2], local[3]}, toScreen, toUv, color, halfSize, shape);
  } else {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::uint32_t packed = Pack(color);
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], packed});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) pool_.push_back(base + i);
    part.polygon = base;
    part.corners = 4;
    part.fan = 6;
  }
  part.count = static_cast<std::uint32_t>(pool_.size()) - part.first;
  NoteOccluder(corners, color, mode, shape, batch);
}

void UiDrawList::AddFan(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs,
                        const std::vector<glm::vec2>& locals, const Color& color, Mode mode, const Texture2D* texture,
                        const glm::vec2& halfSize, const Shape& shape) {
  if (color.a <= 0 || points.size() < 3) return;
  Part& part = BeginPart(mode, texture, -1, BoxOf(points, points.size()));
  quads_ += points.size() - 2;
  if (shape.radius > 0 || shape.softness > 0) {
    if (halfSize.x <= 0 || halfSize.y <= 0) return;
    // The map comes from the widest triangle of the fan; a full turn repeats its first point.
    std::size_t bi = 1, bj = 2;
    float best = 0;
    for (std::size_t i = 1; i < locals.size(); ++i)
      for (std::size_t j = i + 1; j < locals.size(); ++j) {
        const float a = std::abs(Cross(locals[i] - locals[0], locals[j] - locals[0]));
        if (a > best) best = a, bi = i, bj = j;
      }
    const glm::vec2 l[3] = {locals[0], locals[bi], locals[bj]};
    const glm::vec2 p[3] = {points[0], points[bi], points[bj]};
    const glm::vec2 u[3] = {uvs[0], uvs[bi], uvs[bj]};
    Affine toScreen, toUv;
    if (!Affine::Through(l, p, toScreen)) return;
    Affine::Through(l, u, toUv);
    // Each slice reaches well past the rectangle's edge: only its two sides from the centre cut.
    for (std::size_t i = 1; i + 1 < locals.size(); ++i)
      AddShaped(part,
                {locals[0], locals[0] + (locals[i] - locals[0]) * 2.0f, locals[0] + (locals[i + 1] - locals[0]) * 2.0f},
                toScreen, toUv, color, halfSize, shape);
  } else {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::uint32_t packed = Pack(color);
    for (std::size_t i = 0; i < points.size(); ++i) vertices_.push_back({points[i], uvs[i], packed});
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) pool_.insert(pool_.end(), {base, base + i, base + i + 1});
  }
  part.count = static_cast<std::uint32_t>(pool_.size()) - part.first;
}

void UiDrawList::AddShaped(Part& part, const std::vector<glm::vec2>& region, const Affine& toScreen, const Affine& toUv,
                           const Color& color, const glm::vec2& halfSize, const Shape& shape) {
  std::vector<std::uint32_t>& out = pool_;
  const RoundedGeometry g(halfSize, shape);
  auto vertex = [&](const ShapePoint& p) {
    Color c = color;
    c.a *= p.alpha;
    vertices_.push_back({toScreen(p.at), toUv(p.at), Pack(c)});
  };

  // A region holding the whole rectangle draws the shared outlines as they are, rim and all.
  glm::vec2 lo(region[0]), hi(region[0]);
  for (const glm::vec2& p : region) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const glm::vec2 reach = halfSize - glm::vec2(1e-3f);
  if (region.size() == 4 && lo.x <= -reach.x && lo.y <= -reach.y && hi.x >= reach.x && hi.y >= reach.y) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::size_t n = g.inner.size();
    for (std::size_t i = 0; i < n; ++i) vertex(g.Inner(i));
    for (std::size_t i = 0; i < n; ++i) vertex(g.Outer(i));
    auto tri = [&](std::size_t i, std::size_t j, std::size_t k) {
      const glm::vec2 a = vertices_[base + i].pos, c = vertices_[base + j].pos, d = vertices_[base + k].pos;
      if (Degenerate(a, c, d)) return;
      for (std::size_t v : {i, j, k}) out.push_back(base + static_cast<std::uint32_t>(v));
    };
    for (std::size_t i = 1; i + 1 < n; ++i) tri(0, i, i + 1);
    // The inside is the inner outline, drawn by the fan just added.
    part.polygon = base;
    part.corners = static_cast<std::uint32_t>(n);
    part.fan = static_cast<std::uint32_t>(out.size()) - part.first;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      tri(i, n + i, n + j);
      tri(i, n + j, j);
    }
    return;
  }

  // A part of the rectangle (a fill, a slice of a radial one): its sides on the rectangle's edge
  // move out with the rim, the others cut the geometry.
  std::vector<glm::vec2> cut = region;
  if (region.size() == 4) {
    for (glm::vec2& p : cut) {
      for (int axis = 0; axis < 2; ++axis) {
        if (p[axis] <= -halfSize[axis] + 1e-3f) p[axis] -= g.outset;
        if (p[axis] >= halfSize[axis] - 1e-3f) p[axis] += g.outset;
      }
    }
  }
  g.ForEachTriangle([&](const ShapePoint& p, const ShapePoint& q, const ShapePoint& r) {
    if (Degenerate(p.at, q.at, r.at)) return;
    const Polygon piece = ClipToRegion({p, q, r}, cut);
    if (piece.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const ShapePoint& s : piece) vertex(s);
    for (std::uint32_t i = 1; i + 1 < piece.size(); ++i) out.insert(out.end(), {base, base + i, base + i + 1});
  });
}

void UiDrawList::NoteOccluder(const glm::vec2 corners[4], const Color& color, Mode mode, const Shape& shape,
                              std::size_t batch) {
  if (mode != kSolid || color.a < 1) return;
  // Only a quad square to the screen: its rectangle, less the rim its rounding and smoothing take.
  const bool square = std::abs(corners[0].y - corners[1].y) < 1e-3f && std::abs(corners[1].x - corners[2].x) < 1e-3f &&
                      std::abs(corners[2].y - corners[3].y) < 1e-3f && std::abs(corners[3].x - corners[0].x) < 1e-3f;
  if (!square) return;
  glm::vec2 lo = glm::min(corners[0], corners[2]), hi = glm::max(corners[0], corners[2]);
  // A rounded corner's arc lies 0.3 of its radius in from the corner; the smoothed rim half a pixel.
  const float inset = 0.5f + shape.softness + 0.3f * shape.radius;
  lo += glm::vec2(inset);
  hi -= glm::vec2(inset);
  if (clipped_) {
    lo = glm::max(lo, glm::vec2(clip_.x, clip_.y));
    hi = glm::min(hi, glm::vec2(clip_.xMax(), clip_.yMax()));
  }
  if (hi.x - lo.x < 8 || hi.y - lo.y < 8) return;
  occluders_.push_back({Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, batch, open_[batch].parts.size() - 1});
}

void UiDrawList::Pierce(Part& part, const Rect& hole) {
  // The hole must lie well inside the convex inside, so the outline keeps its edges: the rim and
  // the inside still meet at the same vertices, and no crack opens between them.
  std::vector<std::uint32_t> ring(part.corners);
  for (std::uint32_t i = 0; i < part.corners; ++i) ring[i] = part.polygon + i;
  float area = 0;
  for (std::size_t i = 0; i < ring.size(); ++i)
    area += Cross(vertices_[ring[i]].pos, vertices_[ring[(i + 1) % ring.size()]].pos);
  if (area < 0) std::reverse(ring.begin(), ring.end());
  const glm::vec2 h[4] = {{hole.x, hole.y}, {hole.xMax(), hole.y}, {hole.xMax(), hole.yMax()}, {hole.x, hole.yMax()}};
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const glm::vec2 a = vertices_[ring[i]].pos, b = vertices_[ring[(i + 1) % ring.size()]].pos;
    const float len = glm::length(b - a);
    if (len < 1e-3f) continue;
    for (const glm::vec2& c : h)
      if (Cross(b - a, c - a) / len < 1) return;
  }
  // The hole's corners take the inside's colour and texture, which vary linearly over it.
  // Copies: the corners are appended to the same array, which may move it.
  const Vertex v0 = vertices_[ring[0]];
  std::size_t bi = 1, bj = 2;
  float best = 0;
  for (std::size_t i = 1; i < ring.size(); ++i)
    for (std::size_t j = i + 1; j < ring.size(); ++j) {
      const float a = std::abs(Cross(vertices_[ring[i]].pos - v0.pos, vertices_[ring[j]].pos - v0.pos));
      if (a > best) best = a, bi = i, bj = j;
    }
  const Vertex v1 = vertices_[ring[bi]], v2 = vertices_[ring[bj]];
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const glm::vec2& c : h) {
    const float d = Cross(v1.pos - v0.pos, v2.pos - v0.pos);
    const float w1 = Cross(c - v0.pos, v2.pos - v0.pos) / d, w2 = Cross(v1.pos - v0.pos, c - v0.pos) / d;
    const float w0 = 1 - w1 - w2;
    const glm::vec4 col = Unpack(v0.color) * w0 + Unpack(v1.color) * w1 + Unpack(v2.color) * w2;
    vertices_.push_back({c, v0.uv * w0 + v1.uv * w1 + v2.uv * w2, Pack(Color(col.r, col.g, col.b, col.a))});
  }
  // Stitch the outline to the hole by angle about the hole's centre: each outline vertex faces
  // one side of the hole, whose ends it can see, so no triangle crosses the hole.
  const glm::vec2 centre = hole.center();
  auto angle = [&](const glm::vec2& p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
  constexpr float kTau = 6.28318530718f;
  const float start = angle(h[0]);
  auto from = [&](const glm::vec2& p) {
    float a = angle(p) - start;
    while (a < 0) a += kTau;
    while (a >= kTau) a -= kTau;
    return a;
  };
  std::size_t s = 0;
  for (std::size_t i = 1; i < ring.size(); ++i)
    if (from(vertices_[ring[i]].pos) < from(vertices_[ring[s]].pos)) s = i;
  std::vector<std::uint32_t> stitched;
  std::size_t pi = 0, hi = 0;
  auto outer = [&](std::size_t k) { return ring[(s + k) % ring.size()]; };
  auto outerAngle = [&](std::size_t k) {
    return k >= ring.size() ? kTau + from(vertices_[outer(k)].pos) : from(vertices_[outer(k)].pos);
  };
  auto inner = [&](std::size_t k) { return base + static_cast<std::uint32_t>(k % 4); };
  auto innerAngle = [&](std::size_t k) { return k >= 4 ? kTau + from(h[k % 4]) : from(h[k % 4]); };
  auto emit = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (Degenerate(vertices_[a].pos, vertices_[b].pos, vertices_[c].pos)) return;
    stitched.insert(stitched.end(), {a, b, c});
  };
  while (pi < ring.size() || hi < 4) {
    const bool takeOuter = hi >= 4 || (pi < ring.size() && outerAngle(pi + 1) <= innerAngle(hi + 1));
    if (takeOuter) {
      emit(outer(pi), outer(pi + 1), inner(hi));
      ++pi;
    } else {
      emit(outer(pi), inner(hi + 1), inner(hi));
      ++hi;
    }
  }
  // The new inside, then the rest of the part (its rim) as it was.
  stitched.insert(stitched.end(), pool_.begin() + part.first + part.fan, pool_.begin() + part.first + part.count);
  const auto first = static_cast<std::uint32_t>(pool_.size());
  pool_.insert(pool_.end(), stitched.begin(), stitched.end());
  part.first = first;
  part.count = static_cast<std::uint32_t>(pool_.size()) - first;
  // With a hole it is no longer a convex inside a later occluder could pierce again.
  part.corners = 0;
  part.fan = 0;
}

void UiDrawList::RemoveHidden() {
  for (const Occluder& o : occluders_) {
    for (std::size_t b = 0; b <= o.batch && b < batches_.size(); ++b) {
      std::vector<Part>& parts = open_[b].parts;
      const std::size_t end = b == o.batch ? o.part : parts.size();
      for (std::size_t i = 0; i < end; ++i) {
        Part& p = parts[i];
        if (p.count == 0 || !Overlap(p.box, o.covers)) continue;
        if (Inside(p.box, o.covers)) {
          p.count = 0;
        } else if (p.corners >= 3 && p.box.width * p.box.height >= kWorthPiercing) {
          Pierce(p, o.covers);
        }
      }
    }
  }
  occluders_.clear();
  sealed_ = false;
}
