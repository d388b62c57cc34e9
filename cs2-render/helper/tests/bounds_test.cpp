// The render document check: names, counts, numbers and positions, each
// refused with its text, and a lineup's flight against its lineup.
#include <gtest/gtest.h>

#include <string>

#include "arena-format/records/json_binding.hpp"
#include "cs2-render/helper/bounds.hpp"
#include "cs2-render/helper/protocol.hpp"

namespace cs2_render::helper::bounds {
namespace {

// The one member a passing document needs beyond its head: without a player spawn check refuses
// the arena, so the cases that test another rule start from this text and add to it.
const std::string kSpawn = R"("Player": {"Spawns": [{"Id": "S", "Pos": {"X": 0, "Y": 0, "Z": 0}}]})";
// Positions may lie up to 4096 units outside this box, the limit included: X may reach 1000 + 4096
// = 5096, and Z 500 + 4096 = 4596.
const MapBox kBox{{-1000, -1000, -100}, {1000, 1000, 500}};

// Members are joined in as raw JSON text without a leading comma, and empty members add no comma.
// The map name is not escaped, so it must be valid inside a JSON string.
std::string doc(const std::string& members, const std::string& map = "de_dust2") {
  std::string out = R"({"Format": 2, "Id": "a", "Map": ")" + map + R"(", "Name": "A")";
  if (!members.empty()) out += ", " + members;
  return out + "}";
}

// An empty result means the document passed. Passing std::nullopt as the box switches off the
// position rule.
std::string text_of(const std::string& document, const std::optional<MapBox>& box = kBox) {
  auto checked = check(document, box);
  return checked ? "" : checked.error().text;
}

// The bots share one place but have their own Ids, b0, b1 and so on. An empty agent leaves the
// Agent member out instead of writing an empty one.
std::string bots(int n, const std::string& agent = "") {
  std::string out = R"("Bots": [)";
  for (int i = 0; i < n; ++i) {
    if (i) out += ",";
    out += R"({"Id": "b)" + std::to_string(i) + R"(", "Pos": {"X": 10, "Y": 0, "Z": 0})";
    if (!agent.empty()) out += R"(, "Agent": ")" + agent + "\"";
    out += "}";
  }
  return out + "]";
}

// The Id comes from the row count alone, so two grids in one document need different row counts to
// keep their Ids apart.
std::string grid(int rows, int cols) {
  return R"({"Id": "t)" + std::to_string(rows) + R"(", "Grid": {"Origin": {"X": 0, "Y": 0, "Z": 64}, "Rows": )" +
         std::to_string(rows) + R"(, "Cols": )" + std::to_string(cols) + R"(, "Spacing": 1}})";
}

TEST(render_check, refuses_each_rule_with_its_text_and_passes_the_edges) {
  struct Case {
    std::string document;
    std::string want;  // empty: passes
  };
  // Most limits are tried on both sides. Target cells are summed over the targets: 32 x 16 + 16 x
  // 32 = 1024 passes, 512 + 513 = 1025 does not. Seed may exceed the number limit that stops
  // Count, and Velocity has the shape of a position but is not held to the map. The last wall
  // starts inside the limit at Z 4500, but its default height of 130 puts its top at 4630, above
  // 4596.
  const Case cases[] = {
      {doc(kSpawn), ""},
      {doc(kSpawn, std::string(64, 'a')), ""},
      {doc(kSpawn, std::string(65, 'a')), R"(Map ")" + std::string(65, 'a') + R"(" is not a name the game has)"},
      {doc(kSpawn, "de_Dust2"), R"(Map "de_Dust2" is not a name the game has)"},
      {doc(kSpawn, "de-dust2"), R"(Map "de-dust2" is not a name the game has)"},
      {doc(kSpawn, "ui/nametag"), R"(Map "ui/nametag" is not a name the game has)"},
      {doc(kSpawn + ", " + bots(1, "agents/models/ctm_sas/ctm_sas.vmdl")), ""},
      {doc(kSpawn + ", " + bots(1, "agents/models/ctm_sas.vmdl")),
       R"(Agent "agents/models/ctm_sas.vmdl" is not a name the game has)"},
      {doc(kSpawn + ", " + bots(1, "agents/models/a/b/c.vmdl")),
       R"(Agent "agents/models/a/b/c.vmdl" is not a name the game has)"},
      {doc(kSpawn + ", " + bots(1, "agents/models/ctm_sas/ctm_sas.mdl")),
       R"(Agent "agents/models/ctm_sas/ctm_sas.mdl" is not a name the game has)"},
      {doc(R"("Player": {"Spawns": []})"), "the arena has no player spawn"},
      {doc(""), "the arena has no player spawn"},
      {doc(kSpawn + ", " + bots(64)), ""},
      {doc(kSpawn + ", " + bots(65)), "65 bots (at most 64)"},
      {doc(kSpawn + R"(, "Targets": [)" + grid(32, 16) + "," + grid(16, 32) + "]"), ""},
      {doc(kSpawn + R"(, "Targets": [)" + grid(32, 16) + "," + grid(1, 1025 - 512) + "]"), "1025 target cells (at most 1024)"},
      {doc(kSpawn + R"(, "Targets": [{"Id": "t", "Grid": {"Origin": {"X": 0, "Y": 0, "Z": 64}, "Rows": 1, "Cols": 1}, "Size": 256}])"), ""},
      {doc(kSpawn + R"(, "Targets": [{"Id": "t", "Grid": {"Origin": {"X": 0, "Y": 0, "Z": 64}, "Rows": 1, "Cols": 1}, "Size": 300}])"), ".Targets[0].Size is larger than the stills allow"},
      {doc(kSpawn + R"(, "Extra": {"Seed": 5000000000})"), ""},
      {doc(kSpawn + R"(, "Extra": {"Count": 5000000000})"), ".Extra.Count is 1000000000 or more"},
      {doc(kSpawn + R"(, "Extra": {"Velocity": {"X": 90000, "Y": 0, "Z": 0}})"), ""},
      {doc(kSpawn + R"(, "Extra": {"Pos": {"X": 90000, "Y": 0, "Z": 0}})"), ".Extra.Pos is more than 4096 units outside the map"},
      {doc(kSpawn + R"(, "Extra": {"Pos": {"X": 5096, "Y": 0, "Z": 0}})"), ""},
      {doc(kSpawn + R"(, "Walls": [{"Id": "w", "From": {"X": 0, "Y": 0, "Z": 4500}, "To": {"X": 1, "Y": 0, "Z": 0}}])"),
       ".Walls[0] top is more than 4096 units outside the map"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(c.document), c.want) << c.document;
  // Without the map's box nothing is outside it.
  EXPECT_EQ(text_of(doc(kSpawn + R"(, "Extra": {"Pos": {"X": 90000, "Y": 0, "Z": 0}})"), std::nullopt), "");
  // Format now stands in the document twice, 2 and then 3. Only the start of the text is compared,
  // as the rest is the reader's own account of the error.
  EXPECT_TRUE(text_of(doc("\"Format\": 3"), std::nullopt).starts_with("not a valid arena: "));
  // Valid JSON that is not an object gets the same kind of refusal.
  EXPECT_TRUE(text_of("[1]", std::nullopt).starts_with("not a valid arena: "));
  EXPECT_EQ(not_utf8().text, "the document is not UTF-8 text");
}

TEST(render_check, a_reference_run_longer_than_two_minutes_is_refused_with_its_length) {
  auto arena = check(doc(kSpawn), std::nullopt);
  ASSERT_TRUE(arena);
  arena_format::parts::Solution s;
  s.id = "s1";
  s.seconds = 120;
  // The solution is added to the parsed arena and not to the document, so limits has to take the
  // length from the arena. Exactly 120 s still passes.
  arena->solutions = std::vector{s};
  const auto document = *protocol::read_json(doc(kSpawn));
  EXPECT_EQ(limits(*arena, document, std::nullopt), std::nullopt);
  (*arena->solutions)[0].seconds = 120.5;
  auto refused = limits(*arena, document, std::nullopt);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "solution s1 lasts 120.5 s (at most 120)");
}

TEST(render_check, agent_paths_need_one_folder_and_a_vmdl_file_of_lowercase_names) {
  EXPECT_TRUE(is_agent_path("agents/models/ctm_sas/ctm_sas.vmdl"));
  // In turn: no folder, an empty folder, an empty file name, an uppercase folder, a folder too
  // many, a wrong root and a trailing space.
  for (const char* bad : {"agents/models/ctm_sas.vmdl", "agents/models//x.vmdl", "agents/models/a/.vmdl",
                          "agents/models/A/b.vmdl", "agents/models/a/b/c.vmdl", "models/a/b.vmdl", "agents/models/a/b.vmdl "})
    EXPECT_FALSE(is_agent_path(bad)) << bad;
}

TEST(render_check, computed_points_stand_where_the_parts_put_them) {
  // Heights of a zone target count from the zone's floor: 10 + 10 = 20 and 10 + 70 = 80. The head
  // is 64 above StandPos, the wall's top 130 above its From end, and the cylinder's centre half
  // its height up, 5 + 20 / 2 = 15.
  auto arena = check(doc(kSpawn + R"(, "Zones": [{"Id": "z", "Shape": "Box", "Role": "Marker", "Min": {"X": 0, "Y": 0, "Z": 10}, "Max": {"X": 100, "Y": 50, "Z": 30}},
      {"Id": "c", "Shape": "Cylinder", "Role": "Marker", "Center": {"X": 5, "Y": 5, "Z": 5}, "Radius": 8, "Height": 20}],
      "Targets": [{"Id": "t", "Zone": "z", "Height": [10, 70]}],
      "Lineups": [{"Id": "l", "StandPos": {"X": 1, "Y": 2, "Z": 3}}],
      "Walls": [{"Id": "w", "From": {"X": 7, "Y": 8, "Z": 4}, "To": {"X": 9, "Y": 9, "Z": 6}}])"),
                     std::nullopt);
  ASSERT_TRUE(arena) << arena.error().text;
  std::vector<std::string> got;
  for (const auto& p : computed_points(*arena)) got.push_back(p.path + " " + std::to_string(int(p.x)) + "," +
                                                               std::to_string(int(p.y)) + "," + std::to_string(int(p.z)));
  // The order is part of the expectation: targets, lineups, walls, then zones, although the
  // document lists its zones first.
  EXPECT_EQ(got, (std::vector<std::string>{".Targets[0] zone target (min) 50,25,20", ".Targets[0] zone target (max) 50,25,80",
                                           ".Lineups[0] head 1,2,67", ".Walls[0] top 7,8,134", ".Zones[0] centre 50,25,20",
                                           ".Zones[1] centre 5,5,15"}));
}

