/*
 * Chooses and poses what a first-person view shows: the arms and the weapon held in them. A static
 * table maps weapon classes to animation clips; place and fallback reduce a class name or a
 * player's loadout to a row of it. track replays weapon keys, input ticks and fire events into a
 * time-ordered list of changes, each naming a weapon and a motion. For a chosen clip and time,
 * bones poses the arms first and hangs the weapon on their weapon bone, below the matrix that root
 * builds from the eye.
 */
#include "cs2-render/pose/viewmodel.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "arena-format/arena/player.hpp"
#include "arena-format/motion/frames.hpp"
#include "cs2-render/camera.hpp"

namespace cs2_render::pose::viewmodel {
namespace {

using K = ViewKind;

// Each row holds the class name, the clip folder, the clip name suffix and the kind. row and place
// look classes up here, so a class without a row has no view weapon.
constexpr ViewWeapon kTable[] = {
    {"weapon_ak47", "rifle/rifle_ak", "ak", K::Gun},
    {"weapon_m4a1_silencer", "rifle/_default_rifle", "rifle", K::Gun},
    {"weapon_m4a1", "rifle/rifle_m4a4", "m4a4", K::Gun},
    {"weapon_awp", "rifle/rifle_awp", "awp", K::Gun},
    {"weapon_ssg08", "rifle/rifle_ssg08", "ssg08", K::Gun},
    {"weapon_galilar", "rifle/rifle_galilar", "galilar", K::Gun},
    {"weapon_famas", "rifle/rifle_famas", "famas", K::Gun},
    {"weapon_aug", "rifle/rifle_aug", "aug", K::Gun},
    {"weapon_sg556", "rifle/rifle_sg556", "sg556", K::Gun},
    {"weapon_mp9", "rifle/rifle_mp9", "mp9", K::Gun},
    {"weapon_mac10", "rifle/rifle_mac10", "mac10", K::Gun},
    {"weapon_ump45", "rifle/rifle_ump45", "ump45", K::Gun},
    {"weapon_p90", "rifle/rifle_p90", "p90", K::Gun},
    {"weapon_mp7", "rifle/rifle_mp7", "mp7", K::Gun},
    {"weapon_deagle", "pistol/pistol_deagle", "deagle", K::Gun},
    {"weapon_usp_silencer", "pistol/_default_pistol", "pistol", K::Gun},
    {"weapon_glock", "pistol/pistol_glock18", "glock", K::Gun},
    {"weapon_p250", "pistol/pistol_p250", "p250", K::Gun},
    {"weapon_tec9", "pistol/pistol_tec9", "tec9", K::Gun},
    {"weapon_fiveseven", "pistol/pistol_fiveseven", "fiveseven", K::Gun},
    {"weapon_cz75a", "pistol/pistol_cz75a", "cz75a", K::Gun},
    {"weapon_knife", "knife/_default_knife", "knife", K::Knife},
    {"weapon_hkp2000", "pistol/pistol_hkp2000", "hkp", K::Gun},
    {"weapon_elite", "pistol/pistol_elite", "elite", K::Gun},
    {"weapon_revolver", "pistol/pistol_revolver", "revolver", K::Gun},
    {"weapon_taser", "pistol/pistol_taser", "taser", K::Gun},
    {"weapon_nova", "rifle/rifle_nova", "nova", K::Gun},
    {"weapon_xm1014", "rifle/rifle_xm1014", "xm1014", K::Gun},
    {"weapon_mag7", "rifle/rifle_mag7", "mag7", K::Gun},
    {"weapon_sawedoff", "rifle/rifle_sawedoff", "sawedoff", K::Gun},
    {"weapon_m249", "rifle/rifle_m249", "m249", K::Gun},
    {"weapon_negev", "rifle/rifle_negev", "negev", K::Gun},
    {"weapon_scar20", "rifle/rifle_scar20", "scar20", K::Gun},
    {"weapon_g3sg1", "rifle/rifle_g3sg1", "g3sg1", K::Gun},
    {"weapon_mp5sd", "rifle/rifle_mp5sd", "mp5sd", K::Gun},
    {"weapon_bizon", "rifle/rifle_bizon", "bizon", K::Gun},
    {"weapon_c4", "equipment/c4", "c4", K::Equipment},
    {"weapon_smokegrenade", "grenade/grenade_smokegrenade", "smoke", K::Grenade},
    {"weapon_flashbang", "grenade/grenade_flashbang", "flashbang", K::Grenade},
    {"weapon_hegrenade", "grenade/grenade_hegrenade", "hegrenade", K::Grenade},
    {"weapon_molotov", "grenade/grenade_molotov", "molotov", K::Grenade},
    {"weapon_incgrenade", "grenade/grenade_incendiary", "incendiary", K::Grenade},
    {"weapon_decoy", "grenade/_default_grenade", "grenade", K::Grenade},
};
// Adding or removing a row must change this count too.
static_assert(std::size(kTable) == 43);

// Kept outside the table because its class name repeats the "weapon_knife" row, and row would
// return only the first match.
constexpr ViewWeapon kTKnife{"weapon_knife", "knife/knife_default_t", "default_t", K::Knife};

// Cycle seconds of the automatic weapons; every other class fires once a press.
std::optional<double> cycle(std::string_view c) {
  static constexpr std::pair<std::string_view, double> kAuto[] = {
      {"weapon_ak47", 0.1},    {"weapon_m4a1_silencer", 0.1}, {"weapon_m4a1", 0.09},  {"weapon_galilar", 0.09},
      {"weapon_famas", 0.09},  {"weapon_aug", 0.1},           {"weapon_sg556", 0.11}, {"weapon_mp9", 0.07},
      {"weapon_mac10", 0.075}, {"weapon_ump45", 0.09},        {"weapon_p90", 0.07},   {"weapon_mp7", 0.08},
      {"weapon_cz75a", 0.1},   {"weapon_revolver", 0.5},      {"weapon_xm1014", 0.35}, {"weapon_m249", 0.08},
      {"weapon_negev", 0.075}, {"weapon_scar20", 0.25},       {"weapon_g3sg1", 0.25}, {"weapon_mp5sd", 0.08},
      {"weapon_bizon", 0.08}};
  for (const auto& [name, s] : kAuto)
    if (name == c) return s;
  return std::nullopt;
}

bool has(const std::vector<std::string>& list, std::string_view c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

std::string path_of(const ViewWeapon& w, const std::string& name) {
  // The "weapon_ak47" row with the name "idle_ak" gives
  // "animation/anims/viewmodel/rifle/rifle_ak/idle_ak.vnmclip".
  return "animation/anims/viewmodel/" + std::string(w.folder) + "/" + name + ".vnmclip";
}

std::vector<std::string> loadout_of(const arena_format::arena::Player* player) {
  std::vector<std::string> out;
  if (!player || !player->loadout) return out;
  if (player->loadout->primary) out.push_back(*player->loadout->primary);
  if (player->loadout->secondary) out.push_back(*player->loadout->secondary);
  return out;
}

using arena_format::arena::Team;

Team side_of(const arena_format::arena::Player* player) {
  return player && player->team ? *player->team : Team::Any;
}

const ViewWeapon* sided(const ViewWeapon* w, Team side) {
  // Any side other than CT gets this knife, including a player without a team. A null row passes
  // through unchanged.
  if (w && w->kind == K::Knife && side != Team::CT) return &kTKnife;
  return w;
}

Mat4 translation(float x, float y, float z) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}; }

// Skinning matrices of a pose on the rig, each under `parent`.
std::vector<Mat4> skin_under(const cs2_assets::Rig& rig, const std::vector<cs2_assets::Transform>& pose,
                             const Mat4& parent, std::vector<cs2_assets::Transform>* model_out) {
  std::vector<cs2_assets::Transform> local, model;
  rig.retarget(pose, local);
  cs2_assets::anim::model_space(local, rig.parents, model);
  std::vector<Mat4> skin;
  rig.skin_model_space(model, skin);
  for (Mat4& m : skin) m = multiply(parent, m);
  // The model-space pose is handed out without `parent` applied, so a caller that places something
  // on a bone must multiply by the parent itself.
  if (model_out) *model_out = std::move(model);
  return skin;
}

std::vector<cs2_assets::Transform> pose_of(const cs2_assets::Clip* clip, const cs2_assets::Skeleton& skeleton, float t) {
  std::vector<cs2_assets::Transform> pose;
  // A clip for another bone count would not match the skeleton, so its rest pose is used. The time
  // is passed on as it is, with no wrapping here.
  if (clip && clip->bone_count() == skeleton.bones.size()) {
    clip->sample(t, pose);
    return pose;
  }
  return skeleton.pose;
}

}  // namespace

