// Draws the UI icons (coins, crowns, diamonds, spirit, tickets, power-ups,
// controls) as anti-aliased vector shapes into one atlas picture and writes
// its index: ui/atlas.png and ui/atlas.txt under the folder given.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/synth/SongComposer.h"
#include "tools/synth/SongStyle.h"

namespace {
// The icon drawings use fixed coordinates within about 64 units of the centre, one unit to a
// pixel. A different cell size would therefore crop or pad the pictures, not scale them.
constexpr int kCell = 128;
constexpr int kColumns = 8;
constexpr int kAtlas = kCell * kColumns;
constexpr float kPi = 3.14159265f;

struct V2 {
  float x = 0, y = 0;
};
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float Len(V2 a) { return std::sqrt(Dot(a, a)); }

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};
// Reads red from the high byte down to blue in the low one, scaled to 0 to 1: 0xf5a623 has red
// 245, so r is about 0.96. The colour is not multiplied by its alpha, and Fill relies on that when
// it blends.
Rgba Hex(unsigned rgb, float a = 1) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
Rgba Mix(Rgba a, Rgba b, float t) {
  // Clamping holds the end colours, so a gradient stays flat beyond its two ends.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distances in pixels: negative inside.
using Sdf = std::function<float(V2)>;
using Paint = std::function<Rgba(V2)>;

Sdf Circle(V2 c, float r) {
  return [=](V2 p) { return Len(p - c) - r; };
}
// The half-size includes the rounded corners, so radius must not exceed the smaller half. The
// corner centres are pulled in by radius and the distance is reduced by it again. For Box({0, 0},
// {54, 34}, 8) and p = (60, 0), q is (14, -26), m has length 14, and 14 + 0 - 8 gives 6, the gap
// to the side at x = 54.
Sdf Box(V2 c, V2 half, float radius) {
  return [=](V2 p) {
    const V2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    const V2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(m) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}
Sdf Capsule(V2 a, V2 b, float r) {
  return [=](V2 p) {
    const V2 pa = p - a, ba = b - a;
    // h is the place of the nearest point along the segment; clamping it to the two ends is what
    // makes them round. The ends must differ, or this divides zero by zero.
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(pa - ba * h) - r;
  };
}
// Takes the smallest squared distance to an edge, with one square root at the end, and finds the
// sign by counting crossings. Concave outlines and either winding direction work. The list must
// not be empty, and neighbouring points must differ because the edge length is a divisor.
Sdf Polygon(std::vector<V2> v) {
  return [v](V2 p) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    // j trails i and starts at the last vertex, so the closing edge is included without repeating
    // the first point.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const V2 e = v[j] - v[i], w = p - v[i];
      const V2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
      d = std::min(d, Dot(b, b));
      // The sign flips for each edge that crosses the horizontal line through p on its right-hand
      // side, so an odd count means inside. Pairing >= with < counts a vertex shared by two edges
      // once, not twice.
      const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}
// The combinators take their operands by value and the closure keeps copies, so a shape can be
// rebuilt from itself, as in g = Union(g, ...), and outlive the locals it came from.
Sdf Union(Sdf a, Sdf b) {
  return [=](V2 p) { return std::min(a(p), b(p)); };
}
// A point is inside when it is inside a and outside b. Near a cut the value can be smaller than
// the true distance, but the zero contour, which decides the drawn edge, is exact.
Sdf Minus(Sdf a, Sdf b) {
  return [=](V2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [=](V2 p) { return std::max(a(p), b(p)); };
}
// A positive amount moves the edge outwards and a negative one inwards. Growing a polygon also
// rounds its convex corners, since the distance around a corner is circular.
Sdf Grow(Sdf a, float by) {
  return [=](V2 p) { return a(p) - by; };
}
// r is the middle of the band and half is half its thickness: Ring({0, 0}, 38, 3) covers radii 35
// to 41.
Sdf Ring(V2 c, float r, float half) {
  return [=](V2 p) { return std::abs(Len(p - c) - r) - half; };
}
// Even vertices lie on the outer radius and odd ones on the inner, starting straight up because y
// points up. Five points give ten vertices, 36 degrees apart.
Sdf Star(V2 c, float outer, float inner, int points, float turn = 0) {
  std::vector<V2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kPi / 2 + turn + i * kPi / points;
    const float r = i % 2 ? inner : outer;
    v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return Polygon(v);
}

Paint Solid(Rgba c) {
  return [=](V2) { return c; };
}
// Top colour at y = top, bottom colour at y = bottom.
Paint Vertical(Rgba topColor, Rgba bottomColor, float top, float bottom) {
  // The weight is 1 at top and 0 at bottom, so the two must differ. With 52 and -52, y = 0 gives
  // 52 / 104, an even mix.
  return [=](V2 p) { return Mix(bottomColor, topColor, (p.y - bottom) / (top - bottom)); };
}
Paint Radial(Rgba inner, Rgba outer, V2 c, float r) {
  return [=](V2 p) { return Mix(inner, outer, Len(p - c) / r); };
}

// One icon cell, y up, origin at the centre, 128 pixels across.
class Cell {
 public:
  Cell() : px_(std::size_t(kCell) * kCell) {}
  // Paints one layer over what the cell already holds, so the order of calls is the stacking
  // order. Softness is the width of the edge in pixels: with 1, cover runs from full at distance
  // -0.5 through half on the edge to none at 0.5, and with 5 it fades over 2.5 pixels on either
  // side.
  void Fill(const Sdf& shape, const Paint& paint, float softness = 1) {
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // Samples the middle of the pixel and turns the rows over: row 0 is the top of the picture
        // and has y = 63.5, while column 0 has x = -63.5.
        const V2 p{x + 0.5f - kCell / 2.0f, kCell / 2.0f - (y + 0.5f)};
        const float cover = std::clamp(0.5f - shape(p) / softness, 0.0f, 1.0f);
        if (cover <= 0) continue;
        Rgba src = paint(p);
        src.a *= cover;
        Rgba& dst = px_[std::size_t(y) * kCell + x];
        // Source-over blending on plain, unmultiplied colours. The weighted sums are divided by
        // the new alpha, so white at 0.5 over an empty pixel stays white with alpha 0.5, and over
        // opaque black gives grey 0.5 with alpha 1. The check on a keeps the division away from
        // zero.
        const float a = src.a + dst.a * (1 - src.a);
        if (a <= 0) continue;
        dst.r = (src.r * src.a + dst.r * dst.a * (1 - src.a)) / a;
        dst.g = (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a;
        dst.b = (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a;
        dst.a = a;
      }
  }
  // A soft drop shadow and an outline under the shape, then the shape itself.
  void Badge(const Sdf& shape, const Paint& paint, Rgba outline, float width = 4) {
    // Looking up p + {0, 4} moves the shadow four units down, as y points up. Subtracting width
    // makes it as large as the outline, so it shows below it. Parts beyond the cell are dropped,
    // since Fill visits only the cell's own pixels.
    Fill([&](V2 p) { return shape(p + V2{0, 4}) - width; }, Solid(Hex(0x000000, 0.25f)), 5);
    Fill(Grow(shape, width), Solid(outline));
    Fill(shape, paint);
  }
  // A glossy highlight across the upper part of a shape.
  void Shine(const Sdf& shape, float alpha = 0.35f) {
    // The circle's lowest point is y = 0, so the highlight stays in the upper half and leans to
    // the left; the intersection keeps it off the outline.
    Fill(Intersect(shape, Circle({-18, 70}, 70)), Solid(Hex(0xffffff, alpha)));
  }
  // Rows run from the top down, kCell entries each, which is the order main copies them in.
  const std::vector<Rgba>& pixels() const { return px_; }

 private:
  std::vector<Rgba> px_;
};

struct Icon {
  std::string name;
  std::function<void(Cell&)> draw;
};

// Shared by the coin, crown, lock, star and trophy, and the gradient also by the ticket's star, so
// a change here recolours them together.
const Rgba kGoldTop = Hex(0xffe27a), kGoldBottom = Hex(0xf5a623), kGoldEdge = Hex(0xb86b00);
const Rgba kWhite = Hex(0xffffff);

// The place in this list decides the atlas cell: main puts entry i in column i % 8 and row i / 8.
// Inserting an entry moves the later ones, and atlas.txt is written with the new places in the
// same run. Within an entry, the calls paint from back to front.
std::vector<Icon> Icons() {
  return {
      {"coin",
       [](Cell& c) {
         const Sdf body = Circle({0, 0}, 52);
         c.Badge(body, Vertical(kGoldTop, kGoldBottom, 52, -52), kGoldEdge);
         c.Fill(Ring({0, 0}, 38, 3), Solid(Hex(0xd98a0b)));
         c.Fill(Star({0, 0}, 24, 11, 5), Vertical(Hex(0xfff3c4), Hex(0xffc83d), 24, -24));
         c.Shine(body);
       }},
      {"crown",
       [](Cell& c) {
         // The points and their balls are joined before Badge, so one outline runs round the whole
         // crown; separate badges would draw outlines across each other.
         const Sdf shape = Union(Polygon({{-46, -34}, {46, -34}, {50, 28}, {26, 4}, {0, 42}, {-26, 4}, {-50, 28}}),
                                 Union(Circle({-50, 30}, 7), Union(Circle({50, 30}, 7), Circle({0, 44}, 8))));
         c.Badge(shape, Vertical(kGoldTop, kGoldBottom, 46, -34), kGoldEdge);
         c.Fill(Box({0, -26}, {46, 8}, 3), Solid(Hex(0xe08e0b)));
         for (float x : {-26.0f, 0.0f, 26.0f}) c.Fill(Circle({x, -26}, 5), Solid(Hex(0xe53950)));
         c.Shine(shape, 0.25f);
       }},
      {"diamond",
       [](Cell& c) {
         const Sdf gem = Polygon({{-54, 16}, {-30, 44}, {30, 44}, {54, 16}, {0, -52}});
         c.Badge(gem, Vertical(Hex(0x9ff3ff), Hex(0x1e88e5), 44, -52), Hex(0x0d47a1));
         // The facets reuse the gem's own corner points, so they meet its edge exactly, and their
         // partial alpha lets the gradient show through.
         c.Fill(Polygon({{-54, 16}, {54, 16}, {0, -52}}), Solid(Hex(0x29b6f6, 0.55f)));
         c.Fill(Polygon({{-30, 44}, {30, 44}, {18, 16}, {-18, 16}}), Solid(Hex(0xe1fbff, 0.7f)));
         c.Fill(Polygon({{-18, 16}, {18, 16}, {0, -52}}), Solid(Hex(0x81d4fa, 0.6f)));
       }},
      {"spirit",
       [](Cell& c) {
         // At y = -6 the circle is about 34.6 wide to each side, so the triangle's base corners at
         // 34 sit just inside it and the two join without a step.
         const Sdf flame = Union(Circle({0, -16}, 36), Polygon({{-34, -6}, {0, 56}, {34, -6}}));
         c.Badge(flame, Vertical(Hex(0x8ef6d0), Hex(0x00a884), 56, -52), Hex(0x00695c));
         c.Fill(Union(Circle({0, -24}, 18), Polygon({{-17, -18}, {0, 18}, {17, -18}})),
                Vertical(Hex(0xffffff), Hex(0xb9fbe6), 18, -42));
       }},
      {"heart",
       [](Cell& c) {
         const Sdf heart =
             Union(Union(Circle({-22, 14}, 28), Circle({22, 14}, 28)), Polygon({{-48, 0}, {48, 0}, {0, -50}}));
         c.Badge(heart, Vertical(Hex(0xff7a8a), Hex(0xe0243c), 42, -50), Hex(0x9c1027));
         c.Shine(heart);
       }},
      {"revive",
       [](Cell& c) {
         const Sdf heart =
             Union(Union(Circle({-22, 14}, 28), Circle({22, 14}, 28)), Polygon({{-48, 0}, {48, 0}, {0, -50}}));
         c.Badge(heart, Vertical(Hex(0xff7a8a), Hex(0xe0243c), 42, -50), Hex(0x9c1027));
         c.Fill(Union(Box({0, 6}, {7, 22}, 3), Box({0, 6}, {22, 7}, 3)), Solid(kWhite));
       }},
      {"ticket",
       [](Cell& c) {
         Sdf t = Box({0, 0}, {54, 34}, 8);
         // The circles are centred on the short sides at x = -54 and 54, so each takes a
         // half-round notch 12 deep out of the ticket.
         t = Minus(Minus(t, Circle({-54, 0}, 12)), Circle({54, 0}, 12));
         c.Badge(t, Vertical(Hex(0xc77dff), Hex(0x7b2cbf), 34, -34), Hex(0x4a148c));
         for (int i = -3; i <= 3; ++i) c.Fill(Box({22, i * 9.0f}, {2, 3}, 1), Solid(Hex(0xffffff, 0.7f)));
         c.Fill(Star({-12, 0}, 22, 10, 5), Vertical(kGoldTop, kGoldBottom, 22, -22));
       }},
      {"boost",
       [](Cell& c) {
         const Sdf disc = Circle({0, 0}, 52);
         c.Badge(disc, Vertical(Hex(0xffb74d), Hex(0xf4511e), 52, -52), Hex(0xbf360c));
         // y shifts the same chevron: -18 puts its tip at 4 and 10 puts it at 32, one above the
         // other.
         for (float y : {-18.0f, 10.0f})
           c.Fill(Polygon({{-28, y - 6}, {0, y + 22}, {28, y - 6}, {28, y - 20}, {0, y + 8}, {-28, y - 20}}),
                  Solid(kWhite));
         c.Shine(disc, 0.2f);
       }},
      {"flash",
       [](Cell& c) {
         const Sdf bolt = Polygon({{10, 58}, {-36, -4}, {-4, -4}, {-14, -58}, {36, 8}, {4, 8}});
         c.Badge(bolt, Vertical(Hex(0xfff59d), Hex(0xffc107), 58, -58), Hex(0xe65100));
       }},
      {"pumpkin",
       [](Cell& c) {
         // The stem is painted first so that the body and its outline cover its lower end.
         c.Fill(Capsule({4, 34}, {12, 52}, 7), Solid(Hex(0x558b2f)));
         const Sdf body =
             Union(Union(Box({-22, -6}, {26, 38}, 26), Box({22, -6}, {26, 38}, 26)), Box({0, -6}, {26, 42}, 26));
         c.Badge(body, Vertical(Hex(0xffa040), Hex(0xe65100), 36, -48), Hex(0x8d3200));
         for (float x : {-20.0f, 20.0f}) c.Fill(Box({x, -6}, {2, 30}, 2), Solid(Hex(0xbf4a00, 0.7f)));
         c.Shine(body, 0.2f);
       }},
      {"video",
       [](Cell& c) {
         const Sdf box = Box({0, 0}, {54, 40}, 14);
         c.Badge(box, Vertical(Hex(0xff6e8a), Hex(0xd81b60), 40, -40), Hex(0x880e4f));
         c.Fill(Polygon({{-14, -22}, {-14, 22}, {24, 0}}), Solid(kWhite));
       }},
      {"lock",
       [](Cell& c) {
         // The box keeps only the part of the ring above y = 4, giving the arch. The two bars that
         // follow span x from 19 to 33 on each side, the same as the ring, and the body painted
         // later hides their lower ends.
         c.Fill(Intersect(Ring({0, 14}, 26, 7), Box({0, 30}, {40, 26}, 0)), Solid(Hex(0x90a4ae)));
         c.Fill(Box({-26, 8}, {7, 10}, 2), Solid(Hex(0x90a4ae)));
         c.Fill(Box({26, 8}, {7, 10}, 2), Solid(Hex(0x90a4ae)));
         const Sdf body = Box({0, -20}, {42, 32}, 10);
         c.Badge(body, Vertical(kGoldTop, kGoldBottom, 12, -52), kGoldEdge);
         c.Fill(Union(Circle({0, -14}, 9), Box({0, -28}, {4, 12}, 2)), Solid(Hex(0x6d4c00)));
       }},
      {"star",
       [](Cell& c) {
         const Sdf s = Star({0, -4}, 58, 26, 5);
         // The star is shrunk by 3 before Badge grows the outline by 4, so the outline ends only 1
         // unit beyond the plain star. The empty star uses the same numbers; keep them in step if
         // the two should line up.
         c.Badge(Grow(s, -3), Vertical(kGoldTop, kGoldBottom, 54, -50), kGoldEdge);
         c.Shine(s, 0.3f);
       }},
      {"star_empty",
       [](Cell& c) {
         const Sdf s = Star({0, -4}, 58, 26, 5);
         c.Badge(Grow(s, -3), Vertical(Hex(0xcfd8dc), Hex(0x90a4ae), 54, -50), Hex(0x546e7a));
       }},
      {"gift",
       [](Cell& c) {
         c.Fill(Union(Circle({-16, 44}, 13), Circle({16, 44}, 13)), Solid(Hex(0xffd54f)));
         const Sdf box = Union(Box({0, -18}, {42, 34}, 6), Box({0, 24}, {50, 12}, 5));
         c.Badge(box, Vertical(Hex(0x4dd0e1), Hex(0x00838f), 36, -52), Hex(0x004d57));
         c.Fill(Box({0, -6}, {9, 48}, 2), Solid(Hex(0xffd54f)));
       }},
      {"trophy",
       [](Cell& c) {
         const Sdf cup = Union(Union(Box({0, 22}, {36, 28}, 18), Box({0, -30}, {30, 8}, 4)),
                               Union(Box({0, -12}, {8, 16}, 2), Union(Ring({-38, 26}, 14, 5), Ring({38, 26}, 14, 5))));
         c.Badge(cup, Vertical(kGoldTop, kGoldBottom, 50, -38), kGoldEdge);
         c.Fill(Star({0, 24}, 14, 6, 5), Solid(Hex(0xfff8e1)));
       }},
      {"gear",
       [](Cell& c) {
         Sdf g = Circle({0, 0}, 38);
         // The teeth are set every 45 degrees at radius 40 but are not turned themselves, so the
         // diagonal ones point outwards with a corner.
         for (int i = 0; i < 8; ++i) {
           const float a = i * kPi / 4;
           g = Union(g, Box({std::cos(a) * 40, std::sin(a) * 40}, {10, 10}, 3));
         }
         g = Minus(g, Circle({0, 0}, 16));
         c.Fill(g, Solid(kWhite));
       }},
      {"sound_on",
       [](Cell& c) {
         c.Fill(Polygon({{-46, -16}, {-46, 16}, {-24, 16}, {4, 40}, {4, -40}, {-24, -16}}), Solid(kWhite));
         // Covers x from 10 to 70, which cuts the rings down to arcs on the speaker's right.
         const Sdf right = Box({40, 0}, {30, 60}, 0);
         c.Fill(Intersect(Ring({4, 0}, 22, 4), right), Solid(kWhite));
         c.Fill(Intersect(Ring({4, 0}, 40, 4), right), Solid(kWhite));
       }},
      {"sound_off",
       [](Cell& c) {
         c.Fill(Polygon({{-46, -16}, {-46, 16}, {-24, 16}, {4, 40}, {4, -40}, {-24, -16}}), Solid(kWhite));
         c.Fill(Union(Capsule({18, -18}, {46, 18}, 5), Capsule({18, 18}, {46, -18}, 5)), Solid(kWhite));
       }},
      {"music",
       [](Cell& c) {
         c.Fill(Union(Union(Circle({-26, -34}, 15), Circle({30, -24}, 15)),
                      Union(Union(Box({-14, 6}, {4, 40}, 2), Box({42, 16}, {4, 40}, 2)),
                            Polygon({{-18, 46}, {46, 56}, {46, 40}, {-18, 30}}))),
                Solid(kWhite));
       }},
      {"close",
       [](Cell& c) {
         c.Fill(Union(Capsule({-34, -34}, {34, 34}, 10), Capsule({-34, 34}, {34, -34}, 10)), Solid(kWhite));
       }},
      {"check",
       [](Cell& c) {
         // The two strokes share the end point (-12, -28), so their round ends form a smooth
         // joint; the arrows are built the same way.
         c.Fill(Union(Capsule({-40, 2}, {-12, -28}, 10), Capsule({-12, -28}, {42, 32}, 10)), Solid(kWhite));
       }},
      {"arrow_left",
       [](Cell& c) {
         c.Fill(Union(Capsule({14, 44}, {-26, 0}, 11), Capsule({-26, 0}, {14, -44}, 11)), Solid(kWhite));
       }},
      {"arrow_right",
       [](Cell& c) {
         c.Fill(Union(Capsule({-14, 44}, {26, 0}, 11), Capsule({26, 0}, {-14, -44}, 11)), Solid(kWhite));
       }},
      {"play",
       [](Cell& c) {
         // Growing by 6 rounds the corners and widens the triangle from -26..40 to -32..46.
         c.Fill(Grow(Polygon({{-26, -40}, {-26, 40}, {40, 0}}), 6), Solid(kWhite));
       }},
      {"pause",
       [](Cell& c) {
         c.Fill(Union(Box({-20, 0}, {11, 40}, 5), Box({20, 0}, {11, 40}, 5)), Solid(kWhite));
       }},
      {"home",
       [](Cell& c) {
         c.Fill(Minus(Union(Polygon({{-52, 4}, {0, 50}, {52, 4}}), Box({0, -22}, {36, 30}, 4)),
                      Box({0, -34}, {10, 18}, 3)),
                Solid(kWhite));
       }},
      {"calendar",
       [](Cell& c) {
         const Sdf page = Box({0, -6}, {48, 44}, 10);
         c.Badge(page, Solid(Hex(0xfafafa)), Hex(0x607d8b));
         // Intersecting with the page gives the red band the page's rounded top corners.
         c.Fill(Intersect(page, Box({0, 30}, {60, 14}, 0)), Solid(Hex(0xef5350)));
         for (int i = 0; i < 3; ++i)
           for (int j = 0; j < 2; ++j) c.Fill(Box({-28 + i * 28.0f, -2 - j * 24.0f}, {9, 7}, 2), Solid(Hex(0x90a4ae)));
       }},
      {"ball",
       [](Cell& c) {
         const Sdf ball = Circle({0, 0}, 54);
         // Draws its own shadow because Badge would also add an outline.
         c.Fill([&](V2 p) { return ball(p + V2{0, 4}) - 2; }, Solid(Hex(0x000000, 0.25f)), 5);
         c.Fill(ball, Radial(Hex(0xffffff), Hex(0xe53935), {-18, 22}, 80));
       }},
      {"shop",
       [](Cell& c) {
         const Sdf bag = Box({0, -14}, {44, 38}, 10);
         c.Fill(Intersect(Ring({0, 24}, 20, 6), Box({0, 40}, {40, 20}, 0)), Solid(Hex(0x8d6e63)));
         c.Badge(bag, Vertical(Hex(0xffca28), Hex(0xff8f00), 24, -52), Hex(0xa15c00));
       }},
      {"vibrate_on",
       [](Cell& c) {
         c.Fill(Minus(Box({0, 0}, {24, 44}, 9), Box({0, 4}, {15, 30}, 3)), Solid(kWhite));
         c.Fill(Circle({0, -35}, 4), Solid(kWhite));
         for (float s : {-1.0f, 1.0f}) {
           c.Fill(Capsule({s * 36, 22}, {s * 36, -22}, 4), Solid(kWhite));
           c.Fill(Capsule({s * 50, 14}, {s * 50, -14}, 4), Solid(kWhite));
         }
       }},
      {"vibrate_off",
       [](Cell& c) {
         const Sdf slash = Capsule({-44, -44}, {44, 44}, 6);
         // The slash is cut out 7 units wider than it is drawn, which leaves a clear gap between
         // it and the phone.
         c.Fill(Minus(Union(Minus(Box({0, 0}, {24, 44}, 9), Box({0, 4}, {15, 30}, 3)), Circle({0, -35}, 4)),
                      Grow(slash, 7)),
                Solid(kWhite));
         c.Fill(slash, Solid(kWhite));
       }},
      {"flame",
       [](Cell& c) {
         const Sdf flame =
             Union(Circle({0, -18}, 38), Polygon({{-36, -8}, {-22, 30}, {-6, 18}, {4, 60}, {26, 22}, {36, -8}}));
         c.Badge(flame, Vertical(Hex(0xffd54a), Hex(0xe53935), 60, -56), Hex(0x7f1010));
         c.Fill(Union(Circle({0, -26}, 18), Polygon({{-17, -20}, {0, 14}, {17, -20}})),
                Vertical(Hex(0xfff8e1), Hex(0xffb300), 14, -44));
       }},
      {"circle",
       [](Cell& c) {
         // Radius 62 plus the half-pixel soft edge ends at 62.5, inside the rectangle listed in
         // atlas.txt, which reaches 63 from the centre.
         c.Fill(Circle({0, 0}, 62), Solid(kWhite));
       }},
      {"glow",
       [](Cell& c) {
         // Both ends are white and only alpha falls to 0 at the rim, so the glow does not darken
         // as it fades.
         c.Fill(Circle({0, 0}, 64), Radial(Hex(0xffffff, 1), Hex(0xffffff, 0), {0, 0}, 64));
       }},
      {"frank",
       [](Cell& c) {
         for (float s : {-1.0f, 1.0f}) c.Fill(Box({s * 50, -8}, {9, 8}, 2), Solid(Hex(0x90a4ae)));
         const Sdf head = Box({0, -4}, {42, 50}, 12);
         c.Badge(head, Vertical(Hex(0xa5d66f), Hex(0x5e9c2f), 46, -54), Hex(0x2e5a12));
         c.Fill(Intersect(head, Box({0, 40}, {50, 16}, 0)), Solid(Hex(0x263238)));
         c.Fill(Polygon({{-42, 26}, {-20, 26}, {-30, 14}}), Solid(Hex(0x263238)));
         for (float x : {-17.0f, 17.0f}) c.Fill(Circle({x, 2}, 8), Solid(Hex(0x1b1b1b)));
         c.Fill(Box({0, -28}, {22, 3}, 1), Solid(Hex(0x1b1b1b)));
         for (float x : {-14.0f, 0.0f, 14.0f}) c.Fill(Box({x, -28}, {2, 8}, 1), Solid(Hex(0x1b1b1b)));
       }},
      {"firework",
       [](Cell& c) {
         const Rgba colours[] = {Hex(0xffd54a), Hex(0xff4f7b), Hex(0x4fc3f7), Hex(0x9ccc65)};
         for (int i = 0; i < 12; ++i) {
           const float a = i * kPi / 6;
           const V2 dir{std::cos(a), std::sin(a)};
           // Spokes stand 30 degrees apart and step through the four colours; the dot at the tip
           // is two colours ahead, so it never matches its own spoke.
           c.Fill(Capsule(dir * 20, dir * 50, 5), Solid(colours[i % 4]));
           c.Fill(Circle(dir * 58, 5), Solid(colours[(i + 2) % 4]));
         }
         c.Fill(Star({0, 0}, 20, 9, 5), Vertical(Hex(0xfff3c4), Hex(0xffc83d), 20, -20));
       }},
      {"vampire",
       [](Cell& c) {
         const Sdf wings = Polygon({{-60, 20},
                                    {-40, 28},
                                    {-18, 12},
                                    {0, 24},
                                    {18, 12},
                                    {40, 28},
                                    {60, 20},
                                    {50, 0},
                                    {40, -18},
                                    {28, -6},
                                    {14, -22},
                                    {0, -12},
                                    {-14, -22},
                                    {-28, -6},
                                    {-40, -18},
                                    {-50, 0}});
         const Sdf bat = Union(
             wings, Union(Circle({0, 8}, 18), Polygon({{-14, 20}, {-10, 40}, {-2, 24}, {2, 24}, {10, 40}, {14, 20}})));
         c.Badge(bat, Vertical(Hex(0x7e57c2), Hex(0x311b92), 40, -22), Hex(0x1a0a3d));
         for (float x : {-7.0f, 7.0f}) c.Fill(Circle({x, 12}, 4), Solid(Hex(0xff1744)));
         for (float x : {-5.0f, 5.0f}) c.Fill(Polygon({{x - 3, 0}, {x + 3, 0}, {x, -8}}), Solid(kWhite));
       }},
      {"share",
       [](Cell& c) {
         c.Fill(Union(Capsule({-28, 0}, {28, 30}, 6), Capsule({-28, 0}, {28, -30}, 6)), Solid(kWhite));
         c.Fill(Union(Circle({-28, 0}, 17), Union(Circle({28, 30}, 17), Circle({28, -30}, 17))), Solid(kWhite));
       }},
      {"apps",
       [](Cell& c) {
         Sdf tiles = Box({-22, 22}, {17, 17}, 6);
         tiles = Union(tiles, Box({22, 22}, {17, 17}, 6));
         tiles = Union(tiles, Box({-22, -22}, {17, 17}, 6));
         c.Fill(Union(tiles, Box({22, -22}, {17, 17}, 6)), Solid(kWhite));
       }},
      {"power",
       [](Cell& c) {
         // The wedge starts at the ring's centre and opens upwards, making the gap through which
         // the upright bar passes.
         const Sdf arc = Minus(Ring({0, -4}, 38, 7), Polygon({{0, -4}, {-30, 64}, {30, 64}}));
         c.Fill(Union(arc, Capsule({0, 8}, {0, 46}, 7)), Solid(kWhite));
       }},
  };
}
// A hue per song, spread round the colour wheel so neighbours in the list differ.
Rgba Hue(int n, float light) {
  // Each step moves about 0.38 of the way round the wheel, and h is the position in six sectors.
  // For n = 2, h is about 4.58, so sector 4 applies with x about 0.58; with light 0.6 the colour
  // is roughly (0.60, 0.25, 0.85).
  const float h = std::fmod(n * 0.381966f, 1.0f) * 6;
  const float x = 1 - std::abs(std::fmod(h, 2.0f) - 1);
  const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  const float* c = rgb[int(h) % 6];
  // The floor of 0.25 keeps every channel from going black, and a light of up to 0.75 keeps the
  // sum within 1.
  return {0.25f + c[0] * light, 0.25f + c[1] * light, 0.25f + c[2] * light, 1};
}

// A vinyl disc with a label in the song's colour, grooves and a spindle hole.
void Disc(Cell& c, Rgba label) {
  c.Fill(Circle({0, 0}, 60), Radial(Hex(0x3a3550), Hex(0x15121f), {0, 0}, 60));
  for (float r : {50.0f, 42.0f, 34.0f}) c.Fill(Ring({0, 0}, r, 0.8f), Solid(Hex(0xffffff, 0.12f)));
  c.Fill(Circle({0, 0}, 24), Radial(label, Mix(label, Hex(0x000000), 0.35f), {-6, 6}, 30));
  c.Fill(Circle({0, 0}, 4), Solid(Hex(0x000000, 0)), 1);
  // The spindle is painted in a dark opaque colour, so the atlas background does not show through
  // it.
  c.Fill(Circle({0, 0}, 4), Solid(Hex(0x15121f)));
  c.Fill(Intersect(Circle({0, 0}, 60), Circle({-30, 40}, 40)), Solid(Hex(0xffffff, 0.08f)));
}

// A square cover: the song's colour, a disc peeking out and a note.
void Cover(Cell& c, Rgba colour, int n) {
  const Sdf square = Box({0, 0}, {58, 58}, 14);
  c.Fill(square, Vertical(Mix(colour, Hex(0xffffff), 0.25f), Mix(colour, Hex(0x000000), 0.3f), 58, -58));
  c.Fill(Intersect(square, Circle({34, -30}, 44)), Solid(Hex(0x15121f, 0.8f)));
  c.Fill(Intersect(square, Circle({34, -30}, 14)), Solid(Mix(colour, Hex(0xffffff), 0.5f)));
  // Gives -6, 0 or 6 for n not below zero: n = 2 gives 6, n = 3 gives -6, n = 4 gives 0. It is
  // added to the y of every part of the note, so the note moves up or down as a whole and does not
  // turn.
  const float tilt = (n % 3 - 1) * 6.0f;
  c.Fill(Union(Union(Circle({-26, -8 + tilt}, 13), Box({-15, 22 + tilt}, {3.5f, 30}, 2)),
               Polygon({{-18, 52 + tilt}, {16, 40 + tilt}, {16, 28 + tilt}, {-18, 40 + tilt}})),
         Solid(kWhite));
  c.Shine(square, 0.18f);
}

// Covers "C/<name>" for songs 2 to 31, discs "Cd/1" to "Cd/31", and the shared picture of the
// player's own songs ("Cd/Z" cover, "Cd/cd" disc). The names are the shipped songs in list order.
void AddSongPictures(std::vector<Icon>& icons) {
  const std::vector<SongStyle> songs = SongComposer::ShippedStyles();
  // Starts at 1, so the first song gets a disc but no cover. n is the position counted from 1, and
  // cover and disc use the same n, so their hues agree. The lambdas copy n because they run later,
  // from main. Reordering the songs changes hues and disc numbers.
  for (std::size_t i = 1; i < songs.size(); ++i) {
    const int n = int(i) + 1;
    icons.push_back({"C/" + songs[i].name, [n](Cell& c) { Cover(c, Hue(n, 0.6f), n); }});
  }
  for (int n = 1; n <= int(songs.size()); ++n)
    icons.push_back({"Cd/" + std::to_string(n), [n](Cell& c) { Disc(c, Hue(n, 0.7f)); }});
  icons.push_back({"Cd/Z", [](Cell& c) { Cover(c, Hex(0x8a86a0), 0); }});
  icons.push_back({"Cd/cd", [](Cell& c) { Disc(c, Hex(0xc8c4d8)); }});
}
}  // namespace

// Returns 2 for wrong arguments, 1 if the picture cannot be saved or the index stream has failed,
// and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: UiAtlasGen OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "ui";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::vector<Icon> icons = Icons();
  AddSongPictures(icons);
  // Rounds up to whole rows: 104 icons fill 13 rows, 1664 pixels, and a 105th would add a row.
  const int height = int((icons.size() + kColumns - 1) / kColumns) * kCell;
  std::vector<std::uint8_t> rgba(std::size_t(kAtlas) * height * 4, 0);
  std::ofstream index(dir / "atlas.txt");
  index << "# name x y width height (pixels from the top-left of atlas.png)\n";
  for (std::size_t i = 0; i < icons.size(); ++i) {
    Cell cell;
    icons[i].draw(cell);
    const int ox = int(i % kColumns) * kCell, oy = int(i / kColumns) * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const Rgba& p = cell.pixels()[std::size_t(y) * kCell + x];
        // Four bytes per pixel in rows of kAtlas pixels. Icon 9 has ox = 128 and oy = 128, so its
        // first pixel is at (128, 128).
        std::uint8_t* d = &rgba[(std::size_t(oy + y) * kAtlas + ox + x) * 4];
        // Adding 0.5 rounds to the nearest step instead of cutting off: 0.5 becomes 128. The clamp
        // keeps the result within a byte.
        d[0] = std::uint8_t(std::clamp(p.r, 0.0f, 1.0f) * 255 + 0.5f);
        d[1] = std::uint8_t(std::clamp(p.g, 0.0f, 1.0f) * 255 + 0.5f);
        d[2] = std::uint8_t(std::clamp(p.b, 0.0f, 1.0f) * 255 + 0.5f);
        d[3] = std::uint8_t(std::clamp(p.a, 0.0f, 1.0f) * 255 + 0.5f);
      }
    // One pixel in from the cell's edge, so bilinear sampling never reaches a neighbour.
    index << icons[i].name << ' ' << ox + 1 << ' ' << oy + 1 << ' ' << kCell - 2 << ' ' << kCell - 2 << '\n';
  }
  // The surface uses the vector's memory without copying it, so rgba must stay alive and unresized
  // until the surface is freed. The format names the byte order R, G, B, A, whatever the machine's
  // endianness.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kAtlas, height, 32, kAtlas * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s || IMG_SavePNG(s, (dir / "atlas.png").c_str()) != 0) {
    std::fprintf(stderr, "UiAtlasGen: cannot write %s: %s\n", (dir / "atlas.png").c_str(), SDL_GetError());
    return 1;
  }
  SDL_FreeSurface(s);
  return index.good() ? 0 : 1;
}
