/*
 * Builds a bounding-box tree over triangles and answers two queries: the nearest hit of a ray, in
 * float, and the sweep of an axis-aligned box, in double. build sorts the triangles into leaf
 * order, so a leaf names a contiguous run of them. Both queries walk the tree with a fixed stack
 * and tighten their bound with each nearer hit, which cuts off boxes farther away. A tree may own
 * a second one through set_extra; cast and trace then ask both and keep the nearer result.
 */
#include "cs2-render/bvh.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace cs2_render {
namespace {

using arena_format::sim::Hull;
using arena_format::sim::Trace;

// Traversal stacks never allocate; a deeper tree skips children instead.
constexpr std::size_t kStack = 64;

// The build moves these small records about and leaves the triangles in place; index refers to the
// input order.
struct Item {
  Vec3 centroid;
  std::uint32_t index;
};

// fmin and fmax pass over a NaN operand, so a NaN coordinate does not spoil the box.
void widen_box(Vec3& lo, Vec3& hi, const Vec3& p) {
  lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
  hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
}

// Selection key: NaN sorts as zero so the comparison stays a strict weak order.
float key(const Vec3& c, int axis) {
  const float v = c[axis];
  return std::isnan(v) ? 0.0f : v;
}

// Fills nodes[k] for the n items from f on. A count above zero marks a leaf whose first is a
// triangle index; a count of zero marks an inner node whose first is the left child, with the
// right child next to it. Ten items split into 5 and 5, and each 5 into leaves of 2 and 3.
void build_rec(std::vector<Node>& nodes, const std::vector<Triangle>& tris, std::vector<Item>& items,
               std::size_t k, std::size_t n, std::size_t f) {
  Vec3 lo{FLT_MAX, FLT_MAX, FLT_MAX};
  Vec3 hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (std::size_t i = f; i < f + n; ++i)
    for (const Vec3& v : tris[items[i].index]) widen_box(lo, hi, v);
  if (n <= 4) {
    nodes[k] = {lo, hi, static_cast<std::uint32_t>(f), static_cast<std::uint32_t>(n)};
    return;
  }
  Vec3 clo{FLT_MAX, FLT_MAX, FLT_MAX};
  Vec3 chi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (std::size_t i = f; i < f + n; ++i) widen_box(clo, chi, items[i].centroid);
  const Vec3 e = chi - clo;
  // The axis along which the centroids spread most; ties go to x, then y. The split is by count,
  // so it ends even when all centroids coincide.
  const int axis = (e.x >= e.y && e.x >= e.z) ? 0 : (e.y >= e.z ? 1 : 2);
  const std::size_t mid = n / 2;
  auto first = items.begin() + static_cast<std::ptrdiff_t>(f);
  // Puts the median in place without a full sort, and moves items only within this node's range,
  // which the ranges of other nodes rely on.
  std::nth_element(first, first + static_cast<std::ptrdiff_t>(mid), first + static_cast<std::ptrdiff_t>(n),
                   [axis](const Item& a, const Item& b) { return key(a.centroid, axis) < key(b.centroid, axis); });
  const std::size_t l = nodes.size();
  // Both children are added before either is built, which keeps them adjacent. The vector may
  // reallocate here, so nodes are reached by index and not by reference.
  nodes.push_back({});
  nodes.push_back({});
  nodes[k] = {lo, hi, static_cast<std::uint32_t>(l), 0};
  build_rec(nodes, tris, items, l, mid, f);
  build_rec(nodes, tris, items, l + 1, n - mid, f + mid);
}

// Entry parameter of the ray into a node's box, or none when it misses
// within [0, best]. An axis the ray does not move along holds it when the
// origin lies in the slab, boundary included (0 x infinity would be NaN).
std::optional<float> enter_box(const Node& node, const Vec3& o, const Vec3& d, const Vec3& inv, float best) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  float entry = 0, exit = inf;
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = node.min[axis], hi = node.max[axis], oa = o[axis];
    if (d[axis] == 0) {
      if (oa < lo || oa > hi) return std::nullopt;
      continue;
    }
    // For a slab from 2 to 4, origin 0 and direction 0.5, inv is 2 and the crossings are 4 and 8.
    // Taking the smaller and the larger makes the sign of the direction irrelevant.
    const float t1 = (lo - oa) * inv[axis], t2 = (hi - oa) * inv[axis];
    entry = std::fmax(entry, std::fmin(t1, t2));
    exit = std::fmin(exit, std::fmax(t1, t2));
  }
  if (std::fmin(exit, best) >= entry) return entry;
  return std::nullopt;
}

