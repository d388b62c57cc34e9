/*
 * Checks the triangle tree on scenes small enough to work out by hand, plus random ones compared
 * with brute force. floor_at, wall_at and scattered supply the triangles, and Bvh::build turns
 * them into the nodes that check_shape walks. Rays go through cast and cast_with, boxes through
 * sweep_tri and trace, and line_of_sight is asked on the same kinds of tree. The sweep numbers
 * rest on one box, 32 wide and 72 high. A props tree attached with set_extra changes the later
 * answers of the tree that holds it, so those checks depend on their order.
 */
#include "cs2-render/bvh.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "arena-format/movement/params.hpp"
#include "cs2-render/visibility.hpp"

namespace cs2_render {
namespace {

using arena_format::sim::Hull;

// Two triangles covering [-s, s]² at height z, facing up.
std::vector<Triangle> floor_at(float z, float s = 1000) {
  return {{Vec3{-s, -s, z}, Vec3{s, -s, z}, Vec3{s, s, z}}, {Vec3{-s, -s, z}, Vec3{s, s, z}, Vec3{-s, s, z}}};
}

// A wall in the plane x = x0, facing -x.
std::vector<Triangle> wall_at(float x0, float s = 1000) {
  return {{Vec3{x0, -s, -s}, Vec3{x0, s, -s}, Vec3{x0, s, s}}, {Vec3{x0, -s, -s}, Vec3{x0, s, s}, Vec3{x0, -s, s}}};
}

// Makes n small triangles, with corners within 20 units per axis of a random centre in a 1000-unit
// cube. The seed fixes the engine's sequence, so a failure repeats on the same standard library;
// the distribution's algorithm isn't standardised, so another library may give other triangles.
std::vector<Triangle> scattered(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> pos(-500, 500), off(-20, 20);
  std::vector<Triangle> out;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 c{pos(rng), pos(rng), pos(rng)};
    out.push_back({c + Vec3{off(rng), off(rng), off(rng)}, c + Vec3{off(rng), off(rng), off(rng)},
                   c + Vec3{off(rng), off(rng), off(rng)}});
  }
  return out;
}

// Every leaf holds 1 to 4 triangles inside its box, children are adjacent
// and every triangle is reached exactly once.
void check_shape(const Bvh& tree) {
  std::set<std::uint32_t> seen;
  // Walks down from the root, node 0, with an explicit stack. A count of 0 marks an inner node
  // whose children are first and first + 1. The one node of an empty tree also has count 0 and
  // would fail the bounds check, so this helper needs at least one triangle.
  std::vector<std::uint32_t> todo{0};
  while (!todo.empty()) {
    const Node& n = tree.nodes[todo.back()];
    todo.pop_back();
    if (n.count == 0) {
      // Checked before the push, since the pushed numbers index nodes unchecked on a later round.
      // A failed ASSERT leaves only this helper, and the calling test goes on.
      ASSERT_LT(n.first + 1, tree.nodes.size());
      todo.push_back(n.first);
      todo.push_back(n.first + 1);
      continue;
    }
    ASSERT_LE(n.count, 4u);
    for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
      // insert reports false for an index that an earlier leaf already held. That catches overlap,
      // and the size comparison at the end catches triangles that no leaf reaches.
      EXPECT_TRUE(seen.insert(i).second);
      for (const Vec3& v : tree.triangles[i]) {
        EXPECT_GE(v.x, n.min.x);
        EXPECT_GE(v.y, n.min.y);
        EXPECT_GE(v.z, n.min.z);
        EXPECT_LE(v.x, n.max.x);
        EXPECT_LE(v.y, n.max.y);
        EXPECT_LE(v.z, n.max.z);
      }
    }
  }
  EXPECT_EQ(seen.size(), tree.triangles.size());
}

