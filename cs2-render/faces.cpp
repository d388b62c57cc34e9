/*
 * Turns arena parts, grenade trails and grenade effects into flat lists of coloured triangles. The
 * arena and effect builders choose sizes, colours and opacity, then hand over to the shape
 * builders, which append vertices to the caller's list. Shapes that should face the viewer take
 * the eye position, so they have to be rebuilt when the eye moves. No state is kept between calls:
 * animation comes entirely from the age or time passed in.
 */
#include "cs2-render/faces.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "arena-format/arena/arena.hpp"

namespace cs2_render::faces {
namespace {

constexpr float kTau = 6.2831855f;

// Angle of corner i out of n. i = n gives the full turn, so the last segment of a circle closes
// onto the first, up to rounding.
float theta(std::uint32_t i, std::uint32_t n) { return static_cast<float>(i) * (1.0f / static_cast<float>(n)) * kTau; }

void push(Faces& out, const Vec3& p, const Colour& c) { out.push_back({{p.x, p.y, p.z}, c}); }

Colour with_alpha(Colour c, float a) {
  c[3] = a;
  return c;
}

Vec3 circle(const Vec3& c, float r, float a) { return {c.x + r * std::cos(a), c.y + r * std::sin(a), c.z}; }

float length(const Vec3& v) { return std::sqrt(dot(v, v)); }

// A unit vector, or none when the length is not usable.
std::optional<Vec3> unit(const Vec3& v) {
  const Vec3 n = normalize_or_zero(v);
  if (n == Vec3{}) return std::nullopt;
  return n;
}

// NaN gives way to the other value.
float low(float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::min(a, b); }
float high(float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::max(a, b); }

Vec3 point(const arena_format::common::V3& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// One segment of a soft-rimmed disc: the centre fan, then the fading rim.
void soft_segment(Faces& out, const Vec3& c, const Colour& cc, const Vec3& ia, const Vec3& ib, const Colour& ic,
                  const Vec3& oa, const Vec3& ob, const Colour& oc) {
  // Nine vertices: one triangle from the centre to the inner edge, then two for the strip between
  // inner and outer edge. The fade comes from interpolating ic to oc across that strip.
  push(out, c, cc);
  push(out, ia, ic);
  push(out, ib, ic);
  push(out, ia, ic);
  push(out, ib, ic);
  push(out, ob, oc);
  push(out, ia, ic);
  push(out, ob, oc);
  push(out, oa, oc);
}

}  // namespace

void band(Faces& out, const Vec3& a, const Vec3& sa, const Colour& ca, const Vec3& b, const Vec3& sb, const Colour& cb) {
  push(out, a - sa, ca);
  push(out, a + sa, ca);
  push(out, b + sb, cb);
  push(out, a - sa, ca);
  push(out, b + sb, cb);
  push(out, b - sb, cb);
}

// Wants exactly '#' and six characters; a '+' right after the '#' is skipped, so "#+12345" reads
// as 0x012345. Another length or a character that is not a hex digit gives the default. Six digits
// at most keep the result within 24 bits.
std::uint32_t target_colour(std::string_view text) {
  constexpr std::uint32_t kDefault = 0xFF8C00;
  if (text.size() != 7 || text[0] != '#') return kDefault;
  std::string_view digits = text.substr(1);
  if (digits[0] == '+') digits.remove_prefix(1);
  std::uint32_t v = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return kDefault;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  return v;
}

Faces arena_faces(const arena_format::arena::Arena& arena) {
  Faces out;
  // A wall without a role counts as a fail wall and is drawn.
  if (arena.walls)
    for (const auto& w : *arena.walls)
      if (w.enabled != false && w.role.value_or(arena_format::parts::WallRole::Fail) != arena_format::parts::WallRole::Marker)
        wall(out, w);
  if (arena.targets)
    for (const auto& set : *arena.targets) {
      if (!set.grid || set.enabled == false) continue;
      const float radius = static_cast<float>(set.size.value_or(8.0));
      const std::uint32_t rgb = target_colour(set.color.value_or(""));
      // Takes the bytes from the top down: 0xFF8C00 becomes 1.0, 140 / 255 = 0.549 and 0.
      const Colour c{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(rgb & 0xFF) / 255.0f, 0.85f};
      const std::uint64_t n = set.grid->cells();
      for (std::uint64_t i = 0; i < n; ++i) sphere(out, point(set.grid->cell_pos(i)), c, radius);
    }
  return out;
}

// One upright rectangle without thickness, with level top and bottom edges even when the ends
// differ in height. Ends at z 0 and 64 with the default height span from 0 - 16 = -16 to 64 + 128
// = 192. If one end's z is NaN, the other end's z is used for both edges.
void wall(Faces& out, const arena_format::parts::Wall& w) {
  const Vec3 from = point(w.from), to = point(w.to);
  const float bottom = low(from.z, to.z) - 16;
  const float top = high(from.z, to.z) + static_cast<float>(w.height.value_or(128.0));
  const Colour c{1.0f, 61.0f / 255.0f, 90.0f / 255.0f, 0.45f};
  const Vec3 fb{from.x, from.y, bottom}, tb{to.x, to.y, bottom}, tt{to.x, to.y, top}, ft{from.x, from.y, top};
  for (const Vec3& p : {fb, tb, tt, fb, tt, ft}) push(out, p, c);
}

// Starts from an icosahedron and splits each triangle into four, twice: 20, 80, then 320
// triangles, or 960 vertices per sphere. This runs for each target cell, so another pass would
// quadruple the size of a large grid.
void sphere(Faces& out, const Vec3& centre, const Colour& colour, float radius) {
  constexpr float phi = 1.618034f;
  std::vector<Vec3> points{{-1, phi, 0}, {1, phi, 0}, {-1, -phi, 0}, {1, -phi, 0}, {0, -1, phi}, {0, 1, phi},
                           {0, -1, -phi}, {0, 1, -phi}, {phi, 0, -1}, {phi, 0, 1}, {-phi, 0, -1}, {-phi, 0, 1}};
  for (Vec3& p : points) p = normalize_or_zero(p);
  static constexpr std::uint8_t kFaces[20][3] = {
      {0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
      {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
  std::vector<std::array<Vec3, 3>> tris;
  for (const auto& f : kFaces) tris.push_back({points[f[0]], points[f[1]], points[f[2]]});
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::array<Vec3, 3>> next;
    next.reserve(tris.size() * 4);
    for (const auto& [a, b, c] : tris) {
      // Midpoints of the edges lie inside the unit sphere; normalizing pushes them out onto it.
      // Without this the splits would only subdivide the flat faces.
      const Vec3 ab = normalize_or_zero((a + b) * 0.5f), bc = normalize_or_zero((b + c) * 0.5f),
                 ca = normalize_or_zero((c + a) * 0.5f);
      // Three corner triangles and the middle one, with the same winding as the parent.
      next.push_back({a, ab, ca});
      next.push_back({ab, b, bc});
      next.push_back({ca, bc, c});
      next.push_back({ab, bc, ca});
    }
    tris = std::move(next);
  }
  for (const auto& t : tris)
    for (const Vec3& p : t) push(out, centre + p * radius, colour);
}

void disc(Faces& out, const Vec3& centre, const Colour& colour, float radius) {
  // Raised by one unit so the disc is not coplanar with a floor at centre.z.
  const Vec3 c{centre.x, centre.y, centre.z + 1};
  const Colour rim = with_alpha(colour, 0);
  for (std::uint32_t i = 0; i < 32; ++i) {
    const float a = theta(i, 32), b = theta(i + 1, 32);
    const Vec3 ia = circle(c, radius / 2, a), ib = circle(c, radius / 2, b);
    const Vec3 ob = circle(c, radius, b), oa = circle(c, radius, a);
    soft_segment(out, c, colour, ia, ib, colour, oa, ob, rim);
  }
}

// Eight bands of 11.25 degrees run from the rim to the pole, each with 32 quads. The top band ends
// at a radius of about zero, so its quads shrink to triangles. A negative height builds the bowl
// below the centre instead.
void dome(Faces& out, const Vec3& centre, const Colour& colour, float radius, float height) {
  constexpr float kBand = 0.125f * 1.5707964f;
  for (std::uint32_t j = 0; j < 8; ++j) {
    const float p0 = static_cast<float>(j) * kBand, p1 = static_cast<float>(j + 1) * kBand;
    const float z0 = centre.z + std::sin(p0) * height, z1 = centre.z + std::sin(p1) * height;
    const float r0 = std::cos(p0) * radius, r1 = std::cos(p1) * radius;
    for (std::uint32_t i = 0; i < 32; ++i) {
      const float a = theta(i, 32), b = theta(i + 1, 32);
      const Vec3 la = circle({centre.x, centre.y, z0}, r0, a), lb = circle({centre.x, centre.y, z0}, r0, b);
      const Vec3 ua = circle({centre.x, centre.y, z1}, r1, a), ub = circle({centre.x, centre.y, z1}, r1, b);
      for (const Vec3& p : {la, lb, ub, la, ub, ua}) push(out, p, colour);
    }
  }
}

// A soft disc turned towards the eye: full alpha at the centre, half at 0.55 of the radius, zero
// at the rim.
void puff(Faces& out, const Vec3& centre, const Vec3& eye, const Colour& colour, float radius) {
  const Vec3 d = normalize_or_zero(eye - centre);
  // With the eye straight above or below, the cross product vanishes and the x axis stands in.
  // With the eye at the centre both axes fall back and the puff lies flat in the xy plane.
  const Vec3 side = unit(cross(Vec3{0, 0, 1}, d)).value_or(Vec3{1, 0, 0});
  const Vec3 up = unit(cross(d, side)).value_or(Vec3{0, 1, 0});
  const Colour half = with_alpha(colour, colour[3] * 0.5f), rim = with_alpha(colour, 0);
  auto at = [&](float rho, float a) { return centre + (side * std::cos(a) + up * std::sin(a)) * rho; };
  for (std::uint32_t i = 0; i < 32; ++i) {
    const float a = theta(i, 32), b = theta(i + 1, 32);
    const Vec3 ia = at(0.55f * radius, a), ib = at(0.55f * radius, b), oa = at(radius, a), ob = at(radius, b);
    soft_segment(out, centre, colour, ia, ib, half, oa, ob, rim);
  }
}

void ring(Faces& out, const Vec3& centre, const Colour& colour, float radius) {
  const Vec3 c{centre.x, centre.y, centre.z + 1};
  // The ring is a sixth of the radius wide, but at least 3 units: radius 60 gives inner 50, radius
  // 12 gives inner 9. Below radius 3 the inner edge stops at 0 and the ring becomes a filled disc.
  const float inner = std::max(radius - std::max(radius / 6, 3.0f), 0.0f);
  for (std::uint32_t i = 0; i < 48; ++i) {
    const float a = theta(i, 48), b = theta(i + 1, 48);
    const Vec3 oa = circle(c, radius, a), ob = circle(c, radius, b), ia = circle(c, inner, a), ib = circle(c, inner, b);
    for (const Vec3& p : {oa, ob, ib, oa, ib, ia}) push(out, p, colour);
  }
}

// Draws one ribbon piece per pair of neighbouring samples; fewer than two samples draw nothing.
void trail(Faces& out, std::span<const std::pair<float, Vec3>> samples, const Vec3& eye, std::uint32_t colour,
           float now, float alpha) {
  if (samples.size() < 2) return;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  const float r = static_cast<float>((colour >> 16) & 0xFF) / 255.0f, g = static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
              b = static_cast<float>(colour & 0xFF) / 255.0f;
  // Opacity falls to 30% over 1.5 seconds and stays there, and drops to zero within 24 units of
  // the eye. A sample 0.75 s old and 60 units away gets 0.5 * (0.5 * 0.7 + 0.3) = 0.325 of alpha.
  auto end_alpha = [&](float t, const Vec3& p) {
    const float age = std::clamp(1 - (now - t) / 1.5f, 0.0f, 1.0f);
    const float near = std::clamp((length(p - eye) - 24) / 72, 0.0f, 1.0f);
    return near * (age * 0.7f + 0.3f) * alpha;
  };
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    const auto& [ta, a] = samples[i];
    const auto& [tb, bp] = samples[i + 1];
    const float aa = end_alpha(ta, a), ab = end_alpha(tb, bp);
    if (aa <= 0 && ab <= 0) continue;
    // The side direction is perpendicular to both the piece and the line of sight at its middle,
    // which turns the ribbon towards the eye. It does not exist for two equal samples or a piece
    // pointing straight at the eye, so those are skipped.
    const auto dir = unit(cross(bp - a, eye - (a + bp) * 0.5f));
    if (!dir) continue;
    const Vec3 side = *dir * 1.5f;
    const Colour ca{r, g, b, aa}, cb{r, g, b, ab};
    band(out, a, side, ca, bp, side, cb);
  }
}

// A negative age or an unlisted grenade name appends nothing. Flash and explosive bursts end after
// 0.35 s, while fire and smoke have no end here, so the caller must stop asking for them.
void effect(Faces& out, std::string_view grenade, const Vec3& at, const Vec3& eye, float age) {
  if (age < 0) return;
  if (grenade == "weapon_flashbang" || grenade == "weapon_hegrenade") {
    if (age >= 0.35f) return;
    const float s = age / 0.35f;
    // Grows from 24 to 120 units while fading: at 0.175 s, s is 0.5, the radius 72 and the alpha
    // 0.425.
    const float radius = (0.8f * s + 0.2f) * 120;
    const Colour c = grenade == "weapon_flashbang" ? Colour{1.0f, 1.0f, 1.0f, (1 - s) * 0.85f}
                                                   : Colour{1.0f, 160.0f / 255.0f, 64.0f / 255.0f, (1 - s) * 0.85f};
    // The second dome's negative height adds the lower half, closing the sphere.
    dome(out, at, c, radius, radius);
    dome(out, at, c, radius, -radius);
  } else if (grenade == "weapon_molotov" || grenade == "weapon_incgrenade") {
    const float grow = std::min(2 * age, 1.0f);
    // Flicker: the product of the two waves stays within -1 and 1, so k stays between 0.7 and 1.0.
    const float k = std::sin(23 * age) * std::cos(7 * age) * 0.15f + 0.85f;
    const float radius = (grow * 0.7f + 0.3f) * 110;
    disc(out, at, {1.0f, 122.0f / 255.0f, 26.0f / 255.0f, k * 0.55f}, radius);
    disc(out, {at.x, at.y, at.z + 0.5f}, {1.0f, 210.0f / 255.0f, 60.0f / 255.0f, k * 0.5f}, 0.55f * radius);
  } else if (grenade == "weapon_smokegrenade") {
    const float x = std::min(age, 1.0f);
    // Grows quickly at first and then eases out, from 36 to 144 units in one second: at 0.5 s the
    // factor is 0.75 * 0.75 + 0.25 = 0.8125, or 117 units.
    const float radius = ((1 - (1 - x) * (1 - x)) * 0.75f + 0.25f) * 144;
    const float g0 = 180.0f / 255.0f, g1 = 183.0f / 255.0f, g2 = 186.0f / 255.0f;
    puff(out, {at.x, at.y, at.z + 0.45f * radius}, eye, {g0, g1, g2, 0.85f}, radius);
    // Five smaller puffs, 72 degrees apart and at alternating heights, break up the outline of the
    // main one.
    for (int k = 0; k < 5; ++k) {
      const float dir = 0.4f + static_cast<float>(k) * kTau / 5;
      const float rise = (k % 2 == 0 ? 0.3f : 0.42f) * radius;
      const Vec3 c{at.x + 0.42f * radius * std::cos(dir), at.y + 0.42f * radius * std::sin(dir), at.z + rise};
      puff(out, c, eye, {g0, g1, g2, 0.6f}, 0.52f * radius);
    }
  }
}

}  // namespace cs2_render::faces