// The release is at the origin, so first_x is also the gap between release and flight. A path
// point is time, x, y, z, and the flight ends at x = 500.
arena_format::parts::Lineup lineup_with(double first_x, std::optional<arena_format::common::V3> target = std::nullopt) {
  arena_format::parts::Lineup l;
  l.id = "l";
  l.release_pos = arena_format::common::V3{0, 0, 0};
  l.target = target;
  arena_format::parts::Flight f;
  f.path = {{0, first_x, 0, 0}, {1, 500, 0, 0}};
  f.det = 2;
  l.flight = f;
  return l;
}

TEST(render_check, a_flight_must_start_at_the_release_and_end_near_the_target) {
  EXPECT_TRUE(flight_agrees(lineup_with(32), kBox));
  // The gap is compared unrounded and rounded only for the text, so 32.6 is refused and reads as
  // 33.
  EXPECT_EQ(flight_agrees(lineup_with(32.6), kBox).error().text, "the flight starts 33 units from ReleasePos (at most 32)");
  // No Radius is set, so the default one applies: a gap of 570 - 500 = 70 is within it, one of 100
  // is not.
  EXPECT_TRUE(flight_agrees(lineup_with(0, arena_format::common::V3{570, 0, 0}), kBox));
  EXPECT_EQ(flight_agrees(lineup_with(0, arena_format::common::V3{600, 0, 0}), kBox).error().text,
            "the flight ends 100 units from Target, beyond its Radius");
  auto far = lineup_with(0);
  // Index 1 of a point is its x, since index 0 is the time. Without a target the moved end is held
  // against the map's box alone.
  far.flight->path[1][1] = 9000;
  EXPECT_TRUE(flight_agrees(far, std::nullopt));
  EXPECT_EQ(flight_agrees(far, kBox).error().text, "the flight's point 1 is more than 4096 units outside the map");
  auto none = lineup_with(0);
  none.flight.reset();
  EXPECT_EQ(flight_agrees(none, kBox).error().text, "the lineup has no recorded flight");
  // A flight with an empty path counts as no flight and gets the same text.
  auto empty = lineup_with(0);
  empty.flight->path.clear();
  EXPECT_EQ(flight_agrees(empty, kBox).error().text, "the lineup has no recorded flight");
  auto no_release = lineup_with(0);
  no_release.release_pos.reset();
  EXPECT_EQ(flight_agrees(no_release, kBox).error().text, "the lineup has a flight but no ReleasePos");
}

}  // namespace
}  // namespace cs2_render::helper::bounds