// The Möller–Trumbore test. u and v are the weights of the second and third corner, and t counts
// in lengths of d, which need not be a unit vector. Both faces can be hit.
std::optional<float> ray_triangle(const Triangle& tri, const Vec3& o, const Vec3& d) {
  const Vec3 e1 = tri[1] - tri[0];
  const Vec3 e2 = tri[2] - tri[0];
  const Vec3 p = cross(d, e2);
  const float det = dot(e1, p);
  // The ray runs almost parallel to the triangle, or the triangle has almost no area.
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  const float inv = 1.0f / det;
  const Vec3 s = o - tri[0];
  const float u = dot(s, p) * inv;
  if (u < 0 || u > 1) return std::nullopt;
  const Vec3 q = cross(s, e1);
  const float v = dot(d, q) * inv;
  if (v < 0 || u + v > 1) return std::nullopt;
  const float t = dot(e2, q) * inv;
  // Drops hits at or behind the origin, so a ray starting on a surface does not hit it at once;
  // written this way round, it drops NaN too.
  if (!(t > 1e-6f)) return std::nullopt;
  return t;
}

// While tri is null, t is still the search limit and not a hit. tri points into the tree and is
// valid only as long as its triangles are.
struct RayBest {
  float t;
  const Triangle* tri = nullptr;
};

RayBest cast_tree(const Bvh& tree, const Vec3& o, const Vec3& d, float max_t) {
  RayBest best{max_t};
  if (tree.triangles.empty()) return best;
  const Vec3 inv{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
  std::uint32_t stack[kStack];
  std::size_t top = 0;
  stack[top++] = 0;
  while (top > 0) {
    // Taken before the pop. From 64 entries a pop leaves 63 and two children would make 65, one
    // too many; from 63 they end at exactly 64.
    const bool was_full = top == kStack;
    const Node& node = tree.nodes[stack[--top]];
    // Tested again after the pop, since best.t may have shrunk since the node was pushed.
    if (!enter_box(node, o, d, inv, best.t)) continue;
    if (node.count > 0) {
      for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
        auto t = ray_triangle(tree.triangles[i], o, d);
        if (t && *t < best.t) best = {*t, &tree.triangles[i]};
      }
      continue;
    }
    if (was_full) continue;
    const std::uint32_t left = node.first, right = node.first + 1;
    auto el = enter_box(tree.nodes[left], o, d, inv, best.t);
    auto er = enter_box(tree.nodes[right], o, d, inv, best.t);
    if (el && er) {
      const bool left_nearer = *el <= *er;
      // The farther child goes in first, so the nearer one is popped first and its hits can rule
      // the other out.
      stack[top++] = left_nearer ? right : left;
      stack[top++] = left_nearer ? left : right;
    } else if (el) {
      stack[top++] = left;
    } else if (er) {
      stack[top++] = right;
    }
  }
  return best;
}

std::optional<Hit> hit_record(const RayBest& best, const Vec3& o, const Vec3& d) {
  if (!best.tri) return std::nullopt;
  const Triangle& tri = *best.tri;
  Vec3 n = normalize_or_zero(cross(tri[1] - tri[0], tri[2] - tri[0]));
  // The normal is turned against the ray, whatever the winding of the triangle.
  if (dot(d, n) > 0) n = -n;
  return Hit{best.t, o + d * best.t, n};
}

D3 normalize_d(const D3& v) {
  const double r = 1.0 / std::sqrt(v.dot(v));
  // A zero vector makes r infinite; it comes back as zero, not as NaN.
  if (!(std::isfinite(r) && r > 0)) return {};
  return v * r;
}

