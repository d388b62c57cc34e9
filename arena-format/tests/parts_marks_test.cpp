// Zones, walls, points, guide paths and world parts: both reading roads, the
// three writers, the JSON-value road's messages, zone tests and wall
// crossings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "arena-format/parts/marks.hpp"
#include "arena-format/parts/world.hpp"
#include "arena-format/parts/zone.hpp"
#include "arena-format/tests/arena_roads.hpp"

namespace arena_format::testing {
namespace {

using namespace arena_format::parts;

using Case = TextCase;

TEST(PartsZones, RoundTripKeepingAbsenceOrderAndUnknownMembers) {
  // Each pair is the input and the text expected back. Known members come out in a fixed order
  // whatever the input order, followed by unknown ones in the order they were read. Optional
  // members given as null are dropped. Names are matched by case, so `onleave` counts as unknown
  // and survives. A shape written as {"Cylinder":null} returns as the plain string, and 128.0 as
  // 128.
  expect_round_trips<Zone>({
      {R"({"Id":"z","Shape":"Box","Role":"Fail"})", R"({"Id":"z","Shape":"Box","Role":"Fail"})"},
      {R"({"Id":"z","B":1,"Shape":"Box","A":[],"Role":"Keep"})",
       R"({"Id":"z","Shape":"Box","Role":"Keep","B":1,"A":[]})"},
      {R"({"Id":"z","Shape":"Box","Role":"Fail","OnLeave":null,"Yaw":null,"onleave":"Push"})",
       R"({"Id":"z","Shape":"Box","Role":"Fail","onleave":"Push"})"},
      {R"({"OnLeave":"Push","Height":128.0,"Radius":10,"Center":{"X":0,"Y":0,"Z":0},"Yaw":90,)"
       R"("Max":{"X":1.5,"Y":2,"Z":3},"Min":{"X":0,"Y":0,"Z":0},"Role":"Finish","Shape":{"Cylinder":null},)"
       R"("Enabled":false,"Name":"n","Id":"c"})",
       R"({"Id":"c","Name":"n","Enabled":false,"Shape":"Cylinder","Role":"Finish","Min":{"X":0,"Y":0,"Z":0},)"
       R"("Max":{"X":1.5,"Y":2,"Z":3},"Yaw":90,"Center":{"X":0,"Y":0,"Z":0},"Radius":10,"Height":128,"OnLeave":"Push"})"},
  });
}

TEST(PartsZones, JsonValueRoadMessages) {
  // A wrong type is reported as soon as its member is read, while missing members are looked for
  // at the end: {"Shape":"Box","Yaw":"x"} complains about Yaw, not about the absent Id. Among
  // several missing members, Id is named before Role. An enum may be a string or a map with a
  // single key whose value is null; an empty map, two keys or a value such as 1 each fail with
  // their own message.
  expect_json_errors<Zone>({
      {"5", "invalid type: integer `5`, expected struct Zone"},
      {R"({"Shape":"Box"})", "missing field `Id`"},
      {R"({"Id":"z","Role":"Fail"})", "missing field `Shape`"},
      {R"({"id":"z","Shape":"Box","Role":"Fail"})", "missing field `Id`"},
      {R"({"Shape":"Box","Yaw":"x"})", "invalid type: string \"x\", expected f64"},
      {R"({"Id":"z","Shape":"Sphere","Role":"Fail"})", "unknown variant `Sphere`, expected `Box` or `Cylinder`"},
      {R"({"Id":"z","Shape":"Box","Role":"fail"})",
       "unknown variant `fail`, expected one of `Fail`, `Keep`, `Checkpoint`, `Finish`, `Wake`, `Marker`"},
      {R"({"Id":"z","Shape":"Box","Role":null})", "invalid type: null, expected string or map"},
      {R"({"Id":"z","Shape":5,"Role":"Fail"})", "invalid type: integer `5`, expected string or map"},
      {R"({"Id":"z","Shape":{"Box":1},"Role":"Fail"})", "invalid type: integer `1`, expected unit"},
      {R"({"Id":"z","Shape":{},"Role":"Fail"})", "invalid value: map, expected map with a single key"},
      {R"({"Id":"z","Shape":{"Box":null,"Cylinder":null},"Role":"Fail"})",
       "invalid value: map, expected map with a single key"},
      {R"({"Id":"z","Shape":true,"Role":"Fail"})", "invalid type: boolean `true`, expected string or map"},
      {R"({"Id":"z","Shape":"Box","Role":"Keep","Min":[1,2]})", "invalid length 2, expected struct V3 with 3 elements"},
  });
}

TEST(PartsZones, ListsOnTheJsonValueRoad) {
  using List = std::optional<std::vector<Zone>>;
  auto none = from_json<List>("null");
  ASSERT_TRUE(none);
  // No list and an empty list stay apart: null leaves the optional unset, while [] sets it to an
  // empty vector that is written back as [].
  EXPECT_FALSE(none->has_value());
  auto empty = from_json<List>("[]");
  ASSERT_TRUE(empty && empty->has_value());
  EXPECT_TRUE((*empty)->empty());
  EXPECT_EQ(to_compact(*empty), "[]");
  EXPECT_EQ(json_error<List>("{}"), "invalid type: map, expected a sequence");
  EXPECT_EQ(json_error<List>(R"([{"Id":"a","Shape":"Box","Role":"Fail"},{"Id":"b","Shape":"Box"}])"),
            "missing field `Role`");
}

TEST(PartsZones, StrictReaderNamesThePath) {
  // The strict reader puts the path in front, here the index of the second zone. The JSON-value
  // road above gives the same message without it.
  EXPECT_EQ(strict_error<std::vector<Zone>>(R"([{"Id":"a","Shape":"Box","Role":"Fail"},{"Id":"b","Shape":"Box"}])"),
            "[1]: missing field `Role`");
  // The wording for a map without exactly one key also differs between the two readers.
  EXPECT_EQ(strict_error<Zone>(R"({"Id":"z","Shape":{},"Role":"Fail"})"),
            "Shape: invalid value: map, expected an object with exactly one key");
  EXPECT_EQ(strict_error<Zone>(R"({"Id":"z","Shape":"box","Role":"Fail"})"),
            "Shape: unknown variant `box`, expected `Box` or `Cylinder`");
}

// A box 100 long, 50 wide and 10 high with one corner at the origin. Its centre, around which the
// yaw turns it, is at (50, 25).
Zone box_zone(std::optional<double> yaw) {
  Zone z;
  z.id = "b";
  z.shape = ZoneShape::Box;
  z.min = V3{0, 0, 0};
  z.max = V3{100, 50, 10};
  z.yaw = yaw;
  return z;
}

TEST(PartsZones, PointTests) {
  const Zone turned = box_zone(90);
  // Turned by 90 degrees, the box covers x from 25 to 75 and y from -25 to 75. The point (50, 60)
  // is 35 from the centre along the long side, which reaches 50, so it is inside; (90, 25) is 40
  // away across the short side, which reaches 25.
  EXPECT_TRUE(turned.contains({50, 60, 5}));
  EXPECT_FALSE(turned.contains({90, 25, 5}));
  const Zone plain = box_zone(std::nullopt);
  EXPECT_TRUE(plain.contains({90, 25, 5}));
  EXPECT_FALSE(plain.contains({50, 60, 5}));
  EXPECT_TRUE(plain.contains({100, 50, 10})) << "faces count as inside";
  Zone swapped = plain;
  std::swap(swapped.min, swapped.max);
  EXPECT_TRUE(swapped.contains({90, 25, 5})) << "corners in either order";
  Zone corner_missing = plain;
  corner_missing.max.reset();
  // Without both corners the box holds no point, not even the corner that is still set.
  EXPECT_FALSE(corner_missing.contains({0, 0, 0}));

  Zone cyl;
  cyl.shape = ZoneShape::Cylinder;
  cyl.center = V3{0, 0, 0};
  cyl.radius = 10;
  // No height is set, so 128 applies, measured upwards from the centre point, which is the middle
  // of the base. Both the base and the top count as inside.
  EXPECT_TRUE(cyl.contains({0, 0, 128}));
  EXPECT_FALSE(cyl.contains({0, 0, 129}));
  // 6 and 8 give a distance of exactly 10, and the rim counts as inside; 8.1 gives a squared
  // distance of 101.61, over the limit of 100.
  EXPECT_TRUE(cyl.contains({6, 8, 0}));
  EXPECT_FALSE(cyl.contains({6, 8.1, 0}));
  EXPECT_FALSE(cyl.contains({0, 0, -1}));
  cyl.radius.reset();
  EXPECT_TRUE(cyl.contains({0, 0, 5})) << "an absent radius is 0";
  // With radius 0 just the axis itself is left.
  EXPECT_FALSE(cyl.contains({0.5, 0, 5}));
  // A box carrying cylinder members is still only its box.
  Zone mixed = plain;
  mixed.center = V3{500, 500, 0};
  mixed.radius = 1000;
  EXPECT_FALSE(mixed.contains({500, 500, 5}));
}

TEST(PartsZones, Verdicts) {
  Zone z;
  z.role = ZoneRole::Fail;
  // The first flag acts as being inside the zone: a Fail zone fails on true, a Keep zone on false.
  EXPECT_EQ(zone_verdict(z, true, false), Verdict::Fail);
  EXPECT_EQ(zone_verdict(z, false, false), Verdict::None);
  z.role = ZoneRole::Keep;
  EXPECT_EQ(zone_verdict(z, false, false), Verdict::Fail);
  // A Keep zone that pushes on leaving does not fail the run as well.
  z.on_leave = OnLeave::Push;
  EXPECT_EQ(zone_verdict(z, false, false), Verdict::None);
  z.role = ZoneRole::Finish;
  // Being inside a Finish zone is not enough; the second flag must be true too.
  EXPECT_EQ(zone_verdict(z, true, true), Verdict::Win);
  EXPECT_EQ(zone_verdict(z, true, false), Verdict::None);
  z.role = ZoneRole::Marker;
  EXPECT_EQ(zone_verdict(z, true, true), Verdict::None);
}

TEST(PartsMarks, RoundTrips) {
  // The last pair shows that a null Height or Role is dropped, so it reads the same as an absent
  // one.
  expect_round_trips<Wall>({
      {R"({"To":{"X":4,"Y":5,"Z":6},"Color":"red","From":{"X":1,"Y":2,"Z":3},"Id":"w"})",
       R"({"Id":"w","From":{"X":1,"Y":2,"Z":3},"To":{"X":4,"Y":5,"Z":6},"Color":"red"})"},
      {R"({"Id":"w","Name":"n","Enabled":false,"From":{"X":0,"Y":0,"Z":0},"To":{"X":1,"Y":0,"Z":0},"Height":128,"Role":{"Marker":null}})",
       R"({"Id":"w","Name":"n","Enabled":false,"From":{"X":0,"Y":0,"Z":0},"To":{"X":1,"Y":0,"Z":0},"Height":128,"Role":"Marker"})"},
      {R"({"Id":"w","From":{"X":0,"Y":0,"Z":0},"To":{"X":1,"Y":0,"Z":0},"Height":null,"Role":null})",
       R"({"Id":"w","From":{"X":0,"Y":0,"Z":0},"To":{"X":1,"Y":0,"Z":0}})"},
  });
  // An empty Id is a valid string here; the reader asks for the member, not for content. Enabled
  // moves ahead of Pos because output follows the fixed order.
  expect_round_trips<Point>({
      {R"({"Id":"","Pos":{"X":0,"Y":0,"Z":-2.5},"Radius":16,"Role":"Wake","Enabled":true})",
       R"({"Id":"","Enabled":true,"Pos":{"X":0,"Y":0,"Z":-2.5},"Radius":16,"Role":"Wake"})"},
  });
  // An empty Points list is kept and written, since the member is required. The unknown X and Y
  // follow it.
  expect_round_trips<GuidePath>({
      {R"({"Id":"g","X":1,"Points":[],"Y":{}})", R"({"Id":"g","Points":[],"X":1,"Y":{}})"},
      {R"({"Id":"g","Points":[{"X":1,"Y":2,"Z":3},{"X":4,"Y":5,"Z":6}]})",
       R"({"Id":"g","Points":[{"X":1,"Y":2,"Z":3},{"X":4,"Y":5,"Z":6}]})"},
  });
}

TEST(PartsMarks, ArrayPositionsReadOnlyOnTheJsonValueRoad) {
  auto wall = from_json<Wall>(R"({"Id":"w","From":[1,2,3],"To":{"X":4,"Y":5,"Z":6}})");
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->from, (V3{1, 2, 3}));
  // A position read from an array is written back as an object, so the text changes form on the
  // first save.
  EXPECT_EQ(to_compact(*wall), R"({"Id":"w","From":{"X":1,"Y":2,"Z":3},"To":{"X":4,"Y":5,"Z":6}})");
  // The strict reader takes positions in object form only.
  EXPECT_EQ(strict_error<Wall>(R"({"Id":"w","From":[1,2,3],"To":{"X":4,"Y":5,"Z":6}})"),
            "From: invalid type: sequence, expected struct V3");
}

TEST(PartsMarks, JsonValueRoadMessages) {
  // Wall roles are Fail and Marker, and points below accept Wake and Marker, so a role that suits
  // one type can be an error in the other. A null Id is a type error, not a missing field.
  expect_json_errors<Wall>({
      {R"({"Height":1})", "missing field `Id`"},
      {R"({"Id":"w","From":{"X":0,"Y":0,"Z":0}})", "missing field `To`"},
      {R"({"Id":"w","From":[0,0,0],"To":[0,0,0],"Height":"tall"})", "invalid type: string \"tall\", expected f64"},
      {R"({"Id":"w","From":[0,0,0],"To":[0,0,0],"Role":"fail"})", "unknown variant `fail`, expected `Fail` or `Marker`"},
      {R"({"Id":"w","From":[0,0,0],"To":[0,0,0],"Role":{}})", "invalid value: map, expected map with a single key"},
      {R"({"Id":"w","From":[0,0,0],"To":[0,0,0],"Role":0})", "invalid type: integer `0`, expected string or map"},
      {R"({"Id":"w","Enabled":"yes","From":[0,0,0],"To":[0,0,0]})", "invalid type: string \"yes\", expected a boolean"},
      {R"({"Id":null})", "invalid type: null, expected a string"},
  });
  expect_json_errors<Point>({
      {R"({"Id":"p","Pos":[0,0,0],"Role":"Fail"})", "unknown variant `Fail`, expected `Wake` or `Marker`"},
      {R"({"Id":"p"})", "missing field `Pos`"},
  });
  // Null does not stand for an empty list here: Points is required, unlike the optional lists of
  // an arena. A bad element fails the whole path.
  expect_json_errors<GuidePath>({
      {R"({"Id":"g","Points":null})", "invalid type: null, expected a sequence"},
      {R"({"Id":"g"})", "missing field `Points`"},
      {R"({})", "missing field `Id`"},
      {R"({"Id":"g","Points":[[0,0,0],"x"]})", "invalid type: string \"x\", expected struct V3"},
  });
  // A null element is an error and is not skipped, although null in place of the whole list is
  // allowed.
  expect_json_errors<std::optional<std::vector<Wall>>>({
      {R"("x")", "invalid type: string \"x\", expected a sequence"},
      {"[null]", "invalid type: null, expected struct Wall"},
  });
  expect_json_errors<std::optional<std::vector<Point>>>({
      {R"([{"Id":"p","Pos":[0,0,0]},5])", "invalid type: integer `5`, expected struct Point"},
  });
  // Arrays can stand for positions but not for records such as a guide path.
  expect_json_errors<std::optional<std::vector<GuidePath>>>({
      {"[[]]", "invalid type: sequence, expected struct GuidePath"},
  });
}

// A wall 100 long on the x axis at height 0. Height, role and enabled are left unset, so the
// crossing tests below also show what their absence means.
Wall line_wall() {
  Wall w;
  w.id = "w";
  w.from = V3{0, 0, 0};
  w.to = V3{100, 0, 0};
  return w;
}

TEST(PartsMarks, WallCrossings) {
  const Wall w = line_wall();
  struct Move {
    V3 from;
    V3 to;
    bool crossed;
  };
  // Without a height the band runs from 16 below the wall's foot to 128 above it, both ends
  // included. The line itself belongs to the side with positive y: arriving on it from y = -10
  // crosses, and so does leaving it towards -10, but arriving from y = 10 does not. A passage that
  // stops on the line for a tick is thus counted once, on one of its two moves. A 200 unit jump
  // counts as a teleport, not as a crossing.
  const Move moves[] = {
      {{50, -10, 0}, {50, 10, 0}, true},
      {{50, 10, 0}, {50, -10, 0}, true},
      {{50, -10, 128}, {50, 10, 128}, true},     // at the band's top
      {{50, -10, 128.5}, {50, 10, 128.5}, false},
      {{50, -10, -16}, {50, 10, -16}, true},     // at the band's foot
      {{50, -10, -16.5}, {50, 10, -16.5}, false},
      {{150, -10, 0}, {150, 10, 0}, false},      // beyond the wall's end
      {{50, -100, 0}, {50, 100, 0}, false},      // a teleport
      {{50, -10, 0}, {50, 0, 0}, true},          // from below onto the line
      {{50, 10, 0}, {50, 0, 0}, false},          // from above onto the line
      {{50, 0, 0}, {50, -10, 0}, true},          // and on from the line
      {{10, 5, 0}, {90, 5, 0}, false},           // alongside
  };
  for (const auto& m : moves)
    EXPECT_EQ(crosses(w, m.from, m.to), m.crossed) << m.from.x << "," << m.from.y << "," << m.from.z;

  // There is no previous position yet, so there is no move to test.
  EXPECT_FALSE(crosses(w, std::nullopt, V3{50, 10, 0})) << "the first tick";
  Wall off = w;
  off.enabled = false;
  EXPECT_FALSE(crosses(off, V3{50, -10, 0}, V3{50, 10, 0}));
  Wall dot = w;
  // Seen from above this wall is only about 0.71 long, and its 50 units of rise do not count
  // towards its length. The move does pass between its ends, yet such a short wall cannot be
  // crossed.
  dot.to = V3{0.5, 0.5, 50};
  EXPECT_FALSE(crosses(dot, V3{0.25, -10, 0}, V3{0.25, 10, 0}));
  Wall tall = w;
  tall.height = 200;
  tall.to.z = 10;
  // The top is measured from the higher end, 10 + 200 = 210, and is still included. A foot
  // interpolated at x = 50 would give 205, and the move would pass above.
  EXPECT_TRUE(crosses(tall, V3{50, -10, 210}, V3{50, 10, 210}));

  // A wall without a role fails the run when crossed; only the Marker role is shown to turn that
  // off.
  EXPECT_TRUE(crossing_fails(w));
  Wall marker = w;
  marker.role = WallRole::Marker;
  EXPECT_FALSE(crossing_fails(marker));
}

TEST(PartsWorld, RoundTripsAndMessages) {
  // Null State, From and Enabled are dropped, while the unknown Note is kept, after the known
  // members. Kind accepts the single-key map form as input and is written as a plain string.
  expect_round_trips<WorldPart>({
      {R"({"Pos":{"X":1,"Y":2,"Z":3},"Kind":"Vent","Id":"v"})", R"({"Id":"v","Kind":"Vent","Pos":{"X":1,"Y":2,"Z":3}})"},
      {R"({"Id":"d","Name":"n","Enabled":true,"Kind":{"Door":null},"Pos":{"X":1,"Y":2,"Z":3},"Entity":"e",)"
       R"("State":"Locked","From":"Hard","Note":[1]})",
       R"({"Id":"d","Name":"n","Enabled":true,"Kind":"Door","Pos":{"X":1,"Y":2,"Z":3},"Entity":"e","State":"Locked","From":"Hard","Note":[1]})"},
      {R"({"Id":"s","Kind":"Smoke","Pos":{"X":0,"Y":0,"Z":0},"State":null,"From":null,"Enabled":null})",
       R"({"Id":"s","Kind":"Smoke","Pos":{"X":0,"Y":0,"Z":0}})"},
  });
  // Kind is required, so null is a type error there although it is accepted for State. Variant
  // names are matched by case, so `door` is refused.
  expect_json_errors<WorldPart>({
      {"{}", "missing field `Id`"},
      {R"({"Id":"d"})", "missing field `Kind`"},
      {R"({"Id":7,"Kind":"Door","Pos":[0,0,0]})", "invalid type: integer `7`, expected a string"},
      {R"({"Id":"d","Kind":"door","Pos":[0,0,0]})",
       "unknown variant `door`, expected one of `Smoke`, `Fire`, `Door`, `Vent`, `Glass`"},
      {R"({"Id":"d","Kind":{"Door":1},"Pos":[0,0,0]})", "invalid type: integer `1`, expected unit"},
      {R"({"Id":"d","Kind":null,"Pos":[0,0,0]})", "invalid type: null, expected string or map"},
      {R"({"Id":"d","Kind":"Door","Pos":[0,0,0],"State":"Ajar"})",
       "unknown variant `Ajar`, expected one of `Open`, `Closed`, `Locked`, `Intact`, `Broken`"},
      {R"([])", "invalid type: sequence, expected struct WorldPart"},
  });
  // The debug text is the bare variant name, spelled as in the JSON.
  EXPECT_EQ(debug_text(WorldState::Intact), "Intact");
  EXPECT_EQ(debug_text(WorldKind::Glass), "Glass");
}

}  // namespace
}  // namespace arena_format::testing
