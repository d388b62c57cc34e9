/*
 * Covers the path from the movement table's JSON text to the parameters the simulation runs on.
 * Reading the text checks its shape and its number types; building parameters from the result then
 * looks up the cvars and the weapon by name and can still refuse. The tests therefore separate
 * texts that do not read from tables that read but lack a value needed later. Most inputs come
 * from one helper that writes a small valid table, which the tests then extend or cut by exact
 * text matches.
 */
#include "arena-format/movement/params.hpp"
#include "arena-format/movement/table.hpp"
#include "arena-format/movement/table_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace arena_format::movement {
namespace {

// A table of just the members everything requires; `extra` goes into the
// top-level object and replaces nothing.
std::string minimal(std::string_view extra = "", std::string_view cvars = "", std::string_view weapons = "") {
  std::string e = R"({"Value": 1, "Source": "s", "Checked": true})";
  std::string hull = R"({"Mins": [-16, -16, 0], "Maxs": [16, 16, 72], "Source": "s", "Checked": true})";
  // The ten cvars that building parameters needs, with the value 1 except for sv_maxspeed, whose
  // 320 can be told apart when it serves as a fallback.
  std::string cv = cvars.empty() ? std::string(R"("sv_accelerate": )") + e + R"(, "sv_accelerate_use_weapon_speed": )" + e +
                                       R"(, "sv_friction": )" + e + R"(, "sv_stopspeed": )" + e +
                                       R"(, "sv_airaccelerate": )" + e + R"(, "sv_air_max_wishspeed": )" + e +
                                       R"(, "sv_gravity": )" + e + R"(, "sv_jump_impulse": )" + e +
                                       R"(, "sv_maxspeed": {"Value": 320, "Source": "s", "Checked": true})" +
                                       R"(, "sv_standable_normal": )" + e
                                 : std::string(cvars);
  return std::string("{") + std::string(extra) + R"("Format": 1, "TickRate": {"Value": 64, "Source": "s", "Checked": true},)" +
         R"("Cvars": {)" + cv + "}, \"StepHeight\": " + e + R"(, "Hull": {"Standing": )" + hull +
         R"(, "Crouched": )" + hull + R"(}, "EyeHeight": {"Standing": )" + e + R"(, "Crouched": )" + e +
         R"(}, "SpeedFactor": {"Walk": )" + e + R"(, "Crouch": )" + e + R"(}, "Duck": {"Down": )" + e +
         R"(, "Up": )" + e + R"(}, "JumpTickGravity": )" + e + R"(, "AirDuckLift": )" + e +
         R"(, "InputLatency": )" + e + R"(, "Weapons": {)" + std::string(weapons) + "}}";
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  // `from` must occur in the text, since replace throws std::out_of_range when find returns npos.
  // Only the first occurrence changes.
  text.replace(text.find(from), from.size(), to);
  return text;
}

// The carried table reads when the program is built, and a broken one would not.
static_assert(read_table_text(kTableText).has_value());
// A table with nothing but its Format lacks required members, and the reader can tell that at
// compile time.
static_assert(!read_table_text(R"({"Format": 1})").has_value());
static_assert(!read_table_text("{} x").has_value());

TEST(MovementTable, ReadsTheCarriedValues) {
  const MovementTable& t = table();
  EXPECT_EQ(t.format, 1);
  EXPECT_EQ(t.tick_rate.value, 64);
  EXPECT_EQ(t.cvars.entries.size(), 14u);
  EXPECT_EQ(t.weapons.entries.size(), 43u);
  EXPECT_EQ(t.cvars.find("sv_jump_impulse")->value, 301.993377);
  EXPECT_FALSE(t.cvars.find("sv_staminamax")->checked);
  EXPECT_EQ(t.weapons.find("weapon_awp")->scoped, 100.0);
  // A weapon without a scoped speed holds an empty optional, not 0.
  EXPECT_FALSE(t.weapons.find("weapon_ak47")->scoped.has_value());
  EXPECT_EQ(t.hull.crouched.maxs[2], 54);
  EXPECT_EQ(t.duck.down.value, 0.203);
  // Ordered by name.
  EXPECT_EQ(t.weapons.entries.front().first.view(), "weapon_ak47");
}

TEST(MovementTable, AcceptsAndRefusesAsTheFormatSays) {
  struct Case {
    std::string text;
    bool reads;
  };
  // Joined with itself below to repeat a weapon name.
  const std::string w = R"("weapon_x": {"Speed": 200, "Source": "s", "Checked": false})";
  // Unknown members are accepted, and so is another whole Format number, but not 1.5 or a missing
  // one. A repeated name is accepted among the weapons, where names are data, yet refused for a
  // fixed member such as Speed or Format. Numbers in quotes are refused. White space may follow
  // the closing brace, other text may not. A Cvars object holding just sv_gravity still reads,
  // because the needed names are checked later, when parameters are built.
  const Case cases[] = {
      {minimal(), true},
      {minimal(R"("Extra": [1, {"a": null}], )"), true},
      {minimal(R"("About": null, )"), true},
      {replaced(minimal(), R"("Format": 1)", R"("Format": 2)"), true},
      {replaced(minimal(), R"("Format": 1)", R"("Format": 1.5)"), false},
      {replaced(minimal(), R"("Format": 1, )", ""), false},
      {minimal("", "", R"("weapon_x": {"Speed": 200, "Scoped": null, "Source": "s", "Checked": false})"), true},
      {minimal("", "", R"("weapon_x": {"Speed": "200", "Source": "s", "Checked": false})"), false},
      {minimal("", "", w + ", " + w), true},
      {minimal("", "", R"("weapon_x": {"Speed": 1, "Speed": 2, "Source": "s", "Checked": false})"), false},
      {minimal(R"("Format": 1, )"), false},
      {minimal() + " \t\r\n", true},
      {minimal() + " x", false},
      {minimal("", R"("sv_gravity": {"Value": "800", "Source": "s", "Checked": true})"), false},
      {minimal("", R"("sv_gravity": {"Value": 800, "Unit": null, "Note": null, "Source": "s", "Checked": true, "More": 1})"),
       true},
  };
  for (const auto& c : cases) EXPECT_EQ(read_table(c.text).has_value(), c.reads) << c.text;

  std::string short_mins = minimal();
  // The count 13 is the length of the searched text, and 12 below likewise. Both edits hit the
  // standing hull, which comes first, and show that a corner needs exactly three numbers.
  short_mins.replace(short_mins.find("[-16, -16, 0]"), 13, "[-16, 0]");
  EXPECT_FALSE(read_table(short_mins).has_value());
  std::string long_maxs = minimal();
  long_maxs.replace(long_maxs.find("[16, 16, 72]"), 12, "[16, 16, 72, 1]");
  EXPECT_FALSE(read_table(long_maxs).has_value());

  std::string no_tick = minimal();
  // Cuts as many characters as the literal has, so the literal must match the helper's text
  // exactly or the cut would end in the wrong place.
  no_tick.replace(no_tick.find(R"("TickRate")"), std::string(R"("TickRate": {"Value": 64, "Source": "s", "Checked": true},)").size(), "");
  auto refused = read_table(no_tick);
  ASSERT_FALSE(refused.has_value());
  EXPECT_NE(refused.error().find("TickRate"), std::string::npos) << refused.error();
  EXPECT_NE(refused.error().find("line 1 column"), std::string::npos) << refused.error();
}

TEST(MovementTable, SameValueWhetherWrittenWithFractionOrNot) {
  auto a = read_table(minimal("", "", R"("weapon_x": {"Speed": 64, "Source": "s", "Checked": false})"));
  auto b = read_table(minimal("", "", R"("weapon_x": {"Speed": 64.0, "Source": "s", "Checked": false})"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->weapons.find("weapon_x")->speed, b->weapons.find("weapon_x")->speed);
  auto twice = read_table(minimal("", "", R"("weapon_x": {"Speed": 1, "Source": "s", "Checked": false}, "weapon_x": {"Speed": 2, "Source": "s", "Checked": false})"));
  ASSERT_TRUE(twice);
  // When a weapon name is repeated, the later entry wins.
  EXPECT_EQ(twice->weapons.find("weapon_x")->speed, 2);
}

TEST(MovementParams, RifleHasTheTableValuesOnEveryThread) {
  auto check = [] {
    Params p = Params::rifle();
    // One tick is 1 / 64 of a second, from the table's tick rate.
    EXPECT_EQ(p.tick, 0.015625);
    EXPECT_EQ(p.accelerate, 5.5);
    EXPECT_EQ(p.friction, 5.2);
    EXPECT_EQ(p.stop_speed, 80);
    EXPECT_EQ(p.air_accelerate, 12);
    EXPECT_EQ(p.air_max_wishspeed, 30);
    EXPECT_EQ(p.gravity, 800);
    EXPECT_EQ(p.jump_impulse, 301.993377);
    EXPECT_EQ(p.max_speed, 320);
    EXPECT_EQ(p.standable_normal, 0.7);
    EXPECT_EQ(p.step_height, 18);
    EXPECT_EQ(p.hull_standing, (sim::Hull{{-16, -16, 0}, {16, 16, 72}}));
    EXPECT_EQ(p.hull_crouched, (sim::Hull{{-16, -16, 0}, {16, 16, 54}}));
    EXPECT_EQ(p.eye_standing, 64);
    EXPECT_EQ(p.eye_crouched, 46);
    EXPECT_EQ(p.walk_factor, 0.52);
    EXPECT_EQ(p.crouch_factor, 0.34);
    EXPECT_EQ(p.duck_down_time, 0.203);
    EXPECT_EQ(p.duck_up_time, 0.172);
    EXPECT_EQ(p.jump_tick_gravity, 0.25);
    EXPECT_EQ(p.air_duck_lift, 0.5);
    EXPECT_EQ(p.input_latency, 1.5);
    EXPECT_EQ(p.weapon_speed, 215);
    EXPECT_EQ(p.top_weapon_speed, 250);
    EXPECT_TRUE(p.accelerate_uses_weapon_speed);
  };
  check();
  // The same checks run again on a second thread, which must see equal values. It has to be joined
  // before it goes out of scope, or the std::thread destructor ends the program.
  std::thread other(check);
  other.join();
}

TEST(MovementParams, WeaponSpeedByNameAndScope) {
  struct Case {
    std::string_view weapon;
    bool scoped;
    double speed;
  };
  // A scoped request uses the scoped speed where the weapon has one, as the AWP's 100, and
  // otherwise the plain speed, as the AK's 215. An empty or unknown name gives the rifle's 215
  // rather than an error.
  const Case cases[] = {{"weapon_awp", false, 200}, {"weapon_awp", true, 100},     {"weapon_ssg08", true, 230},
                        {"weapon_ak47", true, 215}, {"weapon_knife", false, 250},  {"weapon_negev", false, 150},
                        {"", false, 215},           {"WEAPON_AK47", true, 215},    {"nothing", false, 215}};
  for (const auto& c : cases) {
    auto p = Params::make(table(), c.weapon, c.scoped);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->weapon_speed, c.speed) << c.weapon;
    // The top speed is taken over the whole table, so it stays 250 even for the 150 of
    // weapon_negev.
    EXPECT_EQ(p->top_weapon_speed, 250);
  }
  EXPECT_EQ(Params::for_weapon("weapon_awp").weapon_speed, 200);
}

TEST(MovementParams, TablesMissingWhatTheParametersRead) {
  auto no_weapons = read_table(minimal());
  ASSERT_TRUE(no_weapons);
  auto p = Params::make(*no_weapons, "weapon_x", false);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->weapon_speed, 320);  // no rifle either: sv_maxspeed
  // With no weapons to compare, the top speed is 0, so code that divides by it has to allow for
  // that.
  EXPECT_EQ(p->top_weapon_speed, 0);