TEST(bvh_build, shapes_of_small_and_large_trees) {
  Bvh empty = Bvh::build({});
  ASSERT_EQ(empty.nodes.size(), 1u);
  EXPECT_EQ(empty.nodes[0].count, 0u);
  EXPECT_EQ(empty.nodes[0].first, 0u);
  EXPECT_EQ(empty.nodes[0].min, Vec3{});
  EXPECT_TRUE(empty.triangles.empty());

  for (std::size_t n = 1; n <= 4; ++n) {
    Bvh t = Bvh::build(scattered(n, 7));
    ASSERT_EQ(t.nodes.size(), 1u) << n;
    EXPECT_EQ(t.nodes[0].count, n);
  }

  // Five is the first size past the leaf limit of 4: the root becomes an inner node and the
  // triangles divide into 5 / 2 = 2 and the remaining 3.
  Bvh five = Bvh::build(scattered(5, 3));
  ASSERT_EQ(five.nodes.size(), 3u);
  EXPECT_EQ(five.nodes[0].count, 0u);
  EXPECT_EQ(five.nodes[0].first, 1u);
  EXPECT_EQ(five.nodes[1].count, 2u);
  EXPECT_EQ(five.nodes[2].count, 3u);

  check_shape(Bvh::build(scattered(1000, 11)));

  // Coinciding centroids still split and end with small leaves.
  std::vector<Triangle> same;
  // Triangle i runs from -i to i through the origin, so its centroid is (-i + i + 0) / 3 = 0 for
  // each i. No position along an axis can part equal centroids, yet 40 triangles exceed a leaf's
  // 4.
  for (int i = 0; i < 40; ++i)
    same.push_back({Vec3{-float(i), 0, 0}, Vec3{float(i), 0, 0}, Vec3{0, 0, 0}});
  check_shape(Bvh::build(same));
}

TEST(bvh_cast, nearest_hit_and_its_record) {
  Bvh floor = Bvh::build(floor_at(0));
  // The ray meets the floor at the origin, on the diagonal that both triangles share, so one of
  // them has to claim the edge.
  auto hit = floor.cast({0, 0, 100}, {0, 0, -1}, 1000);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->t, 100);
  EXPECT_EQ(hit->point, (Vec3{0, 0, 0}));
  EXPECT_EQ(hit->normal, (Vec3{0, 0, 1}));

  // Seen from below the normal still faces the ray.
  auto below = floor.cast({5, 5, -10}, {0, 0, 1}, 1000);
  ASSERT_TRUE(below);
  EXPECT_EQ(below->normal, (Vec3{0, 0, -1}));

  // A miss is an empty result. The floor lies at t = 100 here, so 99 is too short. A ray that
  // starts on the floor would meet it at t = 0, which doesn't count, so a ray leaving a surface
  // isn't stopped by it.
  EXPECT_FALSE(floor.cast({0, 0, 100}, {0, 0, -1}, 99));  // beyond max_t
  EXPECT_FALSE(floor.cast({0, 0, 100}, {0, 0, 1}, 1000));  // away
  EXPECT_FALSE(floor.cast({0, 0, 0}, {0, 0, -1}, 1000));   // starts on it
  EXPECT_FALSE(floor.cast({0, 0, 0}, {1, 0, 0}, 1000));    // in its plane
  EXPECT_FALSE(Bvh::build({}).cast({0, 0, 0}, {1, 0, 0}, 1e9f));

  // Edges count: u = 0, u = 1 and u + v = 1, also where the ray runs
  // along a face of the tree's box.
  Bvh tri = Bvh::build({{Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{0, 10, 0}}});
  // With u along x and v along y these are u = 0, v = 0, u + v = 1 and u = 1. Three of the points
  // lie on the box's faces while the ray's x and y directions are 0, so a box test that divides by
  // the direction meets 0 / 0 there and must not lose the hit.
  for (Vec3 at : {Vec3{0, 5, 5}, Vec3{5, 0, 5}, Vec3{5, 5, 5}, Vec3{10, 0, 5}})
    EXPECT_TRUE(tri.cast(at, {0, 0, -1}, 100)) << at.x << " " << at.y;
}

