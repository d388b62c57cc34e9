/*
 * Checks how props in an arena document become solid boxes that rays can hit. A prop's JSON is
 * read into a point, then into eight corners, or refused if its model, size, scale or position
 * can't be used. Propped then hangs the accepted boxes on both the drawn and the solid tree as an
 * extra, and takes them off again when it is destroyed, so it must be kept in a named variable for
 * as long as the props should stand.
 */
#include <gtest/gtest.h>

#include "arena-format/records/ordered_json.hpp"
#include "cs2-render/sim/doc.hpp"
#include "cs2-render/sim/props.hpp"

namespace cs2_render::sim::props {
namespace {

using Json = nlohmann::ordered_json;

// Members beyond X, Y and Z are ignored, but a number written as a string, a missing member or an
// array is refused.
TEST(Props, ReadsPointsOnlyFromNumericMembers) {
  EXPECT_EQ(doc::p3(Json::parse(R"({"X": 1, "Y": -2, "Z": 0.5, "W": "x"})")), (D3{1, -2, 0.5}));
  EXPECT_FALSE(doc::p3(Json::parse(R"({"X": "1", "Y": 2, "Z": 3})")).has_value());
  EXPECT_FALSE(doc::p3(Json::parse(R"({"X": 1, "Y": 2})")).has_value());
  EXPECT_FALSE(doc::p3(Json::parse(R"([1, 2, 3])")).has_value());
}

TEST(Props, BoxesComeFromTheModelOrTheSizeAndAreRefusedOtherwise) {
  struct Case {
    const char* prop;
    bool solid;
  };
  // Barrel brings no box of its own and needs a Size with some height; Cube needs none. Scale must
  // be above 0 and at most 16.
  const Case cases[] = {
      {R"({"Model": "Cube", "Pos": {"X": 0, "Y": 0, "Z": 0}})", true},
      {R"({"Model": "Barrel", "Pos": {"X": 0, "Y": 0, "Z": 0}})", false},
      {R"({"Model": "Barrel", "Size": {"X": 10, "Y": 10, "Z": 0}, "Pos": {"X": 0, "Y": 0, "Z": 0}})", false},
      {R"({"Model": 3, "Size": {"X": 10, "Y": 10, "Z": 4}, "Pos": {"X": 0, "Y": 0, "Z": 0}})", true},
      {R"({"Model": "Cube"})", false},
      {R"({"Model": "Cube", "Pos": {"X": "0", "Y": 0, "Z": 0}})", false},
      {R"({"Model": "Cube", "Scale": 0, "Pos": {"X": 0, "Y": 0, "Z": 0}})", false},
      {R"({"Model": "Cube", "Scale": -1, "Pos": {"X": 0, "Y": 0, "Z": 0}})", false},
      {R"({"Model": "Cube", "Scale": 16.5, "Pos": {"X": 0, "Y": 0, "Z": 0}})", false},
      {R"({"Model": "Cube", "Scale": 16, "Pos": {"X": 0, "Y": 0, "Z": 0}})", true},
  };
  for (const Case& c : cases) EXPECT_EQ(box_of(Json::parse(c.prop)).has_value(), c.solid) << c.prop;

  const auto size = bounds(Json::parse(R"({"Size": {"X": 10, "Y": 20, "Z": 4}})"));
  // A Size box is centred in x and y but stands on z 0, so 10 by 20 by 4 runs from (-5, -10, 0) to
  // (5, 10, 4).
  EXPECT_EQ(size, (std::pair{Vec3{-5, -10, 0}, Vec3{5, 10, 4}}));
  const auto crate = bounds(Json::parse(R"({"Model": "Crate"})"));
  EXPECT_EQ(crate->second, (Vec3{41.3f, 43.4f, 60.5f}));

  const auto turned = box_of(Json::parse(R"({"Model": "Cube", "Scale": 2, "Yaw": 90, "Pos": {"X": 0, "Y": 0, "Z": 0}})"));
  // The cube reaches 16 units each way, doubled by the scale to 32. A quarter turn only swaps
  // corners, so signs are dropped.
  for (const Vec3& corner : *turned)
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(std::fabs(corner[axis]), 32, 1e-4);
}

TEST(Props, StandInBothTreesWhileProppedLives) {
  // Small and far below, so the rays at z 0 can't hit it.
  const std::vector<Triangle> far_floor{{Vec3{-1, -1, -500}, Vec3{1, -1, -500}, Vec3{1, 1, -500}}};
  Bvh drawn = Bvh::build(far_floor);
  Bvh solid = Bvh::build(far_floor);
  const Json doc = Json::parse(R"({"Props": [
      {"Model": "Cube", "Pos": {"X": 0, "Y": 0, "Z": 0}},
      {"Model": "Cube", "Pos": {"X": 0, "Y": 100, "Z": 0}, "Enabled": false},
      {"Model": "Cube", "Pos": {"X": 0, "Y": 200, "Z": 0}, "Enabled": "no"}]})");
  const auto hit_at = [](const Bvh& tree, float y) {
    auto hit = tree.cast(Vec3{-100, y, 0}, Vec3{1, 0, 0}, 1000);
    return hit ? std::optional<float>(hit->point.x) : std::nullopt;
  };
  {
    const Propped propped = Propped::on(drawn, solid, doc);
    for (const Bvh* tree : {&drawn, &solid}) {
      // A miss becomes 0, which is far enough from -16 to fail.
      EXPECT_NEAR(hit_at(*tree, 0).value_or(0), -16, 1e-3);
      EXPECT_FALSE(hit_at(*tree, 100).has_value());
      // Only a real false disables a prop; the string "no" leaves it standing.
      EXPECT_TRUE(hit_at(*tree, 200).has_value());
    }
  }
  EXPECT_EQ(drawn.extra(), nullptr);
  EXPECT_EQ(solid.extra(), nullptr);
  EXPECT_FALSE(hit_at(solid, 0).has_value());

  // Without a single usable prop, no extra is attached at all.
  for (const char* none : {R"({})", R"({"Props": {"a": 1}})", R"({"Props": [{"Model": "Cube"}]})"}) {
    const Propped propped = Propped::on(drawn, solid, Json::parse(none));
    EXPECT_EQ(drawn.extra(), nullptr) << none;
    EXPECT_EQ(solid.extra(), nullptr) << none;
  }
}

}  // namespace
}  // namespace cs2_render::sim::props