std::span<const ViewWeapon> table() { return kTable; }

// The match is exact and the pointer refers to static storage, so it stays valid for the whole
// run.
const ViewWeapon* row(std::string_view class_name) {
  for (const ViewWeapon& w : kTable)
    if (w.class_name == class_name) return &w;
  return nullptr;
}

const ViewWeapon& t_knife() { return kTKnife; }

std::optional<std::string> ViewWeapon::clip(Motion motion) const {
  const std::string s(suffix);
  std::optional<std::string> name;
  switch (motion) {
    case Motion::Idle:
      // A few classes name their clips differently, here with "idle1_" and below with
      // "shoot_right1_", so the pattern cannot be applied to every row.
      name = (class_name == "weapon_m249" || class_name == "weapon_g3sg1") ? "idle1_" + s : "idle_" + s;
      break;
    case Motion::Fire:
      switch (kind) {
        case K::Gun: name = class_name == "weapon_elite" ? "shoot_right1_" + s : "shoot1_" + s; break;
        case K::Knife: name = "light_miss1_" + s; break;
        case K::Grenade: name = "throw_overhand_" + s; break;
        case K::Equipment: name = "plant_" + s; break;
      }
      break;
    case Motion::Reload:
      // Knives, grenades, equipment and the taser yield none, which track also uses to ignore the
      // reload key for them.
      if (kind == K::Gun && class_name != "weapon_taser") name = "reload_" + s;
      break;
    case Motion::Draw: name = "draw_" + s; break;
    case Motion::PullPin:
      if (kind == K::Grenade) name = "pullpin_" + s;
      break;
    case Motion::Throw:
      if (kind == K::Grenade) name = "throw_overhand_" + s;
      break;
  }
  // The motion does not exist for this kind of weapon.
  if (!name) return std::nullopt;
  return path_of(*this, *name);
}

