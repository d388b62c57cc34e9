/*
 * Maps a weapon class name to its label, world model and hold by scanning one constant table that
 * is built at compile time and never changes. The label and model lookups both go through the same
 * exact-match search, so a class missing from the table is unknown to each of them. They differ in
 * what they then return: the label falls back to the class name itself, while the model comes back
 * empty. The model lookup also swaps in a second knife when the character is a counter-terrorist.
 */
#include "cs2-render/pose/weapons.hpp"

#include <array>

namespace cs2_render::pose::weapons {
namespace {

using enum Hold;

// The size must equal the number of rows. One row too many does not compile, but one too few
// leaves an empty row at the end that an empty class name would match. The C4 and the grenades
// share the Knife hold, so Hold alone does not tell a knife from them.
constexpr std::array<Weapon, 43> kTable{{
    {"weapon_ak47", "AK-47", "weapons/models/ak47/weapon_rif_ak47.vmdl", Rifle},
    {"weapon_m4a1_silencer", "M4A1-S", "weapons/models/m4a1_silencer/weapon_rif_m4a1_silencer.vmdl", Rifle},
    {"weapon_m4a1", "M4A4", "weapons/models/m4a4/weapon_rif_m4a4.vmdl", Rifle},
    {"weapon_awp", "AWP", "weapons/models/awp/weapon_snip_awp.vmdl", Rifle},
    {"weapon_ssg08", "SSG 08", "weapons/models/ssg08/weapon_snip_ssg08.vmdl", Rifle},
    {"weapon_galilar", "Galil AR", "weapons/models/galilar/weapon_rif_galilar.vmdl", Rifle},
    {"weapon_famas", "FAMAS", "weapons/models/famas/weapon_rif_famas.vmdl", Rifle},
    {"weapon_aug", "AUG", "weapons/models/aug/weapon_rif_aug.vmdl", Rifle},
    {"weapon_sg556", "SG 553", "weapons/models/sg556/weapon_rif_sg556.vmdl", Rifle},
    {"weapon_mp9", "MP9", "weapons/models/mp9/weapon_smg_mp9.vmdl", Rifle},
    {"weapon_mac10", "MAC-10", "weapons/models/mac10/weapon_smg_mac10.vmdl", Rifle},
    {"weapon_ump45", "UMP-45", "weapons/models/ump45/weapon_smg_ump45.vmdl", Rifle},
    {"weapon_p90", "P90", "weapons/models/p90/weapon_smg_p90.vmdl", Rifle},
    {"weapon_mp7", "MP7", "weapons/models/mp7/weapon_smg_mp7.vmdl", Rifle},
    {"weapon_deagle", "Desert Eagle", "weapons/models/deagle/weapon_pist_deagle.vmdl", Pistol},
    {"weapon_usp_silencer", "USP-S", "weapons/models/usp_silencer/weapon_pist_usp_silencer.vmdl", Pistol},
    {"weapon_glock", "Glock-18", "weapons/models/glock18/weapon_pist_glock18.vmdl", Pistol},
    {"weapon_p250", "P250", "weapons/models/p250/weapon_pist_p250.vmdl", Pistol},
    {"weapon_tec9", "Tec-9", "weapons/models/tec9/weapon_pist_tec9.vmdl", Pistol},
    {"weapon_fiveseven", "Five-SeveN", "weapons/models/fiveseven/weapon_pist_fiveseven.vmdl", Pistol},
    {"weapon_cz75a", "CZ75-Auto", "weapons/models/cz75a/weapon_pist_cz75a.vmdl", Pistol},
    {"weapon_knife", "Knife", "weapons/models/knife/knife_default_t/weapon_knife_default_t.vmdl", Knife},
    {"weapon_hkp2000", "P2000", "weapons/models/hkp2000/weapon_pist_hkp2000.vmdl", Pistol},
    {"weapon_elite", "Dual Berettas", "weapons/models/elite/weapon_pist_elite.vmdl", Pistol},
    {"weapon_revolver", "R8 Revolver", "weapons/models/revolver/weapon_pist_revolver.vmdl", Pistol},
    {"weapon_taser", "Zeus x27", "weapons/models/taser/weapon_pist_taser.vmdl", Pistol},
    {"weapon_nova", "Nova", "weapons/models/nova/weapon_shot_nova.vmdl", Rifle},
    {"weapon_xm1014", "XM1014", "weapons/models/xm1014/weapon_shot_xm1014.vmdl", Rifle},
    {"weapon_mag7", "MAG-7", "weapons/models/mag7/weapon_shot_mag7.vmdl", Rifle},
    {"weapon_sawedoff", "Sawed-Off", "weapons/models/sawedoff/weapon_shot_sawedoff.vmdl", Rifle},
    {"weapon_m249", "M249", "weapons/models/m249/weapon_mach_m249.vmdl", Rifle},
    {"weapon_negev", "Negev", "weapons/models/negev/weapon_mach_negev.vmdl", Rifle},
    {"weapon_scar20", "SCAR-20", "weapons/models/scar20/weapon_snip_scar20.vmdl", Rifle},
    {"weapon_g3sg1", "G3SG1", "weapons/models/g3sg1/weapon_snip_g3sg1.vmdl", Rifle},
    {"weapon_mp5sd", "MP5-SD", "weapons/models/mp5sd/weapon_smg_mp5sd.vmdl", Rifle},
    {"weapon_bizon", "PP-Bizon", "weapons/models/bizon/weapon_smg_bizon.vmdl", Rifle},
    {"weapon_c4", "C4", "weapons/models/c4/weapon_c4.vmdl", Knife},
    {"weapon_smokegrenade", "Smoke", "weapons/models/grenade/smokegrenade/weapon_smokegrenade.vmdl", Knife},
    {"weapon_flashbang", "Flashbang", "weapons/models/grenade/flashbang/weapon_flashbang.vmdl", Knife},
    {"weapon_hegrenade", "HE grenade", "weapons/models/grenade/hegrenade/weapon_hegrenade.vmdl", Knife},
    {"weapon_molotov", "Molotov", "weapons/models/grenade/molotov/weapon_molotov.vmdl", Knife},
    {"weapon_incgrenade", "Incendiary", "weapons/models/grenade/incendiary/weapon_incendiarygrenade.vmdl", Knife},
    {"weapon_decoy", "Decoy", "weapons/models/grenade/decoy/weapon_decoy.vmdl", Knife},
}};

// Kept outside the table because weapon_knife has a single row, and that row holds the
// terrorist-side model.
constexpr std::string_view kCtKnife = "weapons/models/knife/knife_default_ct/weapon_knife_default_ct.vmdl";

}  // namespace

// Returns a pointer into the constant table, so it stays valid for the whole run and the caller
// must not free it. The first match wins, so a second row with the same class would never be
// reached.
const Weapon* find(std::string_view class_name) {
  for (const Weapon& w : kTable)
    if (w.class_name == class_name) return &w;
  return nullptr;
}

// On a miss the result views the caller's own characters, so it must not outlive the string passed
// in. On a hit it views a literal and has no such limit.
std::string_view label(std::string_view class_name) {
  const Weapon* w = find(class_name);
  return w ? w->label : class_name;
}

std::optional<std::string> model_for(std::string_view class_name, std::string_view character_model) {
  const Weapon* w = find(class_name);
  if (!w) return std::nullopt;
  // The slash ties the match to the start of a folder or file name:
  // "agents/models/ctm_sas/ctm_sas.vmdl" gets the counter-terrorist knife,
  // "agents/models/tm_phoenix/tm_phoenix.vmdl" keeps the table's one.
  if (class_name == "weapon_knife" && character_model.find("/ctm_") != std::string_view::npos)
    return std::string(kCtKnife);
  return std::string(w->model);
}

}  // namespace cs2_render::pose::weapons