TEST(bvh_cast, equal_distances_keep_the_first_triangle_and_tree) {
  // Two coplanar triangles sharing the hit point: the first tested wins.
  std::vector<Triangle> twins{{Vec3{-10, -10, 0}, Vec3{10, -10, 0}, Vec3{0, 10, 0}},
                              {Vec3{-10, -10, 0}, Vec3{0, 10, 0}, Vec3{10, -10, 0}}};
  Bvh tree = Bvh::build(twins);
  auto hit = tree.cast({0, 0, 10}, {0, 0, -1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->normal, (Vec3{0, 0, 1}));

  Bvh map = Bvh::build(wall_at(100));
  Bvh same = Bvh::build(wall_at(100, 50));
  auto with_same = map.cast_with(same, {0, 0, 0}, {1, 0, 0}, 1000);
  ASSERT_TRUE(with_same);
  EXPECT_FLOAT_EQ(with_same->t, 100);

  Bvh nearer = Bvh::build(wall_at(60, 50));
  // The nearer hit wins though it comes from the tree passed in: 60 against the map's 100.
  auto with_nearer = map.cast_with(nearer, {0, 0, 0}, {1, 0, 0}, 1000);
  ASSERT_TRUE(with_nearer);
  EXPECT_FLOAT_EQ(with_nearer->t, 60);
}

TEST(bvh_cast, agrees_with_testing_every_triangle) {
  const auto tris = scattered(800, 5);
  Bvh tree = Bvh::build(tris);
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int r = 0; r < 200; ++r) {
    const Vec3 o{u(rng) * 600, u(rng) * 600, u(rng) * 600};
    const Vec3 d = normalize_or_zero(Vec3{u(rng), u(rng), u(rng)});
    // 5000 stands for no hit. Origins stay within 600 and corners within 520 per axis, so a hit is
    // at most about 1940 away (1120 times the root of 3) and the limit cuts none off.
    float best = 5000;
    for (const Triangle& t : tris) {
      Bvh one = Bvh::build({t});
      // best is also the length limit, so a later triangle can only shorten it and the loop ends
      // with the nearest hit. Both sides cast through Bvh, so this checks the walk through the
      // nodes, not the triangle arithmetic.
      if (auto h = one.cast_own(o, d, best)) best = h->t;
    }
    auto hit = tree.cast(o, d, 5000);
    if (best < 5000) {
      ASSERT_TRUE(hit) << r;
      EXPECT_FLOAT_EQ(hit->t, best) << r;
    } else {
      EXPECT_FALSE(hit) << r;
    }
  }
}