std::optional<std::string> place(std::string_view class_name, const std::vector<std::string>& loadout) {
  std::string c(class_name);
  // A plain class stands for its silenced variant only when the loadout holds the silenced one and
  // not the plain one. "weapon_m4a1" with "weapon_m4a1_silencer" in the loadout becomes the
  // silenced rifle; with both present it stays as it is.
  if (c == "weapon_hkp2000" && has(loadout, "weapon_usp_silencer") && !has(loadout, "weapon_hkp2000"))
    c = "weapon_usp_silencer";
  else if (c == "weapon_m4a1" && has(loadout, "weapon_m4a1_silencer") && !has(loadout, "weapon_m4a1"))
    c = "weapon_m4a1_silencer";
  else if (c == "weapon_bayonet" || (c.size() > 12 && c.starts_with("weapon_knife_")))
    c = "weapon_knife";
  // Returns the table's spelling, so a caller can pass the result to row and get a non-null
  // pointer.
  if (const ViewWeapon* w = row(c)) return std::string(w->class_name);
  return std::nullopt;
}

std::optional<std::string> fallback(const arena_format::arena::Player* player) {
  // Only a locked loadout tells what the player holds; an unset flag counts as not locked.
  if (!player || !player->loadout || player->loadout->locked != true) return std::nullopt;
  const auto loadout = loadout_of(player);
  // Primary comes before secondary, and a pick that has no row is passed over. If neither fits,
  // the side's pistol is used.
  for (const auto& pick : {player->loadout->primary, player->loadout->secondary})
    if (pick && !pick->empty())
      if (auto c = place(*pick, loadout)) return c;
  return place(side_of(player) == Team::CT ? "weapon_usp_silencer" : "weapon_glock", loadout);
}

