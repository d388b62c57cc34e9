// Props, target sets and grids, target runs and the random streams they
// draw from.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "arena-format/events/prop.hpp"
#include "arena-format/events/target.hpp"
#include "arena-format/events/target_run.hpp"
#include "arena-format/movement/rng.hpp"
#include "arena-format/tests/arena_roads.hpp"

namespace arena_format::testing {
namespace {

using namespace arena_format::targets;
using props::Prop;
using props::PropForce;

using Case = TextCase;

// Checks how props and target sets are read and written, then plays target runs tick by tick. The
// text tests compare exact output and messages, and a few tests call the name, colour, path, grid
// and random stream helpers directly. A run is made by TargetRun::create from sets, zones, event
// rows and a seed; each update then takes a tick and the shots fired and returns what was hit,
// missed or spawned. The run keeps its slots and counts between updates, so calls within one test
// depend on their order and on rising ticks.
TEST(EventsProps, RoundTripsAndMessages) {
  const Case trips[] = {
      {R"({"Pos":{"X":0,"Y":0,"Z":0},"Model":"Cube","Id":"p"})", R"({"Id":"p","Model":"Cube","Pos":{"X":0,"Y":0,"Z":0}})"},
      {R"({"Id":"p","Model":"Cube","Pos":{"X":0,"Y":0,"Z":0},"Yaw":null,"Kind":null,"Force":null})",
       R"({"Id":"p","Model":"Cube","Pos":{"X":0,"Y":0,"Z":0}})"},
      {R"({"Z":1,"Force":{"V":2,"Q":0,"H":-1.5},"T2":1,"T1":0.1,"Kind":{"Launch":null},"Color":"#A0b0C0","Scale":1,)"
       R"("Yaw":90,"Pos":{"X":1,"Y":2,"Z":3},"Size":{"X":10,"Y":20,"Z":30},"Model":"models/a.vmdl","Enabled":false,"Name":"n","Id":"p"})",
       R"({"Id":"p","Name":"n","Enabled":false,"Model":"models/a.vmdl","Size":{"X":10,"Y":20,"Z":30},)"
       R"("Pos":{"X":1,"Y":2,"Z":3},"Yaw":90,"Scale":1,"Color":"#A0b0C0","Kind":"Launch","T1":0.1,"T2":1,)"
       R"("Force":{"H":-1.5,"V":2,"Q":0},"Z":1})"},
  };
  // Unset optional fields are left out instead of being filled with defaults, and the colour keeps
  // the letter case it was read with. Force has an order of its own, so H, V, Q is written
  // whatever came in.
  for (const auto& c : trips) expect_round_trip<Prop>(c.text, c.expected);
  const Case errors[] = {
      {R"({"Model":5})", "invalid type: integer `5`, expected a string"},
      {R"({"Pos":[0,0,0]})", "missing field `Id`"},
      {R"({"Id":"p","Pos":[0,0,0]})", "missing field `Model`"},
      {R"({"Id":"p","Model":"Cube"})", "missing field `Pos`"},
      {R"({"Id":"p","Kind":"launch"})", "unknown variant `launch`, expected one of `Normal`, `Bhop`, `Launch`, `Break`"},
      {R"({"Id":"p","Force":5})", "invalid type: integer `5`, expected struct PropForce"},
      {R"({"Id":"p","Force":{}})", "missing field `H`"},
      {R"({"Id":"p","Force":{"H":1}})", "missing field `V`"},
      {"[]", "invalid type: sequence, expected struct Prop"},
  };
  // A bad value is reported ahead of a missing field: Model 5 gives the type error although Id is
  // absent as well. Missing fields are then named in declared order, Id, Model, Pos. The cases
  // with Pos as [0,0,0] get as far as the missing field, so the array form of a position is
  // accepted.
  for (const auto& c : errors) EXPECT_EQ(json_error<Prop>(c.text), c.expected) << c.text;
  EXPECT_EQ(json_error<std::optional<std::vector<Prop>>>("{}"), "invalid type: map, expected a sequence");
  const std::string strict = strict_error<Prop>(R"({"Id":"p","Kind":{"Launch":1}})");
  // Only the path and the ending are fixed here, which leaves the name of the wrong type open. The
  // strict road says null where json_error says unit for the same mistake in a condition's Op.
  EXPECT_TRUE(strict.starts_with("Kind.Launch: invalid type: ")) << strict;
  EXPECT_TRUE(strict.ends_with(", expected null")) << strict;
}

TEST(EventsProps, ModelsColoursAndPaths) {
  EXPECT_EQ(props::model_by_name("Cylinder"), props::PropModel::Cylinder);
  for (const char* none : {"cylinder", "Cylinder ", ""}) EXPECT_FALSE(props::model_by_name(none)) << none;
  // The bounds are not symmetric: Y runs from -41.3 to 43.4, so one side cannot be derived from
  // the other. The f suffixes matter, because a double 41.3 is not the same number as the float.
  EXPECT_EQ(props::model_bounds(props::PropModel::Crate), (props::Bounds{{-41.3f, -41.3f, 0}, {41.3f, 43.4f, 60.5f}}));
  EXPECT_EQ(props::model_name(props::PropModel::CardboardBox), "CardboardBox");

  // A colour is a hash and exactly six hex digits in either case. Short forms, an alpha pair and
  // trailing blanks are refused.
  for (const char* ok : {"#a0b1c2", "#A0B1C2", "#aBcDeF"}) EXPECT_TRUE(props::is_valid_color(ok)) << ok;
  for (const char* bad : {"a0b1c2", "#a0b1c", "#a0b1g2", "#a0b1c2 ", "#abc", "#a0b1c2ff"})
    EXPECT_FALSE(props::is_valid_color(bad)) << bad;

  // A path starts with models/, ends in .vmdl and has something between them made of lower-case
  // letters, digits, underscores, hyphens and slashes. Dots are refused there, which rules out
  // "..", while a doubled slash passes.
  for (const char* ok : {"models/a.vmdl", "models/props_1/crate-2_b.vmdl", "models//x.vmdl"})
    EXPECT_TRUE(props::is_map_model_path(ok)) << ok;
  for (const char* bad : {"models/.vmdl", "models/A.vmdl", "models/../x.vmdl", "props/a.vmdl", "models/a.vmdl2",
                          "models/a b.vmdl", "models\\a.vmdl", "models/\xC3\xA9.vmdl"})
    EXPECT_FALSE(props::is_map_model_path(bad)) << bad;
}

TEST(EventsTargets, RoundTripsAndMessages) {
  const Case trips[] = {
      {R"({"Id":"t"})", R"({"Id":"t"})"},
      {R"({"Id":"t","Name":null,"Grid":null,"Move":null})", R"({"Id":"t"})"},
      {R"({"W":0,"Color":"#ffffff","Move":{"Yaw":5,"Span":50,"Speed":100,"M":1},"Lifetime":1.5,"Respawn":0.5,"Total":3,)"
       R"("AtOnce":2,"Height":[10,20],"Size":8.0,"Grid":{"Spacing":40,"Cols":3,"Rows":2,"Yaw":0,"Origin":{"X":0,"Y":0,"Z":64},"G":true},)"
       R"("Zone":"z","Enabled":true,"Name":"n","Id":"t"})",
       R"({"Id":"t","Name":"n","Enabled":true,"Zone":"z","Grid":{"Origin":{"X":0,"Y":0,"Z":64},"Yaw":0,"Rows":2,)"
       R"("Cols":3,"Spacing":40,"G":true},"Size":8,"Height":[10,20],"AtOnce":2,"Total":3,"Respawn":0.5,)"
       R"("Lifetime":1.5,"Move":{"Speed":100,"Span":50,"Yaw":5,"M":1},"Color":"#ffffff","W":0})"},
  };
  for (const auto& c : trips) expect_round_trip<TargetSet>(c.text, c.expected);
  const Case errors[] = {
      {R"({"Name":"n"})", "missing field `Id`"},
      {R"({"Size":"8"})", "invalid type: string \"8\", expected f64"},
      {R"({"Id":"t","AtOnce":1.5})", "invalid type: floating point `1.5`, expected i32"},
      {R"({"Id":"t","Total":3000000000})", "invalid value: integer `3000000000`, expected i32"},
      {R"({"Id":"t","Grid":{"Cols":1}})", "missing field `Origin`"},
      {R"({"Id":"t","Grid":{"Origin":[0,0,0],"Rows":2.0,"Cols":1}})", "invalid type: floating point `2.0`, expected i32"},
      {R"({"Id":"t","Grid":5})", "invalid type: integer `5`, expected struct TargetGrid"},
      {R"({"Id":"t","Move":{"Span":1}})", "missing field `Speed`"},
      {R"({"Id":"t","Move":{"Speed":1}})", "missing field `Span`"},
      {R"({"Id":"t","Move":[]})", "invalid type: sequence, expected struct TargetMove"},
      {"5", "invalid type: integer `5`, expected struct TargetSet"},
  };
  // The same order holds for nested objects: Grid names Origin first, and a wrong Size is reported
  // although Id is missing.
  for (const auto& c : errors) EXPECT_EQ(json_error<TargetSet>(c.text), c.expected) << c.text;
  auto array_origin = from_json<TargetSet>(R"({"Id":"t","Grid":{"Origin":[0,0,64],"Rows":1,"Cols":1}})");
  ASSERT_TRUE(array_origin);
  // The array form is accepted on reading only. Writing turns it into an object with X, Y and Z.
  EXPECT_EQ(to_compact(*array_origin), R"({"Id":"t","Grid":{"Origin":{"X":0,"Y":0,"Z":64},"Rows":1,"Cols":1}})");
  // An absent field has no place of its own, so the path ends at the Grid that lacks it.
  EXPECT_EQ(strict_error<std::vector<TargetSet>>(R"([{"Id":"a"},{"Id":"b"},{"Id":"c","Grid":{"Origin":{"X":0,"Y":0,"Z":0},"Cols":1}}])"),
            "[2].Grid: missing field `Rows`");
}

// Counts and positions follow from rows, cols, spacing and yaw. A zero or negative side must give
// no cells, not a negative product wrapped into a huge unsigned count.
TEST(EventsTargets, GridCells) {
  TargetGrid g;
  g.rows = 2;
  g.cols = 3;
  EXPECT_EQ(g.cells(), 6u);
  g.rows = 0;
  EXPECT_EQ(g.cells(), 0u);
  g.rows = 2;
  g.cols = -3;
  EXPECT_EQ(g.cells(), 0u);

  g.cols = 3;
  // Cells run along Y first and then up in Z, with columns centred on the origin. With three
  // columns and the default spacing of 32, cell 0 lies at (0 - 1) * 32 = -32, and cell 3 starts
  // the second row at Z 32.
  EXPECT_EQ(g.cell_pos(0), (V3{0, -32, 0}));
  EXPECT_EQ(g.cell_pos(1), (V3{0, 0, 0}));
  EXPECT_EQ(g.cell_pos(2), (V3{0, 32, 0}));
  EXPECT_EQ(g.cell_pos(3), (V3{0, -32, 32}));
  g.cols = 2;
  // An even count has no middle column, so the origin falls between two cells: (0 - 0.5) * 32 =
  // -16.
  EXPECT_EQ(g.cell_pos(0).y, -16);
  EXPECT_EQ(g.cell_pos(1).y, 16);
  g.cols = 1;
  // cell_pos does not hold the index to cells(): this grid has two cells, yet index 2 still gives
  // a third row at Z 64.
  EXPECT_EQ(g.cell_pos(2), (V3{0, 0, 64}));
  g.cols = 3;
  g.yaw = 90;
  // A quarter turn carries Y -32 onto X 32. The cosine of 90 degrees is not exactly zero in
  // floating point, so Y is compared with a tolerance.
  const V3 turned = g.cell_pos(0);
  EXPECT_DOUBLE_EQ(turned.x, 32);
  EXPECT_NEAR(turned.y, 0, 1e-12);
}

// The prefix is matched by case and the rest is taken whole as the set's id, dots included. A
// trailing dot with no id is refused.
TEST(EventsTargets, TargetValues) {
  using TV = TargetValue;
  EXPECT_EQ(TV::parse("targetsHit"), (TV{TV::AllHit{}}));
  EXPECT_EQ(TV::parse("targetsMissed"), (TV{TV::AllMissed{}}));
  EXPECT_EQ(TV::parse("targetsHit.a.b"), (TV{TV::SetHit{"a.b"}}));
  EXPECT_EQ(TV::parse("targetsMissed.x"), (TV{TV::SetMissed{"x"}}));
  for (const char* none : {"targetsHit.", "TargetsHit", "targetsHitx", "kills", "targets.x"})
    EXPECT_FALSE(TV::parse(none)) << none;
}

TEST(EventsRandom, SplitMixStreams) {
  Rng rng{0};
  // These are exact outputs for seed 0. A change to the generator would move the placements of a
  // seed already in use, so a failure here means more than a wrong constant.
  EXPECT_EQ(rng.next(), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(rng.next(), 0x6E789E6AA1B965F4ULL);
  // FNV-1a of the empty text is its offset basis; of "a" the published value.
  EXPECT_EQ(fnv1a64(""), 0xCBF29CE484222325ULL);
  EXPECT_EQ(fnv1a64("a"), 0xAF63DC4C8601EC8CULL);
  // A stream is fixed by seed, name and index together. The lines below change one of the three at
  // a time, and each change must give another stream.
  EXPECT_EQ(Rng::stream(7, "target:t", 0), Rng::stream(7, "target:t", 0));
  EXPECT_NE(Rng::stream(7, "target:t", 0), Rng::stream(7, "target:t", 1));
  EXPECT_NE(Rng::stream(7, "target:t", 0), Rng::stream(8, "target:t", 0));
  EXPECT_NE(Rng::stream(7, "target:t", 0), Rng::stream(7, "target:u", 0));
}

// A box 100 by 50 and 10 high with its floor at Z 0; the tests rely on these numbers for their
// bounds.
parts::Zone box(std::string id) {
  parts::Zone z;
  z.id = std::move(id);
  z.shape = parts::ZoneShape::Box;
  z.min = V3{0, 0, 0};
  z.max = V3{100, 50, 10};
  return z;
}

// Leaves the other fields unset so that the run's defaults apply. The zone is only a name and need
// not exist.
TargetSet zone_set(std::string id, std::string zone) {
  TargetSet s;
  s.id = std::move(id);
  s.zone = std::move(zone);
  return s;
}

// The ray starts at the target itself, so it hits at distance 0 whatever its direction.
ShotRay shot_at(const V3& p) { return ShotRay{p, V3{1, 0, 0}, 8192}; }

// The slot must be live, since std::get throws on an empty one. The reference points into the run,
// so copy what is needed before the next update.
const LiveSlot& live(const TargetRun& run, std::size_t set, std::size_t slot) {
  return std::get<LiveSlot>(run.sets[set].slots[slot]);
}

TEST(EventsTargetRuns, EmptyRunsAndSpentSets) {
  TargetRun none = TargetRun::create({}, {}, {}, 1);
  EXPECT_TRUE(none.update(0, {}).empty());
  // With no sets nothing can appear any more, so the run is out at once.
  EXPECT_TRUE(none.out_of_targets());

  std::vector<parts::Zone> zones = {box("z")};
  std::vector<TargetSet> sets = {zone_set("a", "z")};
  sets[0].at_once = 0;
  TargetRun no_slots = TargetRun::create(sets, zones, {}, 1);
  EXPECT_TRUE(no_slots.update(0, {}).empty());
  EXPECT_FALSE(no_slots.out_of_targets()) << "enabled and uncapped";

  sets[0].at_once.reset();
  sets[0].enabled = false;
  // A disabled set counts as spent when no row can enable it.
  EXPECT_TRUE(TargetRun::create(sets, zones, {}, 1).out_of_targets());
  events::EventRow row;
  events::EventAction enable;
  enable.action = events::Action{};
  enable.action->kind = events::ActionKind::Enable;
  // The action names the set by its id, and create looks for this among the rows to set
  // can_enable. The run then has to stay open, because the set may still come alive.
  enable.action->text = "a";
  row.do_.push_back(enable);
  TargetRun can_enable = TargetRun::create(sets, zones, std::vector<events::EventRow>{row}, 1);
  EXPECT_TRUE(can_enable.sets[0].can_enable);
  EXPECT_FALSE(can_enable.out_of_targets());
  EXPECT_TRUE(can_enable.update(0, {}).empty()) << "a disabled set places nothing";
  can_enable.set_enabled(0, true, 10);
  const auto placed = can_enable.update(10, {});
  // With at_once unset the set has a single slot.
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].kind, TargetEvent::Kind::Spawned);
}

TEST(EventsTargetRuns, LifetimesRespawnsAndTotals) {
  std::vector<parts::Zone> zones = {box("z")};
  std::vector<TargetSet> sets = {zone_set("a", "z")};
  sets[0].lifetime = 1.5;
  sets[0].total = 3;
  TargetRun run = TargetRun::create(sets, zones, {}, 42);
  auto first = run.update(100, {});
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].kind, TargetEvent::Kind::Spawned);
  EXPECT_EQ(first[0].serial, 0u);
  // 64 above the floor lies over the box's top at 10: only X and Y are inside.
  EXPECT_TRUE(first[0].pos.x >= 0 && first[0].pos.x <= 100 && first[0].pos.y >= 0 && first[0].pos.y <= 50);
  EXPECT_EQ(first[0].pos.z, 64);