// The box sweep through one tree, pruned by the best fraction so far.
SweepHit sweep_tree(const Bvh& tree, const D3& center, const D3& half, const D3& delta) {
  SweepHit result;
  bool have = false;
  double best = 1.0;
  std::uint32_t stack[kStack];
  std::size_t top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const bool was_full = top == kStack;
    const Node& node = tree.nodes[stack[--top]];
    // Growing the node's box by the half extents turns the moving box into a moving point, its
    // center.
    const D3 lo = widen(node.min) - half;
    const D3 hi = widen(node.max) + half;
    double enter = 0, leave = best;
    bool skip = false;
    for (int axis = 0; axis < 3 && !skip; ++axis) {
      const double c = axis == 0 ? center.x : axis == 1 ? center.y : center.z;
      const double dl = axis == 0 ? delta.x : axis == 1 ? delta.y : delta.z;
      const double l = axis == 0 ? lo.x : axis == 1 ? lo.y : lo.z;
      const double h = axis == 0 ? hi.x : axis == 1 ? hi.y : hi.z;
      if (std::fabs(dl) < 1e-12) {
        skip = c < l || c > h;
        continue;
      }
      const double inv = 1.0 / dl;
      const double t1 = (l - c) * inv, t2 = (h - c) * inv;
      enter = std::fmax(enter, std::fmin(t1, t2));
      leave = std::fmin(leave, std::fmax(t1, t2));
      skip = enter > leave;
    }
    if (skip) continue;
    if (node.count == 0) {
      if (was_full) continue;
      stack[top++] = node.first;
      stack[top++] = node.first + 1;
      continue;
    }
    for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
      const Triangle& t = tree.triangles[i];
      const SweepHit h = sweep_tri({widen(t[0]), widen(t[1]), widen(t[2])}, center, half, delta);
      // The box is stuck from the start, and no hit elsewhere can take precedence over that.
      if (h.kind == SweepKind::StartSolid) return h;
      // best starts at 1, so without the have test a first hit at fraction exactly 1 would be
      // lost.
      if (h.kind == SweepKind::Hit && (!have || h.fraction < best)) {
        result = h;
        have = true;
        best = h.fraction;
      }
    }
  }
  return result;
}

}  // namespace

// The root exists even with no triangles: build_rec writes to nodes[0] without adding it.
Bvh::Bvh() : nodes(1) {}

Bvh::Bvh(const Bvh& other)
    : nodes(other.nodes), triangles(other.triangles),
      extra_(other.extra_ ? std::make_unique<Bvh>(*other.extra_) : nullptr) {}

Bvh& Bvh::operator=(const Bvh& other) {
  // The copy is complete before this tree changes, so a failed allocation leaves it as it was.
  if (this != &other) *this = Bvh(other);
  return *this;
}

Bvh Bvh::build(std::vector<Triangle> tris) {
  const std::size_t n = tris.size();
  std::vector<Item> items;
  items.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    const Triangle& t = tris[i];
    items.push_back({{((t[0].x + t[1].x) + t[2].x) / 3.0f, ((t[0].y + t[1].y) + t[2].y) / 3.0f,
                      ((t[0].z + t[1].z) + t[2].z) / 3.0f},
                     i});
  }
  Bvh tree;
  tree.nodes.reserve(n / 2 + 2);
  if (n > 0) build_rec(tree.nodes, tris, items, 0, n, 0);
  tree.triangles.reserve(n);
  // Leaves index the sorted order, so the triangles are stored that way; their input order is not
  // kept.
  for (const Item& item : items) tree.triangles.push_back(tris[item.index]);
  return tree;
}

void Bvh::set_extra(std::optional<Bvh> extra) {
  // An empty tree counts as none, which spares later queries a second walk.
  if (!extra || extra->triangles.empty()) {
    extra_.reset();
    return;
  }
  extra_ = std::make_unique<Bvh>(std::move(*extra));
}

std::optional<Hit> Bvh::cast_own(const Vec3& origin, const Vec3& direction, float max_t) const {
  return hit_record(cast_tree(*this, origin, direction, max_t), origin, direction);
}

std::optional<Hit> Bvh::cast_with(const Bvh& second, const Vec3& origin, const Vec3& direction,
                                  float max_t) const {
  // Only the two trees' own triangles are searched; an extra tree held by second is not.
  RayBest first = cast_tree(*this, origin, direction, max_t);
  RayBest other = cast_tree(second, origin, direction, first.tri ? first.t : max_t);
  // The second cast only accepts hits strictly nearer than its bound.
  return hit_record(other.tri ? other : first, origin, direction);
}

std::optional<Hit> Bvh::cast(const Vec3& origin, const Vec3& direction, float max_t) const {
  if (extra_) return cast_with(*extra_, origin, direction, max_t);
  return cast_own(origin, direction, max_t);
}

SweepHit Bvh::sweep_own(const D3& center, const D3& half, const D3& delta) const {
  // sweep_tree starts at node 0 without asking whether there are triangles, so the empty tree is
  // answered here.
  if (triangles.empty()) return {};
  return sweep_tree(*this, center, half, delta);
}

SweepHit Bvh::sweep_with(const Bvh& second, const D3& center, const D3& half, const D3& delta) const {
  const SweepHit first = sweep_own(center, half, delta);
  if (first.kind == SweepKind::StartSolid) return first;
  const SweepHit other = second.sweep_own(center, half, delta);
  if (first.kind == SweepKind::None) return other;
  if (other.kind == SweepKind::StartSolid) return other;
  // On equal fractions this tree's hit stays.
  if (other.kind == SweepKind::Hit && other.fraction < first.fraction) return other;
  return first;
}

