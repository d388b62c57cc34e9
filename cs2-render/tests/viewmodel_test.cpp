/*
 * Pins down how the first-person weapon view is chosen, placed and timed. Table tests cover the
 * lookups: held class to shown row, row and motion to clip path, player to fallback weapon. Matrix
 * tests cover the view root and the bones hung under it. The remaining tests feed weapon keys,
 * button bits and fire events to track and check the timed changes it returns. The helpers build
 * those motions as JSON and read them through the record binding, so the tests state their input
 * in the file format.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "arena-format/arena/player.hpp"
#include "arena-format/records/json_binding.hpp"
#include "arena-format/motion/frames.hpp"
#include "cs2-render/pose/viewmodel.hpp"

namespace cs2_render::pose::viewmodel {
namespace {

using arena_format::arena::Player;
using arena_format::motion::Frames;
using Json = nlohmann::ordered_json;

Player player(const char* json) { return *arena_format::read_json<Player>(Json::parse(json)); }
Frames frames(const Json& json) {
  auto f = arena_format::read_json<Frames>(json);
  EXPECT_TRUE(f) << json.dump();
  return *f;
}

// Inputs at 64 ticks a second: the given bits over [from, to).
Json inputs(std::size_t ticks, std::uint64_t bits, std::size_t from, std::size_t to, Json extra = {}) {
  // A tick is an array with the button bits first. The range is half open, so 0 to 64 over 64
  // ticks holds the buttons for the full second.
  Json list = Json::array();
  for (std::size_t i = 0; i < ticks; ++i) list.push_back(Json::array({i >= from && i < to ? bits : 0, 0, 0}));
  Json f = {{"Rate", 64}, {"Frames", Json::array()}, {"Inputs", {{"Rate", 64}, {"Ticks", list}}}};
  // Extra members are added at the top level and replace one of the same name; the default null
  // value has no items and adds nothing.
  for (auto& [k, v] : extra.items()) f[k] = v;
  return f;
}

// Keeps the order of the changes, so a test can compare the whole list of shots or reloads at
// once.
std::vector<double> times(const Track& t, Motion m) {
  std::vector<double> out;
  for (const Change& c : t.changes)
    if (c.motion == m) out.push_back(c.time);
  return out;
}

// Reports no length for any motion, so the timings in a test come from the inputs and the weapon
// table alone.
const LengthOf kNoLength = [](const ViewWeapon&, Motion) -> std::optional<double> { return std::nullopt; };

TEST(viewmodel, place_picks_the_shown_row) {
  struct Case {
    const char* held;
    std::vector<std::string> loadout;
    std::optional<std::string> shown;
  };
  // The loadout swaps a held class for its variant only when it lists the variant and not the held
  // class itself: weapon_hkp2000 shows as the USP in the first row but stays as it is in the
  // second. Names starting with weapon_knife, and the bayonet, share the one knife row, while
  // weapon_knif is a letter short and finds nothing. Matching is case sensitive.
  const Case cases[] = {
      {"weapon_hkp2000", {"weapon_usp_silencer"}, "weapon_usp_silencer"},
      {"weapon_hkp2000", {"weapon_usp_silencer", "weapon_hkp2000"}, "weapon_hkp2000"},
      {"weapon_m4a1", {"weapon_m4a1_silencer"}, "weapon_m4a1_silencer"},
      {"weapon_m4a1", {}, "weapon_m4a1"},
      {"weapon_knife_t", {}, "weapon_knife"},
      {"weapon_knife_karambit", {"weapon_ak47"}, "weapon_knife"},
      {"weapon_bayonet", {}, "weapon_knife"},
      {"weapon_knife_", {}, "weapon_knife"},
      {"weapon_knif", {}, std::nullopt},
      {"weapon_zeus", {}, std::nullopt},
      {"WEAPON_AK47", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(place(c.held, c.loadout), c.shown) << c.held;
  // Adding or removing a weapon row has to change this count too.
  EXPECT_EQ(table().size(), 43u);
}

TEST(viewmodel, clip_names_by_motion_and_kind) {
  struct Case {
    const char* weapon;
    Motion motion;
    std::optional<std::string> path;
  };
  // No path means the weapon has no clip for that motion: the taser and the knife do not reload,
  // and a rifle has no pin to pull. Some rows depart from the plain pattern, as the C4's Fire is
  // its planting clip and the decoy throws with the default grenade's clip.
  const Case cases[] = {
      {"weapon_ak47", Motion::Fire, "animation/anims/viewmodel/rifle/rifle_ak/shoot1_ak.vnmclip"},
      {"weapon_m249", Motion::Idle, "animation/anims/viewmodel/rifle/rifle_m249/idle1_m249.vnmclip"},
      {"weapon_g3sg1", Motion::Idle, "animation/anims/viewmodel/rifle/rifle_g3sg1/idle1_g3sg1.vnmclip"},
      {"weapon_elite", Motion::Fire, "animation/anims/viewmodel/pistol/pistol_elite/shoot_right1_elite.vnmclip"},
      {"weapon_taser", Motion::Reload, std::nullopt},
      {"weapon_knife", Motion::Reload, std::nullopt},
      {"weapon_knife", Motion::Fire, "animation/anims/viewmodel/knife/_default_knife/light_miss1_knife.vnmclip"},
      {"weapon_c4", Motion::Fire, "animation/anims/viewmodel/equipment/c4/plant_c4.vnmclip"},
      {"weapon_flashbang", Motion::PullPin,
       "animation/anims/viewmodel/grenade/grenade_flashbang/pullpin_flashbang.vnmclip"},
      {"weapon_decoy", Motion::Throw, "animation/anims/viewmodel/grenade/_default_grenade/throw_overhand_grenade.vnmclip"},
      {"weapon_ak47", Motion::PullPin, std::nullopt},
      {"weapon_ak47", Motion::Draw, "animation/anims/viewmodel/rifle/rifle_ak/draw_ak.vnmclip"},
  };
  for (const Case& c : cases) EXPECT_EQ(row(c.weapon)->clip(c.motion), c.path) << c.weapon;
  // The flag selects the underhand throw. A weapon that is not a grenade has no throw clip
  // whichever way it is asked.
  EXPECT_EQ(throw_clip(*row("weapon_smokegrenade"), true),
            "animation/anims/viewmodel/grenade/grenade_smokegrenade/throw_underhand_smoke.vnmclip");
  EXPECT_EQ(throw_clip(*row("weapon_ak47"), false), std::nullopt);
}

TEST(viewmodel, fallback_needs_a_locked_loadout) {
  struct Case {
    const char* player;
    std::optional<std::string> weapon;
  };
  // Without Locked the loadout is ignored. With it, the primary is tried first, then the
  // secondary, then the team's starting pistol; an empty or unmapped class counts as missing, so
  // weapon_zeus gives way to weapon_deagle.
  const Case cases[] = {
      {R"({"Loadout": {"Primary": "weapon_awp", "Locked": true}})", "weapon_awp"},
      {R"({"Loadout": {"Primary": "weapon_awp"}})", std::nullopt},
      {R"({"Loadout": {"Primary": "weapon_zeus", "Secondary": "weapon_deagle", "Locked": true}})", "weapon_deagle"},
      {R"({"Team": "T", "Loadout": {"Primary": "weapon_zeus", "Locked": true}})", "weapon_glock"},
      {R"({"Team": "CT", "Loadout": {"Primary": "", "Locked": true}})", "weapon_usp_silencer"},
  };
  for (const Case& c : cases) {
    const Player p = player(c.player);
    EXPECT_EQ(fallback(&p), c.weapon) << c.player;
  }
  EXPECT_EQ(fallback(nullptr), std::nullopt);
}

TEST(viewmodel, root_at_level_view_is_a_translation) {
  const Mat4 r = root({10, 20, 30}, 0, 0);
  // Elements 12 to 14 hold the translation. At yaw 0 forward is +x and right is -y, so the change
  // from (10, 20, 30) to (11, 19, 29) is one unit forward, one right and one down.
  const Mat4 want{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 11, 19, 29, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(r[i], want[i], 1e-5) << i;
  // Yaw 90 turns the offset: forward becomes +y, right becomes +x.
  const Mat4 t = root({0, 0, 0}, 90, 0);
  EXPECT_NEAR(t[12], 1, 1e-5);
  EXPECT_NEAR(t[13], 1, 1e-5);
  // A positive pitch lifts the view's forward axis toward +z.
  const Mat4 up = root({0, 0, 0}, 0, 0.5f);
  // Yaw is given in degrees but pitch in radians. The first three elements are the forward axis,
  // here about (0.878, 0, 0.479).
  EXPECT_NEAR(up[0], std::cos(0.5f), 1e-5);
  EXPECT_NEAR(up[2], std::sin(0.5f), 1e-5);
}

TEST(viewmodel, bones_without_a_clip_stand_in_the_rest_pose_under_the_root) {
  cs2_assets::Skeleton skeleton;
  skeleton.bones = {"root", "wpn"};
  skeleton.parents = {-1, 0};
  skeleton.pose.resize(2);
  // The one offset set in either rest pose, so the 5 in the results below can only come from this
  // bone.
  skeleton.pose[1].translation = {5, 0, 0};
  cs2_assets::ModelSkeleton model{{"root", "wpn"}, {-1, 0}, skeleton.pose, {cs2_assets::anim::kIdentity, cs2_assets::anim::kIdentity}};
  const cs2_assets::Rig rig = cs2_assets::Rig::make(model, skeleton);
  cs2_assets::Skeleton gun_skeleton;
  gun_skeleton.bones = {"gun"};
  gun_skeleton.parents = {-1};
  gun_skeleton.pose.resize(1);
  const cs2_assets::Rig gun = cs2_assets::Rig::make({{"gun"}, {-1}, gun_skeleton.pose, {cs2_assets::anim::kIdentity}}, gun_skeleton);
  const Mat4 placement = root({0, 0, 0}, 0, 0);
  // The null clip is what selects the rest pose.
  auto [arms, weapon] = bones({&rig, &skeleton}, Parts{&gun, &gun_skeleton}, nullptr, placement, 0);
  ASSERT_EQ(arms.size(), 2u);
  ASSERT_EQ(weapon.size(), 1u);
  EXPECT_NEAR(arms[1][12], 6, 1e-5);   // 5 along the wpn bone plus the root's 1
  EXPECT_NEAR(weapon[0][12], 6, 1e-5);  // the weapon rides on the wpn bone
  // Sideways the gun has only the root's one unit to the right, as neither skeleton moves it along
  // y.
  EXPECT_NEAR(weapon[0][13], -1, 1e-5);
  // Without weapon parts the arms are still posed and the weapon list is empty.
  EXPECT_TRUE(bones({&rig, &skeleton}, std::nullopt, nullptr, placement, 0).second.empty());
}

TEST(viewmodel, automatic_fire_follows_the_cycle_and_semi_automatic_fires_once) {
  const Json ak = inputs(64, kAttack, 0, 64, {{"Weapon", Json::array({{{"T", 0}, {"V", "weapon_ak47"}}})}});
  auto t = track(nullptr, frames(ak), kNoLength);
  ASSERT_TRUE(t);
  std::vector<double> want;
  // Shots fall on ticks, so the rifle's cycle shows as whole steps of 7 ticks, about 0.109 s,
  // which gives ten shots in the 64 ticks.
  for (int tick : {0, 7, 14, 21, 28, 35, 42, 49, 56, 63}) want.push_back(tick / 64.0);
  EXPECT_EQ(times(*t, Motion::Fire), want);
  // The opening change lies before all time, so any moment asked for has a change in force.
  EXPECT_EQ(t->changes.front().time, -INFINITY);
  EXPECT_EQ(t->changes.front().motion, Motion::Idle);
  // Shots at 0 and 7/64 = 0.109 s count; the next, at 14/64 = 0.219 s, is too late.
  EXPECT_EQ(t->shots_until(0.2).size(), 2u);

  const Json awp = inputs(64, kAttack, 0, 64, {{"Weapon", Json::array({{{"T", 0}, {"V", "weapon_awp"}}})}});
  // The attack is held for the whole second, but a semi-automatic weapon needs a new press for its
  // next shot.
  EXPECT_EQ(times(*track(nullptr, frames(awp), kNoLength), Motion::Fire), std::vector<double>{0});
}

TEST(viewmodel, a_reload_blocks_shots_until_it_ends) {
  // Reload pressed at tick 32 (0.5 s), the attack held from tick 64 (1 s); the reload lasts 2 s.
  Json list = Json::array();
  for (int i = 0; i < 200; ++i) {
    std::uint64_t bits = 0;
    if (i == 32) bits |= kReload;
    if (i >= 64) bits |= kAttack;
    list.push_back(Json::array({bits, 0, 0}));
  }
  const Json f = {{"Rate", 64}, {"Frames", Json::array()}, {"Inputs", {{"Rate", 64}, {"Ticks", list}}},
                  {"Weapon", Json::array({{{"T", 0}, {"V", "weapon_deagle"}}})}};
  // Only the reload gets a length, which makes it the only motion that can hold back a shot.
  const LengthOf two = [](const ViewWeapon&, Motion m) -> std::optional<double> {
    return m == Motion::Reload ? std::optional(2.0) : std::nullopt;
  };
  auto t = track(nullptr, frames(f), two);
  ASSERT_TRUE(t);
  EXPECT_EQ(times(*t, Motion::Reload), std::vector<double>{0.5});
  // The reload runs from 0.5 to 2.5 s. The attack pressed at 1 s is not lost: still held at tick
  // 160, it fires there, and only once, the weapon being semi-automatic. The 200 ticks reach past
  // 3 s, so a second shot would show.
  EXPECT_EQ(times(*t, Motion::Fire), std::vector<double>{2.5});
}

TEST(viewmodel, weapon_keys_draw_holster_and_list_the_unmapped) {
  const Player t_side = player(R"({"Team": "T"})");
  // Key times are in seconds. The repeated weapon_zeus at 5 s must neither add a fourth change nor
  // appear twice among the unmapped names.
  const Json keys = {{"Rate", 64}, {"Frames", Json::array()},
                     {"Weapon", Json::array({{{"T", 0}, {"V", "weapon_glock"}}, {{"T", 3}, {"V", "weapon_knife"}},
                                             {{"T", 4}, {"V", "weapon_zeus"}}, {{"T", 5}, {"V", "weapon_zeus"}}})}};
  auto t = track(&t_side, frames(keys), kNoLength);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->changes.size(), 3u);
  EXPECT_EQ(t->changes[0].weapon->class_name, "weapon_glock");
  EXPECT_EQ(t->changes[1].time, 3);
  EXPECT_EQ(t->changes[1].motion, Motion::Draw);
  // Compared by value, whereas the counter-terrorist case below compares pointers and so demands
  // the table's own row.
  EXPECT_EQ(*t->changes[1].weapon, t_knife());
  EXPECT_EQ(t->changes[2].time, 4);
  EXPECT_EQ(t->changes[2].weapon, nullptr);  // a holster
  EXPECT_EQ(t->unmapped, std::vector<std::string>{"weapon_zeus"});

  // A counter-terrorist keeps the table's knife.
  const Player ct = player(R"({"Team": "CT"})");
  EXPECT_EQ(track(&ct, frames(keys), kNoLength)->changes[1].weapon, row("weapon_knife"));
}

TEST(viewmodel, fire_events_throw_a_grenade_and_no_weapon_means_no_track) {
  const Json throws = {{"Rate", 64}, {"Frames", Json::array()},
                       {"Weapon", Json::array({{{"T", 0}, {"V", "weapon_smokegrenade"}}})},
                       {"Fire", Json::array({{{"T", 1.2}}})}};
  auto t = track(nullptr, frames(throws), kNoLength);
  ASSERT_TRUE(t);
  // The throw keeps the event's exact time; 1.2 s is not rounded to a tick.
  EXPECT_EQ(times(*t, Motion::Throw), std::vector<double>{1.2});
  EXPECT_TRUE(t->shots_until(10).empty());  // throws are no gun shots

  const Json bare = {{"Rate", 64}, {"Frames", Json::array()}};
  const Player unlocked = player(R"({"Loadout": {"Primary": "weapon_ak47"}})");
  EXPECT_FALSE(track(&unlocked, frames(bare), kNoLength));
  const Player locked = player(R"({"Loadout": {"Primary": "weapon_ak47", "Locked": true}})");
  auto fallback_track = track(&locked, frames(bare), kNoLength);
  ASSERT_TRUE(fallback_track);
  EXPECT_EQ(fallback_track->changes.front().weapon->class_name, "weapon_ak47");
  // An empty weapon list is not the same as an absent one: absent falls back to the locked
  // loadout, while empty says that nothing is held and gives no track.
  const Json empty_keys = {{"Rate", 64}, {"Frames", Json::array()}, {"Weapon", Json::array()}};
  EXPECT_FALSE(track(&locked, frames(empty_keys), kNoLength));
}

}  // namespace
}  // namespace cs2_render::pose::viewmodel