  // At 64 ticks a second a lifetime of 1.5 s is 96 ticks, so a target placed at 100 still stands
  // at 195 and expires at 196.
  EXPECT_TRUE(run.update(195, {}).empty());
  auto expired = run.update(196, {});
  ASSERT_EQ(expired.size(), 2u);
  EXPECT_EQ(expired[0].kind, TargetEvent::Kind::Missed);
  EXPECT_EQ(expired[0].serial, 0u);
  EXPECT_EQ(expired[1].kind, TargetEvent::Kind::Spawned) << "replaced in the same update";
  EXPECT_EQ(expired[1].serial, 1u);
  EXPECT_EQ(run.misses, 1u);

  // A hit at tick 640 with a half-second respawn readies the slot at 672.
  run.sets[0].set.respawn = 0.5;
  // Copied by value because the update below empties the slot.
  const V3 at = live(run, 0, 0).pos;
  auto hit = run.update(200, std::vector<ShotRay>{shot_at(at), shot_at(at)});
  ASSERT_EQ(hit.size(), 1u) << "the second shot finds nothing";
  EXPECT_EQ(hit[0].kind, TargetEvent::Kind::Hit);
  EXPECT_EQ(hit[0].shot, 0u);
  EXPECT_EQ(hit[0].distance, 0);
  // The hit at 200 is 3.125 s in; adding 0.5 s gives 3.625 s, or tick 232. Hence the update at 200
  // returns a hit and no replacement.
  EXPECT_EQ(std::get<EmptySlot>(run.sets[0].slots[0]).ready, tick_of(200 / 64.0 + 0.5));
  EXPECT_EQ(tick_of(640 / 64.0 + 0.5), 672);
  EXPECT_EQ(tick_of(100 / 64.0 + 1.5), 196);