std::optional<std::string> throw_clip(const ViewWeapon& weapon, bool underhand) {
  if (weapon.kind != K::Grenade) return std::nullopt;
  return path_of(weapon, (underhand ? "throw_underhand_" : "throw_overhand_") + std::string(weapon.suffix));
}

Mat4 root(const std::array<float, 3>& eye, float yaw, float pitch) {
  const float y = yaw * 3.14159265358979f / 180.0f;
  const float cy = std::cos(y), sy = std::sin(y);
  const Mat4 rz{cy, sy, 0, 0, -sy, cy, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float a = -pitch;
  const float ca = std::cos(a), sa = std::sin(a);
  const Mat4 ry{ca, 0, -sa, 0, 0, 1, 0, 0, sa, 0, ca, 0, 0, 0, 0, 1};
  // The rightmost factor acts first, so the offset (1, -1, -1) is taken in the view's own frame
  // and turns with it before the move to the eye. hand_at adds the same offset, and the two must
  // be changed together.
  return multiply(multiply(multiply(translation(eye[0], eye[1], eye[2]), rz), ry), translation(1, -1, -1));
}

std::pair<std::vector<Mat4>, std::vector<Mat4>> bones(const Parts& arms, const std::optional<Parts>& weapon,
                                                      const ViewClip* clip, const Mat4& root_m, float t) {
  std::vector<cs2_assets::Transform> arms_model;
  // The arms must be posed before the weapon, because the anchor below is read from their
  // model-space pose.
  auto arms_skin =
      skin_under(*arms.rig, pose_of(clip ? clip->arms.get() : nullptr, *arms.skeleton, t), root_m, &arms_model);
  std::vector<Mat4> weapon_skin;
  if (weapon) {
    // Stays the identity when no rig bone follows "wpn", which puts the weapon directly under the
    // root.
    Mat4 anchor = cs2_assets::anim::kIdentity;
    if (auto wpn = arms.skeleton->bone("wpn"))
      for (std::size_t i = 0; i < arms.rig->map.size(); ++i)
        if (arms.rig->map[i] == *wpn) {
          if (i < arms_model.size()) anchor = arms_model[i].matrix();
          break;
        }
    // The weapon samples its own clip at the same time t, so hands and weapon parts move together.
    weapon_skin = skin_under(*weapon->rig, pose_of(clip ? clip->weapon.get() : nullptr, *weapon->skeleton, t),
                             multiply(root_m, anchor), nullptr);
  }
  return {std::move(arms_skin), std::move(weapon_skin)};
}

std::optional<std::array<float, 3>> hand_at(const cs2_assets::Skeleton& skeleton, const cs2_assets::Clip& clip, float t) {
  const auto hand = skeleton.bone("hand_R");
  // Unlike pose_of, there is no fall back to the rest pose: a clip that does not fit gives no
  // position at all.
  if (clip.bone_count() != skeleton.bones.size() || !hand) return std::nullopt;
  std::vector<cs2_assets::Transform> local, model;
  clip.sample(t, local);
  cs2_assets::anim::model_space(local, skeleton.parents, model);
  if (*hand >= model.size()) return std::nullopt;
  const auto& p = model[*hand].translation;
  // The position is in the frame that root turns and moves, before its rotation and the eye
  // position are applied.
  return std::array<float, 3>{p[0] + 1, p[1] - 1, p[2] - 1};
}

std::vector<std::pair<double, std::string>> Track::shots_until(double t) const {
  std::vector<std::pair<double, std::string>> out;
  // The opening entry of a track lies at minus infinity and is left out by the finite test. Knife
  // swings and grenade throws do not count as shots, and a shot exactly at t does.
  for (const Change& c : changes)
    if (std::isfinite(c.time) && c.time <= t && c.motion == Motion::Fire && c.weapon && c.weapon->kind == K::Gun)
      out.emplace_back(c.time, std::string(c.weapon->class_name));
  return out;
}

// Steps through time at the input rate and records a change whenever the weapon or its motion
// changes. Gives none when the weapon list cannot be read or has no finite time, or when there is
// no list and fallback finds no weapon.
std::optional<Track> track(const arena_format::arena::Player* player, const arena_format::motion::Frames& frames,
                           const LengthOf& length) {
  constexpr double kEps = 1e-9;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Team side = side_of(player);
  const auto loadout = loadout_of(player);
  Track out;

  // Weapon keys: (time, row or none).
  std::vector<std::pair<double, const ViewWeapon*>> keys;
  const auto& members = frames.members.get();
  if (members.contains("Weapon")) {
    auto list = frames.weapon();
    if (!list) return std::nullopt;
    for (const auto& k : *list) {
      if (!std::isfinite(k.t)) continue;
      if (auto c = place(k.v, loadout)) {
        keys.emplace_back(k.t, sided(row(*c), side));
      } else {
        // An unknown class still makes a key, with a null row, so the previous weapon disappears
        // at that time. Its name is reported once however often it occurs.
        keys.emplace_back(k.t, nullptr);
        if (!has(out.unmapped, k.v)) out.unmapped.push_back(k.v);
      }
    }
    // Keys at the same time keep their document order, so the last of them wins.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (keys.empty()) return std::nullopt;
  } else {
    auto c = fallback(player);
    const ViewWeapon* w = c ? sided(row(*c), side) : nullptr;
    if (!w) return std::nullopt;
    keys.emplace_back(0.0, w);
  }

  // The mere presence of "Fire" switches the source of shots: the attack key is then ignored, even
  // if the list is empty or unreadable.
  const bool events_mode = members.contains("Fire");
  std::vector<double> shots;
  if (events_mode) {
    if (auto list = frames.fire())
      for (const auto& k : *list)
        if (std::isfinite(k.t)) shots.push_back(k.t);
    std::sort(shots.begin(), shots.end());
  }

  // Used when there are no input ticks to give a rate.
  double rate = 64;
  const std::vector<arena_format::inputs::InputTick>* ticks = nullptr;
  if (frames.inputs && frames.inputs->rate > 0) {
    rate = frames.inputs->rate;
    ticks = &frames.inputs->ticks;
  }
  const std::size_t tick_count = ticks ? ticks->size() : 0;
  // Covers whichever lasts longest: weapon keys, inputs or, just below, fire events.
  double end = std::max({keys.back().first, static_cast<double>(tick_count) / rate, 0.0});
  if (events_mode && !shots.empty()) end = std::max(end, shots.back());
  // Through the first tick at or after the end, so a shot at the very end is kept.
  const double last_d = std::ceil(end * rate - kEps);
  // Converting a double beyond the integer's range is undefined, so huge values are capped first.
  const std::uint64_t last = last_d >= 1.8e19 ? std::numeric_limits<std::uint64_t>::max()
                                              : static_cast<std::uint64_t>(std::max(last_d, 0.0));

  // Compares rows by value, so a repeated key for the weapon in hand causes no second draw.
  auto same = [](const ViewWeapon* a, const ViewWeapon* b) { return a == b || (a && b && *a == *b); };
  auto len = [&](const ViewWeapon* w, Motion m) -> std::optional<double> {
    // An empty `length` callback is allowed and leaves every length unknown.
    return w && length ? length(*w, m) : std::nullopt;
  };

  // The first key's weapon holds from the beginning whatever its time, so a lookup at any time
  // finds an entry. No draw is shown for it.
  out.changes.push_back({std::nullopt, -kInf, keys.front().second, Motion::Idle});
  const ViewWeapon* current = keys.front().second;
  std::size_t next_key = 1, next_shot_event = 0;
  double busy_until = -kInf, next_shot = kInf;
  bool firing = false, fresh = false;
  std::uint64_t prev = 0;

  for (std::uint64_t i = 0; i <= last; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Weapon keys are taken before the buttons of the same tick, so a shot on that tick belongs to
    // the new weapon.
    while (next_key < keys.size() && keys[next_key].first <= t + kEps) {
      const auto [kt, w] = keys[next_key];
      bool changed = false;
      if (!same(w, current)) {
        if (w) {
          // Stamped with the key's own time and not the tick's, which may be later.
          out.changes.push_back({len(w, Motion::Draw), kt, w, Motion::Draw});
          changed = true;
        } else if (current) {
          out.changes.push_back({std::nullopt, kt, nullptr, Motion::Draw});
          changed = true;
        }
      }
      if (changed) {
        current = w;
        // A switch cancels a reload in progress. Clearing fresh means an attack button held across
        // the switch does not fire the new weapon until it is pressed again.
        busy_until = -kInf;
        firing = false;
        fresh = false;
      }
      ++next_key;
    }
    // Past the last recorded tick all buttons count as released.
    const std::uint64_t bits = i < tick_count ? (*ticks)[i].keys : 0;
    if (!current) {
      // Buttons are tracked even with nothing in hand, so one already held when a weapon appears
      // is not taken for a new press.
      prev = bits;
      if (i == std::numeric_limits<std::uint64_t>::max()) break;
      continue;
    }
    // Needs a new press of the key, a weapon with a reload clip and no reload still running.
    if ((bits & kReload) && !(prev & kReload) && t >= busy_until && current->clip(Motion::Reload)) {
      auto l = len(current, Motion::Reload);
      out.changes.push_back({l, t, current, Motion::Reload});
      // With an unknown length the reload is shown but blocks nothing.
      if (l) busy_until = t + *l;
    }
    const Motion use = current->kind == K::Grenade ? Motion::Throw : Motion::Fire;
    if (events_mode) {
      while (next_shot_event < shots.size() && shots[next_shot_event] <= t + kEps) {
        // The change keeps the event's own time, raised to 0 if it is negative.
        out.changes.push_back({len(current, use), std::max(shots[next_shot_event], 0.0), current, use});
        ++next_shot_event;
      }
    } else if (!(bits & kAttack)) {
      firing = false;
      fresh = false;
    } else {
      // fresh marks a press that has not fired yet. It survives a reload while the button stays
      // down, so the shot follows as soon as the reload ends.
      if (!(prev & kAttack)) fresh = true;
      const auto cyc = cycle(current->class_name);
      bool shoot = false;
      // An automatic weapon repeats while the button is held. Other classes have no cycle and take
      // the branch below, where only a new press fires.
      if (cyc && firing) {
        if (t >= busy_until) {
          if (fresh || t >= next_shot - kEps) shoot = true;
          else fresh = false;
        }
      } else if (t >= busy_until) {
        if (fresh) shoot = true;
        else fresh = false;
      }
      if (shoot) {
        out.changes.push_back({len(current, use), t, current, use});
        // Counted from the tick that fired, so spacing rounds up to whole ticks. A 0.1 second
        // cycle at rate 64 is due at tick 6.4 and fires on tick 7, then on 14.
        if (cyc) next_shot = t + *cyc;
        firing = true;
        fresh = false;
      }
    }
    prev = bits;
    // Without this, i would wrap to 0 and the loop would never end when last is the largest value.
    if (i == std::numeric_limits<std::uint64_t>::max()) break;
  }
  // Key and event times can lie before tick times already recorded, so the list is sorted at the
  // end. A stable sort keeps a draw ahead of a shot at the same time.
  std::stable_sort(out.changes.begin(), out.changes.end(), [](const Change& a, const Change& b) { return a.time < b.time; });
  return out;
}

}  // namespace cs2_render::pose::viewmodel