Trace Bvh::trace(const Hull& hull, const D3& start, const D3& end) const {
  // The hull is given relative to the start point and need not be centered on it: mins.z 0 and
  // maxs.z 72 give an offset of 36 and a half height of 36.
  const D3 offset = (hull.mins + hull.maxs) * 0.5;
  const D3 half = (hull.maxs - hull.mins) * 0.5;
  const D3 center = start + offset;
  const D3 delta = end - start;
  const SweepHit hit = extra_ ? sweep_with(*extra_, center, half, delta) : sweep_own(center, half, delta);
  if (hit.kind == SweepKind::None) return {1.0, end, {}, false};
  return arena_format::sim::trace_from(start, end, hit.normal, hit.kind == SweepKind::StartSolid, hit.fraction);
}

// A separating-axis test over time. On each axis the box and the triangle overlap during one
// interval of the move; they touch only while all intervals overlap. The axis entered last gives
// the time and the normal. There are up to 13 axes: three of the box, the triangle's normal and
// nine edge products.
SweepHit sweep_tri(const std::array<D3, 3>& tri, const D3& center, const D3& half, const D3& delta) {
  const D3& a = tri[0];
  const D3& b = tri[1];
  const D3& c = tri[2];
  const D3 e0 = b - a, e1 = c - b, e2 = a - c;
  const D3 n = cross(e0, e1);
  const double l2 = std::max({e0.dot(e0), e1.dot(e1), e2.dot(e2)});
  // Both sides grow with the fourth power of length, so the test for a flat triangle does not
  // depend on its size.
  if (n.dot(n) <= 1e-18 * l2 * l2) return {};

  constexpr D3 box_axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  D3 axes[13];
  int count = 0;
  for (const D3& ax : box_axes) axes[count++] = ax;
  axes[count++] = n;
  for (const D3& ax : box_axes)
    for (const D3& e : {e0, e1, e2}) {
      const D3 x = cross(ax, e);
      // An edge parallel to the box axis gives no usable product and is left out.
      if (x.dot(x) > 1e-12 * e.dot(e)) axes[count++] = x;
    }

  constexpr double inf = std::numeric_limits<double>::infinity();
  double enter = -inf, exit = inf;
  D3 normal;
  for (int i = 0; i < count; ++i) {
    const D3 l = axes[i] * (1.0 / axes[i].length());
    const double pa = l.dot(a), pb = l.dot(b), pc_ = l.dot(c);
    const double smallest = std::fmin(std::fmin(pa, pb), pc_);
    const double largest = std::fmax(std::fmax(pa, pb), pc_);
    const double r = std::fabs(l.x) * half.x + std::fabs(l.y) * half.y + std::fabs(l.z) * half.z;
    const double pc = l.dot(center);
    const double vel = l.dot(delta);
    // lo and hi are the travel at which overlap begins and ends. A triangle at 10, r 2 and a
    // center at 0 give 8 and 12; with a movement of 16 that is 0.5 to 0.75 of the move.
    const double lo = smallest - r - pc;
    const double hi = largest + r - pc;
    if (std::fabs(vel) < 1e-12) {
      // Without movement along this axis the two must already overlap here; mere touching is a
      // miss.
      if (!(lo < 0 && 0 < hi)) return {};
      continue;
    }
    double t_in, t_out;
    D3 cand;
    if (vel > 0) {
      t_in = lo / vel;
      t_out = hi / vel;
      cand = -l;
    } else {
      t_in = hi / vel;
      t_out = lo / vel;
      cand = l;
    }
    // On a tie the earlier axis keeps the normal, so box axes win over the triangle's normal, and
    // that over edge products.
    if (t_in > enter) {
      enter = t_in;
      normal = cand;
    }
    exit = std::fmin(exit, t_out);
    // The contact is over at the start, begins after the move ends, or the intervals share no
    // time.
    if (exit <= 0 || enter > 1 || enter >= exit) return {};
  }
  if (enter >= 0) return {enter, normal, SweepKind::Hit};
  // Here the overlap began before the move. It counts as solid only if it outlasts the move; a box
  // that gets clear by its end reports nothing.
  if (exit > 1) {
    // No axis set a normal, because nothing moved along any of them; a zero delta leaves it zero.
    if (normal == D3{}) normal = -normalize_d(delta);
    return {0, normal, SweepKind::StartSolid};
  }
  return {};
}

}  // namespace cs2_render