  const Tick ready = *std::get<EmptySlot>(run.sets[0].slots[0]).ready;
  EXPECT_TRUE(run.update(ready - 1, {}).empty());
  auto third = run.update(ready, {});
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].serial, 2u);
  EXPECT_FALSE(run.out_of_targets()) << "the third still stands";
  // The third target was placed at 232 and expires at 328, well before this tick. Three have then
  // been spawned, so its slot stays empty and the run is out.
  run.update(ready + 200, {});
  EXPECT_EQ(run.sets[0].spawned, 3u) << "Total caps the run";
  EXPECT_TRUE(run.out_of_targets());
}

TEST(EventsTargetRuns, GridsFillFreeCellsInSlotOrder) {
  TargetSet set;
  set.id = "g";
  set.at_once = 8;
  set.grid = TargetGrid{};
  set.grid->rows = 2;
  set.grid->cols = 3;
  TargetRun run = TargetRun::create(std::vector<TargetSet>{set}, {}, {}, 9);
  auto placed = run.update(0, {});
  // Eight slots are wanted but the grid has six cells, so two slots stay empty. No two targets
  // share a cell.
  ASSERT_EQ(placed.size(), 6u);
  std::set<std::uint64_t> cells;
  for (const auto& e : placed) cells.insert(*e.cell);
  EXPECT_EQ(cells.size(), 6u);
  const LiveSlot hit_one = live(run, 0, 2);
  // Shots are resolved before slots are filled, so the freed cell is open again in the same
  // update. It is the only free one, and slot 2 comes before the empty slots 6 and 7, so slot 2
  // gets it back with serial 6.
  auto events = run.update(5, std::vector<ShotRay>{shot_at(hit_one.pos)});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, TargetEvent::Kind::Spawned);
  EXPECT_EQ(events[1].slot, 2u);
  EXPECT_EQ(events[1].cell, hit_one.cell);
  EXPECT_EQ(events[1].serial, 6u);
}