  std::string text = minimal();
  // Removes the member together with its trailing comma and space, which keeps the JSON valid. The
  // table still reads; building parameters is the step that refuses, naming the cvar.
  text.replace(text.find(R"("sv_stopspeed")"), std::string(R"("sv_stopspeed": {"Value": 1, "Source": "s", "Checked": true}, )").size(), "");
  auto no_stop = read_table(text);
  ASSERT_TRUE(no_stop);
  auto refused = Params::make(*no_stop, "weapon_ak47", false);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "cs-movement.json has no cvar sv_stopspeed");

  // The cvar is a number used as a switch: zero is off and other values, even -1, are on.
  for (auto [value, set] : {std::pair{"0", false}, {"1", true}, {"2", true}, {"-1", true}}) {
    std::string t = minimal();
    auto at = t.find(R"("sv_accelerate_use_weapon_speed": {"Value": 1)");
    t.replace(at, std::string(R"("sv_accelerate_use_weapon_speed": {"Value": 1)").size(),
              std::string(R"("sv_accelerate_use_weapon_speed": {"Value": )") + value);
    auto table = read_table(t);
    ASSERT_TRUE(table);
    EXPECT_EQ(Params::make(*table, "x", false)->accelerate_uses_weapon_speed, set) << value;
  }
}

}  // namespace
}  // namespace arena_format::movement