TEST(sweep_tri, contact_cases) {
  const std::array<D3, 3> floor{D3{-100, -100, 0}, D3{100, -100, 0}, D3{0, 100, 0}};
  const D3 half{16, 16, 36};
  struct Case {
    const char* what;
    D3 center, delta;
    SweepKind kind;
    double fraction;
    // Left empty where a case makes no demand on the normal; D3{} instead demands a zero one.
    std::optional<D3> normal;
  };
  // The box reaches 36 below its centre, so it touches the floor at z = 36. Falling 20 from 46
  // closes the gap of 10 at 10 / 20 = 0.5. Touching isn't solid: sliding is free, and pushing down
  // hits at 0. From 20 the box overlaps the plane by 16; it is stuck if it still overlaps at the
  // end, while a rise of 40 ends 24 clear and is let go.
  const Case cases[] = {
      {"falls onto it", {0, 0, 46}, {0, 0, -20}, SweepKind::Hit, 0.5, D3{0, 0, 1}},
      {"rests on it, slides along", {0, 0, 36}, {50, 0, 0}, SweepKind::None, 1, std::nullopt},
      {"rests on it, pushes into it", {0, 0, 36}, {0, 0, -10}, SweepKind::Hit, 0, D3{0, 0, 1}},
      {"stays inside", {0, 0, 20}, {5, 0, 0}, SweepKind::StartSolid, 0, std::nullopt},
      {"leaves it", {0, 0, 20}, {0, 0, 40}, SweepKind::None, 1, std::nullopt},
      {"stands still inside", {0, 0, 20}, {0, 0, 0}, SweepKind::StartSolid, 0, D3{}},
      {"passes beside it", {300, 0, 46}, {0, 0, -100}, SweepKind::None, 1, std::nullopt},
      {"rises away", {0, 0, 46}, {0, 0, 20}, SweepKind::None, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    const SweepHit h = sweep_tri(floor, c.center, half, c.delta);
    EXPECT_EQ(h.kind, c.kind) << c.what;
    if (c.kind == SweepKind::None) continue;
    EXPECT_DOUBLE_EQ(h.fraction, c.fraction) << c.what;
    if (c.normal) {
      EXPECT_EQ(h.normal, *c.normal) << c.what;
    }
  }
  // A sliver never blocks a sweep, though a ray still finds it.
  const std::array<D3, 3> sliver{D3{-100, 0, 0}, D3{100, 0, 0}, D3{0, 1e-8, 0}};
  // The edges of 200 and 1e-8 give a cross product of length 2e-6, which the sweep treats as no
  // face. The ray below gets a wider sliver, 1e-3, and passes inside it at y = 1e-4.
  EXPECT_EQ(sweep_tri(sliver, {0, 0, 46}, half, {0, 0, -100}).kind, SweepKind::None);
  Bvh thin = Bvh::build({{Vec3{-100, 0, 0}, Vec3{100, 0, 0}, Vec3{0, 1e-3f, 0}}});
  EXPECT_TRUE(thin.cast({0, 1e-4f, 10}, {0, 0, -1}, 100));
}

TEST(bvh_trace, hull_stops_a_thirty_second_above_the_floor) {
  Bvh floor = Bvh::build(floor_at(0));
  // The hull is given relative to the feet: a position of z = 10 puts its underside at 10 and its
  // centre at 46.
  const Hull hull{{-16, -16, 0}, {16, 16, 72}};
  const auto t = floor.trace(hull, {0, 0, 10}, {0, 0, -10});
  // Contact at half way, backed off by 1/32 unit along the normal.
  EXPECT_DOUBLE_EQ(t.fraction, 0.5 - 0.03125 / 20);
  // 10 - 20 * 0.4984375 = 0.03125: the end follows from the backed-off fraction, not from the
  // contact at z = 0.
  EXPECT_DOUBLE_EQ(t.end.z, 0.03125);
  EXPECT_EQ(t.normal, (D3{0, 0, 1}));
  EXPECT_FALSE(t.start_solid);

  const auto clear = Bvh::build({}).trace(hull, {1, 2, 3}, {4, 5, 6});
  EXPECT_EQ(clear.fraction, 1.0);
  EXPECT_EQ(clear.end, (D3{4, 5, 6}));
  EXPECT_EQ(clear.normal, D3{});
  EXPECT_FALSE(clear.start_solid);

  // At z = -5 the hull spans -5 to 67, across the floor, and moving sideways keeps it there. A
  // stuck trace stays at its start.
  const auto stuck = floor.trace(hull, {0, 0, -5}, {10, 0, -5});
  EXPECT_TRUE(stuck.start_solid);
  EXPECT_EQ(stuck.fraction, 0.0);
  EXPECT_EQ(stuck.end, (D3{0, 0, -5}));
}

TEST(bvh_trace, a_dropped_box_rests_where_the_sweep_says) {
  using arena_format::movement::Params;
  Params params = Params::rifle();
  ASSERT_EQ(params.hull_standing, (Hull{{-16, -16, 0}, {16, 16, 72}}));
  Bvh floor = Bvh::build(floor_at(0));
  arena_format::sim::PlayerState state;
  state.pos = {10, 20, 30};
  // settle takes the tree itself as its world and drops 100 from z = 30, the same path as the
  // trace from 30 to -70, so both must stop at the same height.
  const auto landed = arena_format::sim::settle(params, floor, state, 100);
  const auto sweep = floor.trace(params.hull_standing, {10, 20, 30}, {10, 20, -70});
  EXPECT_TRUE(landed.on_ground);
  EXPECT_DOUBLE_EQ(landed.pos.z, sweep.end.z);
  EXPECT_NEAR(landed.pos.z, 0.03125, 1e-9);
  // The flat floor world of the movement model agrees.
  arena_format::sim::Floor flat(0);
  EXPECT_NEAR(arena_format::sim::settle(params, flat, state, 100).pos.z, landed.pos.z, 1e-9);
}

TEST(bvh_props, the_attached_tree_takes_part_until_removed) {
  Bvh map = Bvh::build(wall_at(100));
  const Hull hull{{-16, -16, 0}, {16, 16, 72}};
  map.set_extra(Bvh::build(wall_at(50, 200)));
  ASSERT_NE(map.extra(), nullptr);
  auto hit = map.cast({0, 0, 0}, {1, 0, 0}, 1000);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->t, 50);
  // The hull's front is 16 ahead of its position, so it stops at 50 - 16 - 1/32. Without the props
  // the map's wall gives 100 - 16 - 1/32.
  EXPECT_NEAR(map.trace(hull, {0, 0, 0}, {200, 0, 0}).end.x, 34 - 0.03125, 1e-9);
  // 80 lies between the props wall at 50 and the map's wall at 100, so the answer turns on the
  // props alone.
  EXPECT_FALSE(visibility::line_of_sight(map, {0, 0, 10}, {80, 0, 10}));

  // A copy keeps its own props tree.
  Bvh copy = map;
  // Attaching a tree without triangles detaches the props, just as nullopt does below.
  map.set_extra(Bvh::build({}));
  EXPECT_EQ(map.extra(), nullptr);
  EXPECT_FLOAT_EQ(map.cast({0, 0, 0}, {1, 0, 0}, 1000)->t, 100);
  EXPECT_NEAR(map.trace(hull, {0, 0, 0}, {200, 0, 0}).end.x, 84 - 0.03125, 1e-9);
  EXPECT_TRUE(visibility::line_of_sight(map, {0, 0, 10}, {80, 0, 10}));
  EXPECT_FLOAT_EQ(copy.cast({0, 0, 0}, {1, 0, 0}, 1000)->t, 50);

  // Same distance: the map's hit and sweep stand.
  map.set_extra(Bvh::build(wall_at(100, 50)));
  EXPECT_NEAR(map.trace(hull, {0, 0, 0}, {200, 0, 0}).end.x, 84 - 0.03125, 1e-9);
  map.set_extra(std::nullopt);
  EXPECT_EQ(map.extra(), nullptr);
}