TEST(EventsTargetRuns, NearestTargetTakesTheShot) {
  TargetSet a;
  a.id = "a";
  a.grid = TargetGrid{};
  a.grid->rows = 1;
  a.grid->cols = 1;
  a.grid->origin = V3{100, 0, 0};
  TargetSet b = a;
  b.id = "b";
  b.grid->origin = V3{50, 0, 0};
  TargetRun run = TargetRun::create(std::vector<TargetSet>{a, b}, {}, {}, 1);
  run.update(0, {});
  auto events = run.update(1, std::vector<ShotRay>{ShotRay{V3{0, 0, 0}, V3{1, 0, 0}, 1e9}});
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].set, 1u);
  // The target's centre is 50 away and the hit counts where the ray meets its surface, 8 units
  // earlier. Set b wins although a comes first in the list.
  EXPECT_DOUBLE_EQ(events[0].distance, 42);

  // Equal distances: the earlier set keeps the shot.
  TargetRun tie = TargetRun::create(std::vector<TargetSet>{a, a}, {}, {}, 1);
  tie.update(0, {});
  auto tied = tie.update(1, std::vector<ShotRay>{ShotRay{V3{0, 0, 0}, V3{1, 0, 0}, 1e9}});
  EXPECT_EQ(tied[0].set, 0u);
  // Out of range by a hair, and exactly at range.
  TargetRun ranged = TargetRun::create(std::vector<TargetSet>{b}, {}, {}, 1);
  ranged.update(0, {});
  EXPECT_TRUE(ranged.update(1, std::vector<ShotRay>{ShotRay{V3{0, 0, 0}, V3{1, 0, 0}, 41.9}}).empty());
  // The range is inclusive: 41.9 falls short and 42 hits. The two events are the hit and the
  // replacement spawned in the same update.
  EXPECT_EQ(ranged.update(2, std::vector<ShotRay>{ShotRay{V3{0, 0, 0}, V3{1, 0, 0}, 42}}).size(), 2u);
  // Behind the shot's origin.
  ranged.update(3, {});
  // The replacement stands at X 50 again, the grid's only cell, so only the direction of the ray
  // makes this miss.
  EXPECT_TRUE(ranged.update(4, std::vector<ShotRay>{ShotRay{V3{0, 0, 0}, V3{-1, 0, 0}, 1e9}}).empty());
}

TEST(EventsTargetRuns, MovingTargetsSweepBackAndForth) {
  TargetSet set;
  set.id = "m";
  set.grid = TargetGrid{};
  set.move = TargetMove{100, 50, 0, {}};
  SetRun run;
  run.set = set;
  const LiveSlot target{V3{0, 0, 0}, 0, 0, 0};
  const double expected[] = {0, 25, 0, -25, 0};
  // Sixteen ticks are 0.25 s, or 25 units at speed 100. The target starts in the middle and goes
  // half the span of 50 to each side, giving 0, 25, 0, -25 and 0 over one second. The position
  // comes from the tick, with no update in between.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(position_at(run, target, i * 16).x, expected[i], 1e-9) << i;
  run.set.move->yaw.reset();
  EXPECT_NEAR(position_at(run, target, 16).y, 25, 1e-9) << "along the grid's rows";
  run.set.move->speed = 0;
  // With speed 0 the target stays exactly at its placed position, so no tolerance is needed.
  EXPECT_EQ(position_at(run, target, 16), target.pos);
}

TEST(EventsTargetRuns, PlacementsRepeatFromTheSeed) {
  std::vector<parts::Zone> zones = {box("z")};
  zones[0].yaw = 30;
  parts::Zone cyl;
  cyl.id = "c";
  cyl.shape = parts::ZoneShape::Cylinder;
  cyl.center = V3{500, 500, 0};
  cyl.radius = 20;
  zones.push_back(cyl);
  std::vector<TargetSet> sets = {zone_set("a", "z"), zone_set("b", "c"), zone_set("lost", "nowhere")};
  sets[1].height = common::NumRange{0, 10};
  auto first = TargetRun::create(sets, zones, {}, 77).update(0, {});
  auto again = TargetRun::create(sets, zones, {}, 77).update(0, {});
  EXPECT_EQ(first, again);
  // Only a and b spawn, which makes first[1] the target of set b.
  ASSERT_EQ(first.size(), 2u) << "a set whose zone is missing places nothing";
  const V3 p = first[1].pos;
  // Both the radius and the Height range bound the draw; the cylinder's centre has Z 0, so Height
  // gives Z directly.
  EXPECT_LE(std::hypot(p.x - 500, p.y - 500), 20);
  EXPECT_GE(p.z, 0);
  EXPECT_LE(p.z, 10);
  // One set's placements do not depend on another's.
  std::vector<TargetSet> only_b = {sets[1]};
  auto alone = TargetRun::create(only_b, zones, {}, 77).update(0, {});
  ASSERT_EQ(alone.size(), 1u);
  // Set b is now at index 0 instead of 1 and has no neighbours, yet lands on the same spot. Its
  // draws must not depend on list position or on numbers taken by other sets.
  EXPECT_EQ(alone[0].pos, p);
  auto other_seed = TargetRun::create(only_b, zones, {}, 78).update(0, {});
  EXPECT_NE(other_seed[0].pos, p);
}

}  // namespace
}  // namespace arena_format::testing