TEST(line_of_sight, stops_short_of_the_target) {
  Bvh floor = Bvh::build(floor_at(0));
  Bvh wall = Bvh::build(wall_at(100));
  struct Case {
    const char* what;
    const Bvh* tree;
    Vec3 from, to;
    bool sees;
  };
  const Bvh empty = Bvh::build({});
  // A surface within about half a unit of the target doesn't block: 0.4 sees, 0.6 doesn't. This
  // lets a point that lies on the floor be seen from above. A start on the wall is free because a
  // hit at t = 0 doesn't count, and points that nearly coincide see each other even on a surface.
  const Case cases[] = {
      {"same point inside solid", &floor, {0, 0, 0}, {0, 0, 0}, true},
      {"points 0.0009 apart", &wall, {100, 0, 0}, {100.0009f, 0, 0}, true},
      {"target on the floor, from above", &floor, {0, 0, 500}, {10, 10, 0}, true},
      {"short distance to the floor", &floor, {0, 0, 20}, {0, 0, 0}, true},
      {"wall in between", &wall, {0, 0, 0}, {300, 0, 0}, false},
      {"wall 0.4 before the target", &wall, {0, 0, 0}, {100.4f, 0, 0}, true},
      {"wall 0.6 before the target", &wall, {0, 0, 0}, {100.6f, 0, 0}, false},
      {"starting on the wall", &wall, {100, 0, 0}, {300, 0, 0}, true},
      {"empty tree", &empty, {0, 0, 0}, {1000, 0, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(visibility::line_of_sight(*c.tree, c.from, c.to), c.sees) << c.what;
}

}  // namespace
}  // namespace cs2_render
