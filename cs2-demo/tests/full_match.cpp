// A generated match as dense as real play: the schema's size and the mix of
// its field types, the entities a server sends beside the players and how
// many of their fields change a tick, and the messages of a packet follow
// the live-play recordings of the test data; what happens in a round
// (buys, shots, kills, drops, grenades, fires, ragdolls, the bomb) follows
// competitive play, since those recordings hold no whole round.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cs2-demo/tests/demo_writer.hpp"

namespace cs2_demo::testing {

namespace {

using Field = DemoWriter::Field;
using Ser = DemoWriter::Ser;

// Deterministic choices: the same match on every run.
struct Rng {
  // SplitMix64: the state steps by a fixed odd constant and the output is that state mixed, so the
  // whole sequence follows from the starting value of `s`.
  uint64_t s;
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1. `n` must not be 0, since the remainder would divide by zero; callers check
  // that a list has elements before they draw an index into it.
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }
  // The top 53 bits divided by 2^53, which a double holds exactly, so the result lies in [0, 1)
  // and cannot reach 1.
  double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
  // Takes one draw whatever `p` is. Adding, removing or reordering a call therefore shifts each
  // later choice made from the same generator.
  bool chance(double p) { return unit() < p; }
};

Field make(std::string type, std::string name, std::string node = {}) {
  Field f;
  f.type = std::move(type);
  f.name = std::move(name);
  f.node = std::move(node);
  return f;
}
Field quantized(std::string name, std::string node, int bits, float low, float high) {
  Field f = make("CNetworkedQuantizedFloat", std::move(name), std::move(node));
  f.bit_count = bits;
  f.low = low;
  f.high = high;
  f.has_range = true;
  return f;
}
// The explicit bit count of 0 replaces the default of -1, so the field says "zero" rather than
// "not given"; the encoder name goes with it.
Field precise_angle(std::string name, std::string node = {}) {
  Field f = make("QAngle", std::move(name), std::move(node));
  f.encoder = "qangle_precise";
  f.bit_count = 0;
  return f;
}
Field table(std::string type, std::string name, std::string ser) {
  Field f = make(std::move(type), std::move(name));
  f.ser = std::move(ser);
  return f;
}

// Field types in the proportions of the real schemas (float32 the most,
// then bool and int32, vectors, unsigned numbers, handles, times, texts,
// arrays and quantized floats), named after their kind.
Field filler(Rng& rng, const std::string& tag, int i, const std::string& node = {}) {
  // The weights sum to 88, so a kind's share is its weight over 88: float32 takes 23 of 88, about
  // a quarter. A kind can be added or reweighted freely because the total is computed from the
  // table, but doing so changes the whole schema and with it the match.
  static const struct {
    const char* type;
    const char* prefix;
    int weight;
  } kinds[] = {{"float32", "m_fl", 23}, {"bool", "m_b", 16},      {"int32", "m_n", 16},
               {"Vector", "m_vec", 6},  {"uint32", "m_un", 5},    {"CHandle< CBaseEntity >", "m_h", 4},
               {"GameTime_t", "m_flTime", 3}, {"uint16", "m_us", 2}, {"uint8", "m_uc", 2},
               {"CStrongHandle< InfoForResourceTypeCModel >", "m_hRes", 2}, {"Color", "m_clr", 2},
               {"char[32]", "m_sz", 2},  {"CUtlSymbolLarge", "m_sym", 1}, {"int32[4]", "m_arr", 1},
               {"QAngle", "m_ang", 1},  {"uint64", "m_ull", 1},   {"CNetworkUtlVectorBase< uint32 >", "m_vec_", 1}};
  int total = 0;
  for (const auto& k : kinds) total += k.weight;
  // The pick walks the table, losing each weight it passes. A pick of 40 is not below 23 and
  // becomes 17, is not below 16 and becomes 1, and is then below the 16 of int32, which is chosen.
  int pick = static_cast<int>(rng.below(static_cast<uint32_t>(total)));
  for (const auto& k : kinds) {
    if (pick < k.weight) {
      // The number comes last on purpose: `some_fields` and `filler_props` recognise a field they
      // may fill with random values by the digit at the end of its name. A filler named otherwise
      // would stay in the schema but get no values.
      std::string name = std::string(k.prefix) + tag + std::to_string(i);
      if (std::string(k.type) == "QAngle") return precise_angle(name, node);
      Field f = make(k.type, name, node);
      // Vector and time fillers state a bit count of 32, as the named fields of these types in the
      // body and the pawn do; the other kinds keep the default.
      if (std::string(k.type) == "GameTime_t" || std::string(k.type) == "Vector") f.bit_count = 32;
      return f;
    }
    pick -= k.weight;
  }
  return make("float32", "m_fl" + tag + std::to_string(i), node);
}

// Takes the list by value, so a braced list can be written at the call and its records moved out
// of it. Order is kept, which the callers that afterwards reach for a field by position depend on.
void add(Ser& s, std::vector<Field> fields) {
  for (auto& f : fields) s.fields.push_back(std::move(f));
}

// Returns a pointer into the vector, or null when no serializer has the name. The pointer dies
// when `sers` grows past its capacity, so it must not be kept across a `push_back`. Most callers
// dereference it at once and so require the name to exist.
Ser* find(std::vector<Ser>& sers, const std::string& name) {
  for (auto& s : sers)
    if (s.name == name) return &s;
  return nullptr;
}

// The fields nearly every entity has (the same records, shared by every
// class that has them): simulation time, owner, team, flags, collision and
// glow, rendering.
std::vector<Field> entity_fields(Rng& rng) {
  std::vector<Field> out = {make("float32", "m_flSimulationTime"), make("CHandle< CBaseEntity >", "m_hOwnerEntity"),
                            make("uint8", "m_iTeamNum"),           make("uint32", "m_fFlags"),
                            make("uint32", "m_nSubclassID"),       make("GameTime_t", "m_flCreateTime"),
                            make("uint8", "m_ubInterpolationFrame"), make("uint32", "m_fEffects"),
                            make("bool", "m_bClientSideRagdoll"),  make("CHandle< CBaseEntity >", "m_hEffectEntity")};
  // Position 5 is `m_flCreateTime` in the list above; a field inserted before it would move the
  // bit count to the wrong record.
  out[5].bit_count = 32;
  // The two collision runs share a tag but not their numbers: 0 to 7 lie in the attribute node and
  // 10 to 19 in the node above it, so no two of their names coincide.
  for (int i = 0; i < 8; ++i) out.push_back(filler(rng, "Collision", i, "m_Collision.m_collisionAttribute"));
  out.push_back(make("Vector", "m_vecMins", "m_Collision"));
  out.push_back(make("Vector", "m_vecMaxs", "m_Collision"));
  for (int i = 0; i < 10; ++i) out.push_back(filler(rng, "Collision", 10 + i, "m_Collision"));
  for (int i = 0; i < 9; ++i) out.push_back(filler(rng, "Glow", i, "m_Glow"));
  for (int i = 0; i < 12; ++i) out.push_back(filler(rng, "Render", i));
  return out;
}

// The animated body: the scene node's origin and rotation, the model, the
// animation controller and its networked variables (variable arrays).
void extend_body(Ser& body, Rng& rng) {
  // The node strings become the middle part of property paths. `kOrigin` and `kVars` spell the
  // same nodes again behind "CBodyComponent.", so a change here has to be made there too.
  const std::string skel = "m_skeletonInstance", anim = "m_animationController",
                    vars = "m_animationController.m_animGraphNetworkedVars";
  add(body, {make("uint32", "m_hParent", skel), precise_angle("m_angRotation", skel), make("float32", "m_flScale", skel),
             make("uint32", "m_name", skel), make("uint32", "m_hierarchyAttachName", skel),
             make("bool", "m_bIsAnimationEnabled", skel), make("uint8", "m_nHitboxSet", skel),
             make("uint16", "m_nOutsideWorld", skel + ".m_vecOrigin")});
  for (int i = 0; i < 6; ++i) body.fields.push_back(filler(rng, "Model", i, skel + ".m_modelState"));
  add(body, {make("uint32", "m_hSequence", anim), make("GameTime_t", "m_flSeqStartTime", anim),
             make("float32", "m_flSeqFixedCycle", anim), quantized("m_flPlaybackRate", anim, 8, -4, 12),
             make("bool", "m_bIsUsingAG2", anim), make("CNetworkUtlVectorBase< uint8 >", "m_serializedPoseRecipeAG2", anim),
             make("int32", "m_nSerializePoseRecipeSizeAG2", anim)});
  // Makes a predicted and an owner-only array for each kind, with the element type looked up in
  // the table below. "Bool" maps to uint32 elements, not to bool. The float pair is the one the
  // match writes to, as `m_PredFloatVariables`.
  for (const char* kind : {"Bool", "Byte", "UInt16", "Int", "UInt32", "UInt64", "Float"}) {
    static const std::pair<const char*, const char*> types[] = {
        {"Bool", "uint32"}, {"Byte", "uint8"}, {"UInt16", "uint16"}, {"Int", "int32"},
        {"UInt32", "uint32"}, {"UInt64", "uint64"}, {"Float", "float32"}};
    std::string elem;
    for (const auto& [k, t] : types)
      if (std::string(k) == kind) elem = t;
    Field pred = make("CNetworkUtlVectorBase< " + elem + " >", std::string("m_Pred") + kind + "Variables", vars);
    Field owner = make("CNetworkUtlVectorBase< " + elem + " >", std::string("m_OwnerOnlyPredNet") + kind + "Variables", vars);
    // `elem` is the type name found above, so this touches the Float pair alone and leaves the
    // integer arrays at the default bit count.
    if (elem == "float32") pred.bit_count = owner.bit_count = 32;
    add(body, {pred, owner});
  }
  add(body, {make("int32", "m_nBoolVariablesCount", vars), make("int32", "m_nRandomSeedOffset", vars),
             make("float32", "m_flLastTeleportTime", vars)});
}

// A pointer to a services table, with its fields.
void services(std::vector<Ser>& sers, Ser& owner, Rng& rng, const std::string& type, const std::string& name,
              int fields, std::vector<Field> named = {}) {
  // Reuses the table when the type is already there and otherwise appends it. Appending can move
  // every element of `sers`, so `owner` must not itself be an element of that vector; the pawn is
  // passed as a local copy for this reason.
  Ser* s = find(sers, type);
  if (!s) {
    sers.push_back(Ser{type, {}});
    s = &sers.back();
  }
  add(*s, std::move(named));
  // Skips the ten characters of "CCSPlayer_" and takes the next six as the tag:
  // "CCSPlayer_WaterServices" gives "WaterS". A type name shorter than ten characters would make
  // `substr` throw.
  for (int i = 0; i < fields; ++i) s->fields.push_back(filler(rng, type.substr(10, 6), i));
  owner.fields.push_back(table(type + "*", name, type));
}

constexpr const char* kWeaponClasses[] = {"CWeaponM4A1", "CWeaponM4A1Silencer", "CWeaponAWP", "CWeaponHKP2000",
                                          "CWeaponGlock", "CWeaponUSPSilencer", "CDEagle", "CWeaponP250",
                                          "CWeaponGalilAR", "CWeaponFamas", "CWeaponSG556", "CWeaponAug",
                                          "CWeaponMP9", "CWeaponMac10", "CKnife", "CFlashbang", "CHEGrenade",
                                          "CSmokeGrenade", "CMolotovGrenade", "CIncendiaryGrenade", "CDecoyGrenade"};
constexpr const char* kOtherClasses[] = {"CChicken", "CDynamicProp", "CPhysicsPropMultiplayer", "CCSGOViewModel",
                                         "CRagdollProp", "CCSPlayerResource", "CParticleSystem", "CBaseModelEntity",
                                         "CCSObserverPawn", "CPointCamera"};
// The targets for the class list and for all serializers together. The second has to stay the
// larger, since each class brings a serializer and some bring a further table.
constexpr size_t kClasses = 210, kSerializers = 262;

// The schema: the writer's classes grown to their real size, the weapons,
// the entities of a map, and further classes and tables up to the real
// counts.
DemoWriter::Schema dense_schema() {
  Rng rng{20261217};
  DemoWriter::Schema schema = DemoWriter::base_schema();
  schema.share_fields = true;
  schema.compact_paths = true;
  auto& sers = schema.sers;
  extend_body(*find(sers, "CBodyComponentBaseAnimGraph"), rng);
  // Drawn once and copied into every class. The copies are then equal records, which is what
  // `share_fields` needs to write them a single time; drawing anew for each class would make them
  // differ.
  const std::vector<Field> base = entity_fields(rng);
  // Adds the common fields a serializer lacks. A field counts as present when both name and node
  // match, so one the writer's schema already defines keeps its own type and settings. With `body`
  // set, the body component is added too, unless there is one.
  auto with_base = [&](Ser& s, bool body) {
    for (const auto& f : base)
      if (std::none_of(s.fields.begin(), s.fields.end(), [&](const Field& g) { return g.name == f.name && g.node == f.node; }))
        s.fields.push_back(f);
    if (body && std::none_of(s.fields.begin(), s.fields.end(), [](const Field& g) { return g.name == "CBodyComponent"; }))
      s.fields.push_back(table("CBodyComponent", "CBodyComponent", "CBodyComponentBaseAnimGraph"));
  };

  // The pawn: movement, view and aim, services, economy and the ragdoll
  // fields, about 390 slots as in the real schemas.
  {
    // Works on a copy because `services` below may append to `sers` and move its elements. The
    // copy goes back into place at the end of the block through a fresh `find`.
    Ser pawn = *find(sers, "CCSPlayerPawn");
    with_base(pawn, true);
    add(pawn, {precise_angle("m_thirdPersonHeading"), make("float32", "m_flSlopeDropOffset"),
               make("float32", "m_flSlopeDropHeight"), make("Vector", "m_vHeadConstraintOffset"),
               quantized("m_vecX", "m_vecVelocity", 18, -4096, 4096), quantized("m_vecY", "m_vecVelocity", 18, -4096, 4096),
               quantized("m_vecZ", "m_vecVelocity", 18, -4096, 4096), make("CNetworkUtlVectorBase< uint8 >", "m_networkAnimTiming"),
               make("int32", "m_iShotsFired"), make("float32", "m_flVelocityModifier"), make("GameTime_t", "m_flDeathTime"),
               make("CNetworkUtlVectorBase< Vector >", "m_Transforms", "m_RagdollPose"),
               make("CHandle< CBaseEntity >", "m_hOwner", "m_RagdollPose"), make("bool", "m_bRagdollEnabled"),
               make("int32", "m_nRagdollDamageBone"), make("Vector", "m_vRagdollDamageForce"),
               make("char[64]", "m_szRagdollDamageWeaponName"), make("bool", "m_bRagdollDamageHeadshot")});
    // Runs before the fillers are added, so it covers the writer's own fields, the common ones and
    // the named ones above, including the array of vectors. The fillers set their bit count
    // themselves.
    for (auto& f : pawn.fields)
      if (f.type == "Vector" || f.type.find("< Vector >") != std::string::npos) f.bit_count = 32;
    for (int i = 0; i < 150; ++i) pawn.fields.push_back(filler(rng, "Pawn", i));
    for (int i = 0; i < 8; ++i) pawn.fields.push_back(filler(rng, "Gloves", i, "m_EconGloves"));
    for (const char* svc : {"Water", "Use", "Camera", "Ping", "Bullet", "Hostage", "Buy", "ActionTracking"})
      services(sers, pawn, rng, std::string("CCSPlayer_") + svc + "Services", std::string("m_p") + svc + "Services", 6);
    // Keeps the first field of this table and drops the rest, then 28 fillers follow. The table
    // must already be in the writer's schema, as the loop above does not create it.
    find(sers, "CCSPlayer_MovementServices")->fields.resize(1);
    for (int i = 0; i < 28; ++i) find(sers, "CCSPlayer_MovementServices")->fields.push_back(filler(rng, "Move", i));
    // Taken only after the last call to `services`, so the reference stays valid: nothing in the
    // rest of the block appends to `sers`.
    Ser& ws = *find(sers, "CCSPlayer_WeaponServices");
    add(ws, {make("CNetworkUtlVectorBase< CHandle< CBasePlayerWeapon > >", "m_hMyWeapons"),
             make("CHandle< CBasePlayerWeapon >", "m_hLastWeapon"), make("bool", "m_bIsLookingAtWeapon"),
             make("GameTime_t", "m_flNextAttack")});
    *find(sers, "CCSPlayerPawn") = std::move(pawn);
  }
  // The controller: money, match statistics and the tick base, about 120
  // slots.
  {
    // A reference is enough here, unlike for the pawn, because this block adds fields to existing
    // tables but no new table.
    Ser& c = *find(sers, "CCSPlayerController");
    with_base(c, false);
    add(c, {make("uint32", "m_nTickBase"), make("uint32", "m_iPing"), make("int32", "m_iPawnHealth"),
            make("int32", "m_iPawnArmor"), make("bool", "m_bPawnHasHelmet"), make("int32", "m_iPawnLifetimeStart"),
            make("int32", "m_iPawnLifetimeEnd")});
    for (int i = 0; i < 20; ++i) c.fields.push_back(filler(rng, "Stats", i, "m_matchStats"));
    for (int i = 0; i < 20; ++i) c.fields.push_back(filler(rng, "Controller", i));
    Ser& money = *find(sers, "CCSPlayerController_InGameMoneyServices");
    for (int i = 0; i < 5; ++i) money.fields.push_back(filler(rng, "Money", i));
  }
  // Every other class of the writer gets the common fields, and a body
  // when it has a place in the world.
  for (const char* name : {"CCSTeam", "CCSGameRulesProxy", "CC4", "CPlantedC4", "CSmokeGrenadeProjectile",
                           "CFlashbangProjectile", "CHEGrenadeProjectile", "CMolotovProjectile", "CDecoyProjectile",
                           "CInferno", "CAK47", "CWorld"}) {
    Ser& s = *find(sers, name);
    // Teams, the rules and the world have no position of their own, so they get no body component.
    // The match never gives them origin properties.
    bool placed = std::string(name) != "CCSTeam" && std::string(name) != "CCSGameRulesProxy" && std::string(name) != "CWorld";
    with_base(s, placed);
    std::string n(name);
    // All five projectile classes get the velocity parts and `m_bDidSmokeEffect`, not just the
    // smoke: `nades_tick` sets these on whichever grenade is in flight or goes off, and a property
    // missing from the class could not be written.
    if (n.ends_with("Projectile")) {
      add(s, {quantized("m_vecX", "m_vecVelocity", 18, -4096, 4096), quantized("m_vecY", "m_vecVelocity", 18, -4096, 4096),
              quantized("m_vecZ", "m_vecVelocity", 18, -4096, 4096), make("int32", "m_nBounces"),
              make("bool", "m_bDidSmokeEffect"), make("int32", "m_nSmokeEffectTickBegin")});
      for (int i = 0; i < 20; ++i) s.fields.push_back(filler(rng, "Grenade", i));
    }
    if (n == "CInferno") {
      add(s, {make("bool[64]", "m_bFireIsBurning"), make("int32[64]", "m_BurnNormal")});
      s.fields.back().count = 64;
    }
  }
  {
    Ser& rules = *find(sers, "CCSGameRules");
    for (int i = 0; i < 85; ++i) rules.fields.push_back(filler(rng, "Rules", i));
  }
  // Weapons share one block of fields (the CAK47's), about 140 slots.
  {
    // The named fields are those the match changes on a weapon, such as the clip, the recoil index
    // and the accuracy penalty. They must be in place before the copy below, or the other weapons
    // would lack them.
    Ser& ak = *find(sers, "CAK47");
    add(ak, {make("float32", "m_fAccuracyPenalty"), make("float32", "m_flRecoilIndex"), make("int32", "m_iClip1"),
             make("int32", "m_iClip2"), make("int32[2]", "m_pReserveAmmo"), make("uint32", "m_nNextPrimaryAttackTick"),
             make("float32", "m_flNextPrimaryAttackTickRatio"), make("uint32", "m_nNextSecondaryAttackTick"),
             make("float32", "m_flNextSecondaryAttackTickRatio"), make("GameTime_t", "m_fLastShotTime"),
             make("int32", "m_iState"), make("uint32", "m_zoomLevel"), make("int32", "m_iWeaponGameplayAnimState"),
             make("GameTime_t", "m_flWeaponGameplayAnimStateTimestamp")});
    for (int i = 0; i < 8; ++i) ak.fields.push_back(filler(rng, "Item", i, "m_AttributeManager.m_Item"));
    for (int i = 0; i < 30; ++i) ak.fields.push_back(filler(rng, "Weapon", i));
    // Copied before the loop, because the first `push_back` may move the elements of `sers` and
    // leave `ak` dangling. The copy also keeps its fields between passes; only the name changes.
    Ser weapon = ak;
    for (const char* w : kWeaponClasses) {
      weapon.name = w;
      sers.push_back(weapon);
      // A class id is a place in this list. New classes are appended, so the ids of those before
      // them do not move.
      schema.classes.push_back(w);
    }
  }
  // The entities of a map and of the game around the players.
  for (const char* name : kOtherClasses) {
    Ser s{name, {}};
    bool placed = std::string(name) != "CCSPlayerResource";
    with_base(s, placed);
    if (std::string(name) == "CRagdollProp") {
      add(s, {make("CNetworkUtlVectorBase< Vector >", "m_ragPos"), make("CHandle< CBaseEntity >", "m_hRagdollSource")});
      // Second from the end is `m_ragPos`, since the two fields were just appended in that order.
      // The line has to stay ahead of the fillers added below.
      s.fields[s.fields.size() - 2].bit_count = 32;
    }
    // The player resource gets a fixed 120 fields and takes no draw; every other class here draws
    // from 20 to 59.
    int own = std::string(name) == "CCSPlayerResource" ? 120 : 20 + static_cast<int>(rng.below(40));
    for (int i = 0; i < own; ++i) s.fields.push_back(filler(rng, std::string(name).substr(1, 6), i));
    sers.push_back(std::move(s));
    schema.classes.push_back(name);
  }
  // Further classes of entities that stand in a map or run its logic, up
  // to the real count, some with a table of their own; then tables that no
  // class names directly.
  for (size_t k = 0; schema.classes.size() < kClasses; ++k) {
    // `run` finds these classes by the prefix "CMapEntity" and makes one entity of each, so the
    // prefix is part of the contract between the two.
    std::string name = "CMapEntity" + std::to_string(k);
    Ser s{name, {}};
    bool placed = rng.chance(0.6);
    with_base(s, placed);
    int own = static_cast<int>(rng.below(50));
    // Classes 17 apart share a tag, so 3 and 20 both use "Map3_", and where they also draw the
    // same kind for the same number their records are equal and can be shared. The underscore
    // keeps the tag's number apart from the field's: without it, tag 1 with field 12 would read
    // like tag 11 with field 2.
    for (int i = 0; i < own; ++i) s.fields.push_back(filler(rng, "Map" + std::to_string(k % 17) + "_", i));
    // The extra 1 reserves a place for the class's own serializer, which is appended after its
    // part. Note that the draw comes first, so it is taken even when there is no room left.
    if (rng.chance(0.2) && sers.size() + 1 < kSerializers) {
      std::string part = "CMapPart" + std::to_string(k);
      Ser p{part, {}};
      // The bound is drawn anew at each pass, so the loop stops at the first draw that does not
      // exceed `i`. That gives at least 8 fields and at most 23, with small tables more likely.
      for (int i = 0; i < 8 + static_cast<int>(rng.below(16)); ++i) p.fields.push_back(filler(rng, "Part", i));
      sers.push_back(std::move(p));
      s.fields.push_back(table(part + "*", "m_p" + part.substr(1), part));
    }
    sers.push_back(std::move(s));
    schema.classes.push_back(name);
  }
  // Fills whatever number of tables is still missing. It has to come last, after every class has
  // added its own.
  for (size_t k = 0; sers.size() < kSerializers; ++k) {
    Ser p{"CSharedPart" + std::to_string(k), {}};
    for (int i = 0; i < 4 + static_cast<int>(rng.below(12)); ++i) p.fields.push_back(filler(rng, "Shared", i));
    sers.push_back(std::move(p));
  }
  // Events a real recording carries beside those the reader reads.
  const std::vector<std::pair<std::string, int>> who{{"userid", 4}, {"userid_pawn", 3}};
  // These events all share the two player keys in `who`. The numbers beside the key names are the
  // key types listed at `EventKey`: 4 is a short, 3 a long, 1 a string.
  for (const char* n : {"player_footstep", "item_equip", "weapon_reload", "weapon_zoom", "player_spawn", "round_poststart",
                        "round_officially_ended", "cs_round_start_beep", "cs_round_final_beep", "hltv_versioninfo"})
    schema.events.push_back({n, who});
  schema.events.push_back({"item_pickup", {{"userid", 4}, {"item", 1}, {"silent", 6}, {"defindex", 4}}});
  schema.events.push_back({"item_purchase", {{"userid", 4}, {"team", 4}, {"weapon", 1}}});
  schema.events.push_back({"item_remove", {{"userid", 4}, {"item", 1}, {"defindex", 4}}});
  schema.events.push_back({"inferno_startburn", {{"entityid", 3}, {"x", 2}, {"y", 2}, {"z", 2}}});
  return schema;
}

// Joins two property lists without looking for duplicates. `upd` merges repeated names afterwards,
// whereas `make` hands its list on as it is.
Props operator+(Props a, const Props& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The shape of a match: 24 rounds of 6400 ticks make the 40 minutes of
// 153,600 ticks; 15 s of freeze time, 78 s of play, 7 s after.
constexpr uint32_t kFreeze = 960, kLive = 4992, kAfter = 448, kRound = kFreeze + kLive + kAfter;
// The header publishes the round length on its own. This ties it to the sum used here, 960 + 4992
// + 448 = 6400, so changing one phase without the header stops the build.
static_assert(kRound == kFullMatchRoundTicks);
constexpr int kPlayers = 10;
// Per round of play (competitive play; the recordings hold no whole round).
constexpr int kKills = 7, kHurts = 25, kShots = 200, kPickups = 4, kGrenades = 16;
// Per tick, as in the live-play recordings: the active weapons whose
// accuracy changes, chickens and props that move, the elements of a
// pawn's pose that change, and the packet's messages beside the entities
// (the tick, an opaque message of about 150 bytes, user messages, other
// messages, and events, footsteps the most of them).
constexpr int kWeaponsPerTick = 5, kChickensPerTick = 6, kChickens = 8, kProps = 30, kPropsPerTick = 3, kPoseElements = 6;
constexpr double kUserMessagesPerTick = 0.36, kOtherMessagesPerTick = 0.13, kFootstepsPerTick = 0.45;

// The index fills the low 14 bits and the serial number sits above them: handle(20, 1) is 20 +
// 16384 = 16404. An index of 16384 or more would run into the serial.
uint64_t handle(int index, uint32_t serial) { return static_cast<uint64_t>(index) | (uint64_t{serial} << 14); }
// Written where a handle points at nothing: the owner of a gun on the ground, the active weapon of
// a dead player.
constexpr uint64_t kNone = 0xFFFFFF;

// Both end in a dot so that a field name can be appended directly.
const std::string kOrigin = "CBodyComponent.m_skeletonInstance.m_vecOrigin.";
const std::string kVars = "CBodyComponent.m_animationController.m_animGraphNetworkedVars.";

// A value of a field's type, for the fields no reader looks at.
PropValue value_of(const Field& f, Rng& rng) {
  // The alternative chosen must suit the field's type, since the writer receives the value as a
  // variant. For a fixed array it is the value of one element, matching the "#0" that `path_of`
  // adds.
  const std::string& t = f.type;
  if (t == "bool" || t.starts_with("bool[")) return rng.chance(0.5);
  if (t == "int32" || t.starts_with("int32[")) return int64_t{static_cast<int>(rng.below(2000)) - 1000};
  if (t == "float32" || t == "GameTime_t") return rng.unit() * 1000;
  // Three draws in one expression are fine here: unlike a call's arguments, the elements of a
  // braced list are evaluated from left to right.
  if (t == "Vector") return std::array<float, 3>{float(rng.unit() * 100), float(rng.unit() * 100), float(rng.unit() * 100)};
  if (t == "QAngle") return std::array<float, 3>{float(rng.unit() * 360), float(rng.unit() * 360), 0};
  if (t.starts_with("char") || t == "CUtlSymbolLarge") return std::string("text") + std::to_string(rng.below(100));
  if (t.starts_with("CHandle")) {
    // One draw after the other: the order of a call's arguments is the
    // compiler's, and the match must be the same from every build.
    int index = static_cast<int>(100 + rng.below(400));
    return handle(index, rng.below(100));
  }
  // Whatever is left, such as uint32, Color and the resource handles, gets an unsigned number
  // below 60000.
  return uint64_t{rng.below(60000)};
}
// The name a property of field `f` goes by.
std::string path_of(const Field& f, const std::string& within = {}) {
  // The node, if there is one, goes before the name: node "m_Glow" and name "m_bGlow3" give
  // "m_Glow.m_bGlow3".
  std::string n = f.node.empty() ? f.name : f.node + "." + f.name;
  // A type written with a length in brackets, such as int32[4], is addressed through its first
  // element, so a random value fills that element and no other.
  if (f.type.find('[') != std::string::npos) n += "#0";
  return within.empty() ? n : within + "." + n;
}

// Plays the match and records it tick by tick. Entity changes collect in `changes_` through
// `make`, `upd` and `drop`; `flush` hands them to the writer once a tick, while events and raw
// messages go to it directly. Indexes are fixed for the world (0), controllers (1 to 10), pawns
// (20 to 29), view models (30 to 39), teams (40, 41), rules (42), resource (43), chickens (50 to
// 57) and props (60 to 89). Weapons, grenades, fires, ragdolls and the bomb take theirs from 100
// up; map entities stand at 1000 plus their class id.
class Match {
 public:
  Match(uint32_t ticks, const MatchCast& cast)
      : schema_(dense_schema()), ticks_(ticks), first_steam_id_(cast.first_steam_id) {
    // Keeps the schema's order, because the position in `class_of_` is the class id that `cls`
    // returns and the writer expects.
    for (size_t i = 0; i < schema_.classes.size(); ++i) class_of_.emplace_back(schema_.classes[i]);
    for (const auto& s : schema_.sers) sers_.push_back(s);
    w_ = std::make_unique<DemoWriter>(schema_, cast.map, "Valve Dense Match Server", 10772, 14155);
    w_->snappy = true;
  }
  std::vector<uint8_t> run();

 private:
  // An entry stays in `weapons_` for the whole match, even when its entity is gone, because
  // players, `dropped_` and `Player::nades` refer to weapons by position. A vanished weapon is
  // marked by an `index` of -1.
  struct Weapon {
    int index = -1;
    uint32_t serial = 0;
    uint32_t cls = 0;
    uint64_t item = 0;  // item definition index
    int owner = -1;     // player, -1 on the ground
  };
  // A grenade flies from `thrown` to `burst` and remains until `gone`. Its projectile is `index`;
  // a fire grenade swaps that for `fire` when it bursts, so the two are not both set. When both
  // are -1 the entry is finished and erased.
  struct Nade {
    int index = -1;
    uint32_t serial = 0;
    int kind = 0;  // 0 smoke, 1 flash, 2 HE, 3 molotov, 4 incendiary, 5 decoy
    int thrower = 0;
    uint32_t thrown = 0, burst = 0, gone = 0;
    std::array<double, 3> from{}, to{};
    int fire = -1;
    uint32_t fire_serial = 0;
    int fires = 0;
  };
  struct Player {
    bool alive = true;
    int health = 100;
    std::array<double, 3> pos{};
    // The cells last put into a property list, by which `origin` decides what to send. The
    // starting -1 matches no real cell.
    int cell[3] = {-1, -1, -1};
    // Places in `weapons_`, not entity indexes; -1 means the player has none.
    int knife = -1, pistol = -1, primary = -1, active = -1;
    std::vector<int> nades;  // grenade weapons held, by weapon
    int ragdoll = -1;
    uint32_t ragdoll_serial = 0, died = 0;
    int64_t money = 800;
    bool jumping = false;
  };

  uint32_t cls(const std::string& name) const {
    for (size_t i = 0; i < class_of_.size(); ++i)
      if (class_of_[i] == name) return static_cast<uint32_t>(i);
    // Stops the run on a misspelt or unlisted class instead of writing an entity with a wrong id.
    throw std::logic_error("no class " + name);
  }
  const Ser& ser(const std::string& name) const {
    for (const auto& s : sers_)
      if (s.name == name) return s;
    throw std::logic_error("no serializer " + name);
  }
  // Some of a class's fields that no reader reads, with values: what an
  // entity's creation carries beside the fields it is made for.
  Props some_fields(const std::string& cls_name, double share);
  // Reuses the index freed longest ago once 64 ticks have passed: one freed at tick 1000 is free
  // again at 1064. Only the front needs checking, as entries are added in tick order. The wait
  // also protects `changes_`, which holds one change per index: a creation in the tick of a
  // removal would overwrite it, and the removal would never be sent.
  int take_index() {
    int i;
    if (!free_.empty() && free_.front().second + 64 <= now_) {
      i = free_.front().first;
      free_.erase(free_.begin());
    } else {
      i = next_index_++;
    }
    // Starts from the map's default of 0, so the first holder of an index has serial 1 and each
    // later one a higher number. A handle to an earlier holder then no longer matches.
    serial_[i] += 1;
    return i;
  }
  // Only records when the index became free. The entity itself has to be removed with `drop`,
  // which callers do just before.
  void give_back(int i) { free_.emplace_back(i, now_); }

  void upd(int index, Props props) {
    // Creates an empty change if the index has none this tick. A pending creation stays a creation
    // and takes the properties in; after a `drop` they are collected but not sent, as `flush` then
    // writes the removal alone.
    auto& c = changes_[index];
    if (c.what == 0) c.what = 1;
    // A property set twice in a tick is sent once, with its last value.
    for (auto& p : props) {
      auto same = std::find_if(c.props.begin(), c.props.end(), [&](const auto& q) { return q.first == p.first; });
      if (same != c.props.end()) same->second = std::move(p.second);
      else c.props.push_back(std::move(p));
    }
  }
  // `n` of a serializer's fields that no reader reads, with values, as
  // properties beneath `within`.
  Props filler_props(const std::string& ser_name, size_t n, const std::string& within = {}) {
    // Draws fields at random and skips tables, variable arrays, names without a final digit and
    // paths already taken. The limit of 4 * n tries ends the loop when few fields qualify, so the
    // result can hold fewer than `n`. The serializer must have at least one field.
    Props out;
    const auto& fields = ser(ser_name).fields;
    for (size_t tries = 0; out.size() < n && tries < 4 * n; ++tries) {
      const Field& f = fields[rng_.below(static_cast<uint32_t>(fields.size()))];
      if (!f.ser.empty() || f.type.starts_with("CNetworkUtlVectorBase") || !std::isdigit(static_cast<unsigned char>(f.name.back())))
        continue;
      std::string path = path_of(f, within);
      if (std::none_of(out.begin(), out.end(), [&](const auto& q) { return q.first == path; }))
        out.push_back({path, value_of(f, rng_)});
    }
    return out;
  }
  // Replaces whatever was pending for the index, so updates meant for a new entity have to come
  // after this call, not before.
  void make(int index, uint32_t c, Props props) {
    auto& ch = changes_[index];
    ch.what = 2;
    ch.cls = c;
    ch.props = std::move(props);
  }
  // Discards the properties gathered this tick, for they no longer matter. It must not be used on
  // an index made in the same tick: the creation would be lost and only a removal written.
  void drop(int index) {
    auto& ch = changes_[index];
    ch.what = 3;
    ch.props.clear();
  }
  void flush();

  Props origin(Player& p, bool all);
  Props at(const std::array<double, 3>& x);
  int new_weapon(int player, const std::string& cls_name, uint64_t item);
  void equip(int player, int weapon);
  void start_round(uint32_t round);
  void freeze_tick(uint32_t in_round);
  void live_tick(uint32_t round, uint32_t l);
  void kill(int victim, int attacker);
  void throw_nade(int player, size_t which);
  void nades_tick();
  void end_round(uint32_t round, int winner, int reason);
  void every_tick(uint32_t t, bool live);
  int pawn(int p) const { return 20 + p; }
  // Events name a player by `controller(p) - 1`, which is `p` itself, so the slots in events run
  // from 0 to 9.
  int controller(int p) const { return 1 + p; }
  // 3 is the CT side (players 0 to 4) and 2 the T side. `end_round`, `alive_of` and the team
  // entities use the same numbers.
  int team(int p) const { return p < 5 ? 3 : 2; }

  DemoWriter::Schema schema_;
  std::vector<std::string> class_of_;
  std::vector<Ser> sers_;
  std::unique_ptr<DemoWriter> w_;
  uint32_t ticks_;
  uint64_t first_steam_id_;
  uint32_t now_ = 1;
  // A fixed seed, apart from the schema's. The draws still depend on the schema, because
  // `some_fields` takes one or more for each field it considers.
  Rng rng_{7};
  struct Change {
    int what = 0;  // 1 update, 2 create, 3 remove
    uint32_t cls = 0;
    Props props;
  };
  // Sorted by index, so `flush` passes the entities to the writer in ascending order whatever the
  // order of the calls in the tick.
  std::map<int, Change> changes_;
  int next_index_ = 100;
  std::vector<std::pair<int, uint32_t>> free_;
  std::map<int, uint32_t> serial_;
  std::array<Player, kPlayers> players_;
  std::vector<Weapon> weapons_;  // by weapon id
  std::vector<Nade> nades_;
  int c4_ = -1, planted_ = -1;
  uint32_t c4_serial_ = 0, planted_serial_ = 0;
  // A player number, 5 to 9, since the bomb belongs to the T side.
  int carrier_ = 5;
  // The newest is at the back. Guns cleared away between rounds are still listed until `live_tick`
  // erases them before a pickup.
  std::vector<int> dropped_;  // guns on the ground, by weapon
  uint32_t planted_at_ = 0;
  int64_t scores_[2] = {0, 0};
  int rounds_played_ = 0;
  // Indexed like `scores_`, by team number minus 2: place 0 counts dead T players, place 1 dead CT
  // players.
  int deaths_[2] = {0, 0};
};

Props Match::some_fields(const std::string& cls_name, double share) {
  Props out;
  for (const auto& f : ser(cls_name).fields) {
    if (!f.ser.empty() || f.type.starts_with("CNetworkUtlVectorBase")) continue;
    // The digit test comes first, so a field it rejects costs no draw. The `share` is a chance per
    // field, not an exact portion: 0.3 gives about three in ten.
    if (std::isdigit(static_cast<unsigned char>(f.name.back())) && rng_.chance(share)) out.push_back({path_of(f), value_of(f, rng_)});
  }
  return out;
}

Props Match::at(const std::array<double, 3>& x) {
  Props p;
  const char* cells[] = {"m_cellX", "m_cellY", "m_cellZ"};
  const char* vecs[] = {"m_vecX", "m_vecY", "m_vecZ"};
  for (int k = 0; k < 3; ++k) {
    // Moves the range that starts at -16384 up to zero, then splits it into cells of 512 units and
    // the offset within the cell. For -700, the shifted value is 15684, the cell 30 and the offset
    // 15684 - 15360 = 324. Coordinates below -16384 would break this, as the cast rounds toward
    // zero.
    double shifted = x[static_cast<size_t>(k)] + 16384;
    int c = static_cast<int>(shifted / 512);
    p.push_back({kOrigin + cells[k], uint64_t(c)});
    p.push_back({kOrigin + vecs[k], shifted - c * 512.0});
  }
  return p;
}

// A pawn's position: the cells only when they changed, the height only
// when it did.
Props Match::origin(Player& pl, bool all) {
  // Remembers the cells as sent, so a result must go into the pawn's update; if it were thrown
  // away, a later cell change would be missed and the offset read within the wrong cell. With
  // `all`, as at creation and the start of a round, each coordinate is given in full.
  Props p;
  const char* cells[] = {"m_cellX", "m_cellY", "m_cellZ"};
  const char* vecs[] = {"m_vecX", "m_vecY", "m_vecZ"};
  for (int k = 0; k < 3; ++k) {
    double shifted = pl.pos[static_cast<size_t>(k)] + 16384;
    int c = static_cast<int>(shifted / 512);
    if (all || c != pl.cell[k]) p.push_back({kOrigin + cells[k], uint64_t(c)});
    if (all || k < 2 || pl.jumping) p.push_back({kOrigin + vecs[k], shifted - c * 512.0});
    pl.cell[k] = c;
  }
  return p;
}

void Match::flush() {
  for (auto& [index, c] : changes_) {
    // Entities with fixed indexes never pass through `take_index`, so their serial reads as 0 and
    // becomes 1 here. That is the serial in every `handle(pawn(p), 1)`.
    if (c.what == 2) w_->create(index, c.cls, serial_[index] ? serial_[index] : 1, c.props);
    else if (c.what == 3) w_->remove(index);
    else if (c.what == 1 && !c.props.empty()) w_->update(index, c.props);
  }
  // Must happen before the next tick begins, or the same creations and removals would be sent
  // again.
  changes_.clear();
}

// Makes the weapon's entity and its entry, and returns its place in `weapons_`. Since the vector
// may grow, a reference to another weapon must not be held across this call.
int Match::new_weapon(int player, const std::string& cls_name, uint64_t item) {
  int index = take_index();
  Weapon wpn{index, serial_[index], cls(cls_name), item, player};
  Props props = some_fields(cls_name, 0.3);
  props.push_back({"m_AttributeManager.m_Item.m_iItemDefinitionIndex", item});
  props.push_back({"m_hOwnerEntity", handle(pawn(player), 1)});
  props.push_back({"m_iClip1", int64_t{30}});
  make(index, wpn.cls, std::move(props));
  weapons_.push_back(wpn);
  w_->event("item_pickup", {{"userid", 4, int64_t{controller(player) - 1}}, {"item", 1, cls_name.substr(1)},
                            {"silent", 6, false}, {"defindex", 4, static_cast<int64_t>(item)}});
  return static_cast<int>(weapons_.size() - 1);
}

void Match::equip(int player, int weapon) {
  Player& pl = players_[static_cast<size_t>(player)];
  // Does nothing without a weapon or when it is already active. A caller that wants the weapon
  // sent again, as at the start of a round, first sets `active` to -1.
  if (weapon < 0 || pl.active == weapon) return;
  pl.active = weapon;
  const Weapon& wpn = weapons_[static_cast<size_t>(weapon)];
  upd(pawn(player), {{"m_pWeaponServices.m_hActiveWeapon", handle(wpn.index, wpn.serial)},
                     {"m_pWeaponServices.m_hLastWeapon", handle(wpn.index, wpn.serial)}});
  // The view model follows the weapon.
  upd(30 + player, filler_props("CCSGOViewModel", 6));
  w_->event("item_equip", {{"userid", 4, int64_t{controller(player) - 1}}});
}

void Match::start_round(uint32_t round) {
  w_->event("round_prestart", {});
  w_->event("round_start", {});
  upd(42, {{"m_pGameRules.m_bFreezePeriod", true}, {"m_pGameRules.m_eRoundWinReason", int64_t{0}}});
  // What lies on the ground goes; the dead come back with a knife and a
  // pistol; the ragdolls go.
  for (auto& wpn : weapons_) {
    // Guns still carried have an owner and stay for the next round. The entry itself is kept so
    // that the positions of the others do not shift.
    if (wpn.owner < 0 && wpn.index >= 0) {
      drop(wpn.index);
      give_back(wpn.index);
      wpn.index = -1;
    }
  }
  if (planted_ >= 0) {
    drop(planted_);
    give_back(planted_);
    planted_ = -1;
  }
  // Passes the bomb along by round: player 5 in round 0, 6 in round 1, and 5 again in round 5.
  carrier_ = 5 + static_cast<int>(round % 5);
  // There is no bomb in the first round or after a plant, which turned it into the planted one. An
  // unplanted bomb carries over with its entity.
  if (c4_ < 0) {
    c4_ = take_index();
    c4_serial_ = serial_[c4_];
    make(c4_, cls("CC4"), some_fields("CC4", 0.3) + Props{{"m_hOwnerEntity", handle(pawn(carrier_), 1)}} + at(players_[5].pos));
    w_->event("bomb_pickup", {{"userid", 4, int64_t{controller(carrier_) - 1}}});
  }
  deaths_[0] = deaths_[1] = 0;
  for (int p = 0; p < kPlayers; ++p) {
    Player& pl = players_[static_cast<size_t>(p)];
    if (pl.ragdoll >= 0) {
      drop(pl.ragdoll);
      give_back(pl.ragdoll);
      pl.ragdoll = -1;
    }
    pl.pos = {p * 150.0 - 700, (p < 5 ? -1200.0 : 1200.0), 64};
    // Adds 1900, 2400 or 2900 by round and caps the sum at 16000. Round 0 adds nothing; a player
    // who still has his first 800 then gets 2400 in round 1 and holds 3200.
    pl.money = std::min<int64_t>(16000, pl.money + (round == 0 ? 0 : 1900 + 500 * (round % 3)));
    // Only those who died, or everyone in the first round, are checked for equipment. `kill` takes
    // a gun and the grenades but not the knife, so the inner tests replace just what is missing.
    if (!pl.alive || round == 0) {
      if (pl.knife < 0) pl.knife = new_weapon(p, "CKnife", 42);
      if (pl.pistol < 0) pl.pistol = new_weapon(p, p < 5 ? "CWeaponHKP2000" : "CWeaponGlock", p < 5 ? 32u : 4u);
    }
    pl.alive = true;
    pl.health = 100;
    // The position is sent in full because the player has jumped back to his start, possibly
    // across cells.
    upd(pawn(p), origin(pl, true) + Props{{"m_iHealth", int64_t{100}}, {"m_lifeState", uint64_t{0}},
                                          {"m_bRagdollEnabled", false}});
    upd(controller(p), {{"m_pInGameMoneyServices.m_iAccount", pl.money}, {"m_iPawnHealth", int64_t{100}}});
    // Makes `equip` send the pistol even if it was the active weapon when the last round ended.
    pl.active = -1;
    equip(p, pl.pistol);
  }
  w_->event("round_poststart", {});
}

void Match::freeze_tick(uint32_t in_round) {
  // Buys in the middle of the freeze time, one player a tick.
  if (in_round < 64 || in_round >= 64 + 12 * kPlayers || in_round % 12 != 0) return;
  // The ticks that pass the test are the multiples of 12 from 72 to 180, ten in all: 72 gives (72
  // - 64) / 12 = 0 and 180 gives 116 / 12 = 9, so each player has exactly one turn.
  int p = static_cast<int>((in_round - 64) / 12);
  Player& pl = players_[static_cast<size_t>(p)];
  // Someone who kept his gun buys none. Nobody can pay 2700 out of the 800 of round 0, so that
  // round is played with pistols.
  if (pl.primary < 0 && pl.money >= 2700) {
    bool ct = p < 5;
    const char* c = ct ? (p == 0 ? "CWeaponAWP" : "CWeaponM4A1") : (p == 9 ? "CWeaponAWP" : "CAK47");
    uint64_t item = std::string(c) == "CWeaponAWP" ? 9 : ct ? 16 : 7;
    pl.primary = new_weapon(p, c, item);
    pl.money -= 2700;
    w_->event("item_purchase", {{"userid", 4, int64_t{controller(p) - 1}}, {"team", 4, int64_t{team(p)}},
                                {"weapon", 1, std::string("weapon_") + (item == 9 ? "awp" : ct ? "m4a1" : "ak47")}});
  }
  // Armour, and two grenades of the five kinds in turn.
  upd(pawn(p), {{"m_ArmorValue", int64_t{100}}, {"m_pItemServices.m_bHasHelmet", true}});
  static const char* kNadeClasses[] = {"CSmokeGrenade", "CFlashbang", "CHEGrenade", "CMolotovGrenade", "CDecoyGrenade"};
  static const uint64_t kNadeItems[] = {45, 43, 44, 46, 47};
  // Twenty grenades among the ten players: six smokes, six flashes, four
  // HE grenades, three fire grenades and a decoy.
  static const int kPlan[20] = {0, 1, 0, 1, 2, 0, 1, 3, 0, 1, 2, 3, 0, 1, 2, 0, 1, 3, 2, 4};
  // Up to two new grenades, but no more than three in hand, so grenades left from the last round
  // reduce what is bought.
  for (int k = 0; k < 2 && pl.nades.size() < 3; ++k) {
    // At these ticks `now_ / kRound` equals the round number, which moves the plan on by one place
    // each round. In round 0, player 3 reads places 6 and 7 and gets kinds 1 and 3, a flash and a
    // fire grenade.
    int kind = kPlan[(2 * p + k + static_cast<int>(now_ / kRound)) % 20];
    pl.nades.push_back(new_weapon(p, kNadeClasses[kind], kNadeItems[kind]));
    // Each kind has its ammunition slot, 13 for smoke to 17 for the decoy; `throw_nade` clears the
    // same slot.
    upd(pawn(p), {{"m_pWeaponServices.m_iAmmo#" + std::to_string(13 + kind), uint64_t{1}}});
  }
  if (p < 5) upd(pawn(p), {{"m_pItemServices.m_bHasDefuser", true}});
  upd(controller(p), {{"m_pInGameMoneyServices.m_iAccount", pl.money}});
  equip(p, pl.primary >= 0 ? pl.primary : pl.pistol);
}

void Match::kill(int victim, int attacker) {
  Player& v = players_[static_cast<size_t>(victim)];
  // Written before the health is set to 0 below, since the damage reported is all the health the
  // victim had left.
  w_->event("player_hurt", {{"userid", 4, int64_t{controller(victim) - 1}}, {"attacker", 4, int64_t{controller(attacker) - 1}},
                            {"health", 5, uint64_t{0}}, {"dmg_health", 4, int64_t{v.health}},
                            {"weapon", 1, std::string("ak47")}, {"hitgroup", 5, uint64_t{1}}});
  // No assister is slot 65535: a key left out reads as slot 0, player 0.
  w_->event("player_death", {{"userid", 4, int64_t{controller(victim) - 1}}, {"attacker", 4, int64_t{controller(attacker) - 1}},
                             {"assister", 4, int64_t{65535}}, {"weapon", 1, std::string("ak47")},
                             {"headshot", 6, rng_.chance(0.4)}});
  v.alive = false;
  v.health = 0;
  // From here `every_tick` counts the 64 ticks during which the ragdoll still moves.
  v.died = now_;
  // The bare property gives the array's length, and the ones with "#" its elements. The length
  // goes first so that the 16 elements have a place.
  Props ragdoll_pose{{"m_RagdollPose.m_Transforms", uint64_t{16}}};
  for (int b = 0; b < 16; ++b)
    ragdoll_pose.push_back({"m_RagdollPose.m_Transforms#" + std::to_string(b),
                            std::array<float, 3>{float(v.pos[0] + b), float(v.pos[1]), float(v.pos[2] + 4 * b)}});
  upd(pawn(victim), Props{{"m_iHealth", int64_t{0}}, {"m_lifeState", uint64_t{2}}, {"m_bRagdollEnabled", true},
                          {"m_flDeathTime", double(now_) / 64}, {"m_pWeaponServices.m_hActiveWeapon", kNone}} +
                        ragdoll_pose);
  upd(controller(victim), {{"m_iPawnHealth", int64_t{0}}, {"m_iPawnLifetimeEnd", int64_t(now_)}});
  // The ragdoll, moved for a second.
  v.ragdoll = take_index();
  v.ragdoll_serial = serial_[v.ragdoll];
  // Declares 16 positions, the number by which `every_tick` wraps the elements it moves; the two
  // have to agree.
  make(v.ragdoll, cls("CRagdollProp"), some_fields("CRagdollProp", 0.3) + at(v.pos) +
                                           Props{{"m_ragPos", uint64_t{16}}, {"m_hRagdollSource", handle(pawn(victim), 1)}});
  // The best gun falls; the grenades go with the player.
  int gun = v.primary >= 0 ? v.primary : v.pistol;
  if (gun >= 0) {
    Weapon& wpn = weapons_[static_cast<size_t>(gun)];
    // Having no owner is what makes `start_round` clear the gun away if nobody picks it up before
    // then.
    wpn.owner = -1;
    upd(wpn.index, Props{{"m_hOwnerEntity", kNone}} + at(v.pos));
    w_->event("item_remove", {{"userid", 4, int64_t{controller(victim) - 1}}, {"item", 1, std::string("gun")},
                              {"defindex", 4, static_cast<int64_t>(wpn.item)}});
    (v.primary >= 0 ? v.primary : v.pistol) = -1;
    dropped_.push_back(gun);
  }
  // The entities are removed but the entries stay, marked by -1, because other weapons are
  // addressed by their place in the vector.
  for (int n : v.nades) {
    drop(weapons_[static_cast<size_t>(n)].index);
    give_back(weapons_[static_cast<size_t>(n)].index);
    weapons_[static_cast<size_t>(n)].index = -1;
  }
  v.nades.clear();
  v.active = -1;
  if (victim == carrier_ && c4_ >= 0) {
    w_->event("bomb_dropped", {{"userid", 4, int64_t{controller(victim) - 1}}});
    upd(c4_, Props{{"m_hOwnerEntity", kNone}} + at(v.pos));
    // The first living T player takes the bomb in the same tick. The victim is already marked dead
    // and cannot be chosen. `upd` merges both owner changes, so the entity gets only the new
    // owner, along with the position of the drop, while both events are written. If no one is
    // left, the carrier stays dead and no plant follows.
    for (int p = 5; p < kPlayers; ++p)
      if (players_[static_cast<size_t>(p)].alive) {
        carrier_ = p;
        upd(c4_, {{"m_hOwnerEntity", handle(pawn(p), 1)}});
        w_->event("bomb_pickup", {{"userid", 4, int64_t{controller(p) - 1}}});
        break;
      }
  }
  deaths_[victim < 5 ? 1 : 0] += 1;
}

// `which` is a place in the player's `nades` and must be valid. The weapon entity is removed and a
// projectile with an index of its own takes over; the index just given back is not reused for it,
// because `take_index` waits 64 ticks.
void Match::throw_nade(int p, size_t which) {
  Player& pl = players_[static_cast<size_t>(p)];
  int wid = pl.nades[which];
  Weapon& wpn = weapons_[static_cast<size_t>(wid)];
  static const char* kProjectiles[] = {"CSmokeGrenadeProjectile", "CFlashbangProjectile", "CHEGrenadeProjectile",
                                       "CMolotovProjectile", "CMolotovProjectile", "CDecoyProjectile"};
  // Both fire grenades have item 46, so the side decides: 4 for CT, 3 for T. Anything not listed
  // counts as the decoy.
  int kind = wpn.item == 45 ? 0 : wpn.item == 43 ? 1 : wpn.item == 44 ? 2 : wpn.item == 46 ? (p < 5 ? 4 : 3) : 5;
  drop(wpn.index);
  give_back(wpn.index);
  wpn.index = -1;
  pl.nades.erase(pl.nades.begin() + static_cast<std::ptrdiff_t>(which));
  // Turns the projectile's kind back into the slot used at the purchase: both fire kinds go to 16
  // and the decoy to 17.
  upd(pawn(p), {{"m_pWeaponServices.m_iAmmo#" + std::to_string(13 + (kind == 4 ? 3 : kind == 5 ? 4 : kind)), uint64_t{0}}});
  Nade n;
  n.index = take_index();
  n.serial = serial_[n.index];
  n.kind = kind;
  n.thrower = p;
  n.thrown = now_;
  // Bursts 40 to 89 ticks after the throw. The flight time is therefore never zero, which the
  // division in `nades_tick` needs.
  n.burst = now_ + 40 + rng_.below(50);
  n.from = {pl.pos[0], pl.pos[1], pl.pos[2] + 64};
  n.to = {pl.pos[0] + 300 + rng_.below(600), pl.pos[1] + rng_.below(400), pl.pos[2]};
  // At 64 ticks a second a smoke stays 18 seconds and a decoy 15, the others 8 ticks. For a fire
  // grenade this is provisional: `nades_tick` sets a new end when the fire starts.
  n.gone = n.burst + (kind == 0 ? 1152 : kind == 5 ? 960 : 8);
  make(n.index, cls(kProjectiles[kind]), some_fields(kProjectiles[kind], 0.3) + at(n.from) +
                                             Props{{"m_hThrower", handle(pawn(p), 1)}, {"m_iTeamNum", uint64_t(team(p))}});
  nades_.push_back(n);
}

void Match::nades_tick() {
  // Kinds 3 and 4 have no name here, since they take the branch that starts a fire and never reach
  // this table.
  static const char* kBurst[] = {"smokegrenade_detonate", "flashbang_detonate", "hegrenade_detonate", "", "", "decoy_started"};
  for (auto& n : nades_) {
    if (n.index < 0 && n.fire < 0) continue;
    if (n.index >= 0 && now_ < n.burst) {
      // The part of the flight done, from 0 up to just below 1. On the tick of the throw it is 0,
      // and the update merges into the creation still waiting in `changes_`.
      double a = double(now_ - n.thrown) / double(n.burst - n.thrown);
      std::array<double, 3> x{n.from[0] + (n.to[0] - n.from[0]) * a, n.from[1] + (n.to[1] - n.from[1]) * a,
                              n.from[2] + 200 * a * (1 - a)};
      // The height follows an arc of 200 * a * (1 - a), at most 50 units halfway, and 200 - 400 *
      // a is its slope: upward at first, 0 at the middle, then downward.
      upd(n.index, at(x) + Props{{"m_vecVelocity.m_vecX", 400.0}, {"m_vecVelocity.m_vecZ", 200 - 400 * a}});
    } else if (n.index >= 0 && now_ == n.burst) {
      Props ev;
      if (n.kind == 3 || n.kind == 4) {
        // A fire instead of a detonation: the projectile goes, the fire
        // spreads for seven seconds.
        drop(n.index);
        give_back(n.index);
        n.index = -1;
        n.fire = take_index();
        n.fire_serial = serial_[n.fire];
        make(n.fire, cls("CInferno"), some_fields("CInferno", 0.3) + at(n.to) +
                                          Props{{"m_fireCount", int64_t{0}}, {"m_nFireLifetime", 7.0}});
        w_->event("inferno_startburn", {{"entityid", 3, int64_t{n.fire}}, {"x", 2, n.to[0]}, {"y", 2, n.to[1]}, {"z", 2, n.to[2]}});
        // Replaces the end set at the throw, which lay only 8 ticks ahead and would have put the
        // fire out at once.
        n.gone = now_ + 448;
      } else {
        w_->event(kBurst[n.kind], {{"entityid", 3, int64_t{n.index}}, {"x", 2, n.to[0]}, {"y", 2, n.to[1]}, {"z", 2, n.to[2]}});
        upd(n.index, {{"m_bDidSmokeEffect", true}});
      }
    } else if (n.fire >= 0 && now_ < n.gone && (now_ - n.burst) % 8 == 0 && n.fires < 40) {
      // One more flame every 8 ticks, the first 8 ticks after the burst. The limit of 40 is
      // reached after 320 ticks, before the fire ends at 448. The count is raised together with
      // the element, so the new position lies within it.
      std::string k = std::to_string(n.fires);
      upd(n.fire, {{"m_fireCount", int64_t{n.fires + 1}},
                   {"m_firePositions#" + k, std::array<float, 3>{float(n.to[0] + 8 * n.fires), float(n.to[1] + 5 * n.fires), float(n.to[2])}},
                   {"m_bFireIsBurning#" + k, true}});
      n.fires += 1;
    }
    // Tested apart from the chain above, because the last tick has to clean up whichever entity
    // remains, projectile or fire.
    if (now_ == n.gone) {
      if (n.fire >= 0) {
        w_->event("inferno_expire", {{"entityid", 3, int64_t{n.fire}}});
        drop(n.fire);
        give_back(n.fire);
        n.fire = -1;
      } else if (n.index >= 0) {
        if (n.kind == 0) w_->event("smokegrenade_expired", {{"entityid", 3, int64_t{n.index}}, {"x", 2, n.to[0]}, {"y", 2, n.to[1]}});
        if (n.kind == 5) w_->event("decoy_detonate", {{"entityid", 3, int64_t{n.index}}, {"x", 2, n.to[0]}, {"y", 2, n.to[1]}});
        drop(n.index);
        give_back(n.index);
        n.index = -1;
      }
    }
  }
  // Erased after the loop, not inside it, so the iteration and the references into `nades_` stay
  // valid.
  std::erase_if(nades_, [](const Nade& n) { return n.index < 0 && n.fire < 0; });
}

// `l` counts ticks since the freeze ended, from 0 to 4991. Shots, hurts and footsteps happen by
// chance; kills, pickups, throws and the plant come at set values of `l`, which must stay below
// 4992 to happen at all.
void Match::live_tick(uint32_t round, uint32_t l) {
  // Spreads a number per round over the play as a chance per tick: 200 shots give 200 / 4992,
  // about 4 in 100. The number is an average, not a promise.
  auto at_rate = [&](int per_round) { return rng_.chance(double(per_round) / kLive); };
  auto alive_of = [&](int side) {
    std::vector<int> out;
    for (int p = side == 3 ? 0 : 5; p < (side == 3 ? 5 : 10); ++p)
      if (players_[static_cast<size_t>(p)].alive) out.push_back(p);
    return out;
  };
  // Starts at a random player and goes round once, so one who fits is found if there is one;
  // otherwise the result is -1.
  auto someone = [&](auto&& fits) {
    int from = static_cast<int>(rng_.below(kPlayers));
    for (int k = 0; k < kPlayers; ++k)
      if (fits(players_[static_cast<size_t>((from + k) % kPlayers)])) return (from + k) % kPlayers;
    return -1;
  };
  if (at_rate(kShots)) {
    int p = someone([](const Player& x) { return x.alive && x.active >= 0; });
    if (p >= 0) {
      Player& pl = players_[static_cast<size_t>(p)];
      const Weapon& wpn = weapons_[static_cast<size_t>(pl.active)];
      w_->event("weapon_fire", {{"userid", 4, int64_t{controller(p) - 1}}, {"weapon", 1, std::string("weapon_ak47")}});
      upd(wpn.index, {{"m_iClip1", int64_t{20 + rng_.below(10)}}, {"m_fLastShotTime", double(now_) / 64},
                      {"m_flRecoilIndex", rng_.unit() * 4}, {"m_nNextPrimaryAttackTick", uint64_t{now_ + 6}}});
      upd(pawn(p), {{"m_iShotsFired", int64_t{1 + rng_.below(4)}}});
    }
  }
  // `kill` writes a hurt event of its own, so the kills are taken off the 25 and 18 are aimed for
  // here. A draw that hits a dead or weak player is dropped.
  if (at_rate(kHurts - kKills)) {
    int v = static_cast<int>(rng_.below(kPlayers));
    Player& pl = players_[static_cast<size_t>(v)];
    auto foes = alive_of(v < 5 ? 2 : 3);
    // With more than 30 health and at most 29 damage, the victim keeps at least 2. Death therefore
    // comes from `kill` alone, which also makes the ragdoll and drops the gun.
    if (pl.alive && pl.health > 30 && !foes.empty()) {
      int a = foes[rng_.below(static_cast<uint32_t>(foes.size()))];
      int dmg = 10 + static_cast<int>(rng_.below(20));
      pl.health -= dmg;
      w_->event("player_hurt", {{"userid", 4, int64_t{controller(v) - 1}}, {"attacker", 4, int64_t{controller(a) - 1}},
                                {"health", 5, uint64_t(pl.health)}, {"dmg_health", 4, int64_t{dmg}},
                                {"weapon", 1, std::string("ak47")}, {"hitgroup", 5, uint64_t{2}}});
      upd(pawn(v), {{"m_iHealth", int64_t{pl.health}}});
      upd(controller(v), {{"m_iPawnHealth", int64_t{pl.health}}});
    }
  }
  // The kills of a round at even spacing, never a whole side.
  for (int k = 0; k < kKills; ++k) {
    // Falls on 600, 1200 and so on up to 4200.
    if (l != 600 + static_cast<uint32_t>(k) * 600) continue;
    // The sides take turns and the round shifts the order: in round 0 the first victim is a T
    // player, in round 1 a CT player. With seven kills, the side that starts can lose four and
    // keep one.
    int side = (k + static_cast<int>(round)) % 2 ? 3 : 2;
    auto victims = alive_of(side), foes = alive_of(side == 3 ? 2 : 3);
    if (victims.size() <= 1 || foes.empty()) continue;
    int victim = victims[rng_.below(static_cast<uint32_t>(victims.size()))];
    kill(victim, foes[rng_.below(static_cast<uint32_t>(foes.size()))]);
  }
  // Guns picked up from the ground, the taker's own dropped for it.
  for (int k = 0; k < kPickups; ++k) {
    if (l != 1500 + static_cast<uint32_t>(k) * 900) continue;
    // Guns cleared away at the start of a round are still in the list. They have to go first, or a
    // player could pick up a weapon whose entity no longer exists.
    std::erase_if(dropped_, [&](int g) { return weapons_[static_cast<size_t>(g)].index < 0; });
    int p = someone([](const Player& x) { return x.alive; });
    if (dropped_.empty() || p < 0) continue;
    int gun = dropped_.back();
    dropped_.pop_back();
    Player& pl = players_[static_cast<size_t>(p)];
    if (pl.primary >= 0) {
      Weapon& own = weapons_[static_cast<size_t>(pl.primary)];
      own.owner = -1;
      upd(own.index, Props{{"m_hOwnerEntity", kNone}} + at(pl.pos));
      w_->event("item_remove", {{"userid", 4, int64_t{controller(p) - 1}}, {"item", 1, std::string("gun")},
                                {"defindex", 4, static_cast<int64_t>(own.item)}});
      // Goes to the front while pickups take from the back, so the gun just laid down is the last
      // to be picked up again.
      dropped_.insert(dropped_.begin(), pl.primary);
    }
    Weapon& wpn = weapons_[static_cast<size_t>(gun)];
    wpn.owner = p;
    pl.primary = gun;
    upd(wpn.index, {{"m_hOwnerEntity", handle(pawn(p), 1)}});
    w_->event("item_pickup", {{"userid", 4, int64_t{controller(p) - 1}}, {"item", 1, std::string("gun")},
                              {"silent", 6, false}, {"defindex", 4, static_cast<int64_t>(wpn.item)}});
    pl.active = -1;
    equip(p, gun);
  }
  // Grenades at even spacing, each kind from a player who holds one.
  static const uint64_t kThrows[kGrenades] = {45, 43, 44, 45, 43, 46, 45, 43, 44, 45, 43, 46, 45, 43, 44, 47};
  for (int k = 0; k < kGrenades; ++k) {
    if (l != 250 + static_cast<uint32_t>(k) * 290) continue;
    auto holds = [&](uint64_t item) {
      // `item` is captured by copy because the returned predicate outlives the call whose
      // parameter it is; a reference would dangle.
      return [&, item](const Player& x) {
        return x.alive && std::any_of(x.nades.begin(), x.nades.end(), [&](int n) { return item == 0 || weapons_[static_cast<size_t>(n)].item == item; });
      };
    };
    // Looks first for someone who holds the planned kind, then, with 0, for anyone with a grenade
    // at all. If nobody has one, this throw is left out.
    int p = someone(holds(kThrows[k]));
    if (p < 0) p = someone(holds(0));
    if (p < 0) continue;
    auto& nades = players_[static_cast<size_t>(p)].nades;
    auto it = std::find_if(nades.begin(), nades.end(), [&](int n) { return weapons_[static_cast<size_t>(n)].item == kThrows[k]; });
    // When the second search found the player, he does not hold the planned kind, so his first
    // grenade is thrown.
    throw_nade(p, it == nades.end() ? 0 : static_cast<size_t>(it - nades.begin()));
  }
  if (rng_.chance(kFootstepsPerTick)) {
    int p = static_cast<int>(rng_.below(kPlayers));
    if (players_[static_cast<size_t>(p)].alive) w_->event("player_footstep", {{"userid", 4, int64_t{controller(p) - 1}}});
  }
  // The bomb: planted in every other round, exploding or defused.
  if (round % 2 == 0 && c4_ >= 0 && players_[static_cast<size_t>(carrier_)].alive) {
    if (l == 1900) w_->event("bomb_beginplant", {{"userid", 4, int64_t{controller(carrier_) - 1}}});
    // The carrier has to be alive at this tick too, so a death after the start of the plant passes
    // the task to the new carrier.
    if (l == 2100) {
      w_->event("bomb_planted", {{"userid", 4, int64_t{controller(carrier_) - 1}}});
      drop(c4_);
      give_back(c4_);
      // Tells `start_round` to make a new bomb, as the carried one has become the planted entity.
      c4_ = -1;
      planted_ = take_index();
      planted_serial_ = serial_[planted_];
      // `run` lets the bomb go off 2560 ticks later, the 40 seconds of the timer at 64 ticks a
      // second.
      planted_at_ = now_;
      make(planted_, cls("CPlantedC4"), some_fields("CPlantedC4", 0.3) + at(players_[static_cast<size_t>(carrier_)].pos) +
                                            Props{{"m_flTimerLength", 40.0}});
    }
  }
}

void Match::end_round(uint32_t round, int winner, int reason) {
  (void)round;
  // `winner` must be 2 or 3, which become places 0 and 1; other values would fall outside the
  // array.
  scores_[winner - 2] += 1;
  ++rounds_played_;
  upd(winner == 2 ? 40 : 41, {{"m_iScore", scores_[winner - 2]}});
  upd(42, {{"m_pGameRules.m_totalRoundsPlayed", int64_t{rounds_played_}}, {"m_pGameRules.m_eRoundWinReason", int64_t{reason}}});
  w_->event("round_end", {{"winner", 5, uint64_t(winner)}});
  w_->event("round_officially_ended", {});
}

void Match::every_tick(uint32_t t, bool live) {
  for (int p = 0; p < kPlayers; ++p) {
    upd(controller(p), {{"m_nTickBase", uint64_t{t * 2}}});
    // Each player's ping changes every 64 ticks, player p's when the remainder is p, so no two
    // change in the same tick.
    if (t % 64 == static_cast<uint32_t>(p)) upd(controller(p), {{"m_iPing", uint64_t{20 + rng_.below(30)}}});
    Player& pl = players_[static_cast<size_t>(p)];
    if (!pl.alive) {
      // For 64 ticks after the death, on even ticks, four of the 16 positions change; the starting
      // element moves with the tick, so the updates wander through the whole array.
      if (pl.ragdoll >= 0 && t - pl.died < 64 && t % 2 == 0) {
        Props pose;
        for (int b = 0; b < 4; ++b)
          pose.push_back({"m_ragPos#" + std::to_string((t + static_cast<uint32_t>(b)) % 16),
                          std::array<float, 3>{float(pl.pos[0] + b), float(pl.pos[1] - b), float(pl.pos[2])}});
        upd(pl.ragdoll, std::move(pose));
      }
      continue;
    }
    float yaw = static_cast<float>((t * 3 + static_cast<uint32_t>(p) * 36) % 360);
    // Elements are chosen modulo 8, 4 and 48, the lengths `run` gives these arrays when it creates
    // the pawn. A larger divisor here would address elements beyond the end. The offsets 3 and 5,
    // and 2, keep the elements of one tick distinct.
    Props props{{"m_angEyeAngles", std::array<float, 3>{185, yaw, 0}},
                {"m_thirdPersonHeading", std::array<float, 3>{0, yaw, 0}},
                {kVars + "m_PredFloatVariables#" + std::to_string(t % 8), rng_.unit()},
                {kVars + "m_PredFloatVariables#" + std::to_string((t + 3) % 8), rng_.unit()},
                {"m_networkAnimTiming#" + std::to_string(t % 4), uint64_t{rng_.below(256)}}};
    if (live) {
      // One circle takes 4096 ticks, and each player starts one radian further on. The radius is
      // 400 around the place where he starts the round.
      double a = (t % 4096) / 4096.0 * 6.283185307179586 + p;
      pl.pos = {p * 150.0 - 700 + 400 * std::cos(a), (p < 5 ? -1200.0 : 1200.0) + 400 * std::sin(a), 64};
      // A jump fills the first 40 of every 640 ticks; the shift of 97 ticks per player keeps the
      // jumps apart. `origin` reads this flag to decide whether to send the height, so it is set
      // before that call.
      pl.jumping = (t + static_cast<uint32_t>(p) * 97) % 640 < 40;
      if (pl.jumping) pl.pos[2] += 40 * std::sin(((t + static_cast<uint32_t>(p) * 97) % 640) / 40.0 * 3.14159);
      if ((t + static_cast<uint32_t>(p) * 97) % 640 == 0) {
        upd(pawn(p), {{"m_fFlags", uint64_t{0}}});
        w_->event("player_jump", {{"userid", 4, int64_t{controller(p) - 1}}});
      }
      // Gives back the value 1 the pawn was created with, 40 ticks after the start of the jump
      // cleared it.
      if ((t + static_cast<uint32_t>(p) * 97) % 640 == 40) upd(pawn(p), {{"m_fFlags", uint64_t{1}}});
      props = props + origin(pl, false) +
              Props{{"CBodyComponent.m_skeletonInstance.m_angRotation", std::array<float, 3>{0, yaw, 0}},
                    {"m_vecVelocity.m_vecX", 250 * std::cos(a)}, {"m_vecVelocity.m_vecY", 250 * std::sin(a)},
                    {kVars + "m_PredFloatVariables#" + std::to_string((t + 5) % 8), rng_.unit()},
                    {"m_networkAnimTiming#" + std::to_string((t + 2) % 4), uint64_t{rng_.below(256)}}};
      // Six elements a tick, 7 apart: from 0 they are 0, 7, 14, 21, 28 and 35, all different
      // within the 48.
      for (int k = 0; k < kPoseElements; ++k)
        props.push_back({"CBodyComponent.m_animationController.m_serializedPoseRecipeAG2#" + std::to_string((t * 5 + static_cast<uint32_t>(k) * 7) % 48),
                         uint64_t{rng_.below(256)}});
      if (rng_.chance(0.3)) props.push_back({"m_flSlopeDropHeight", rng_.unit() * 8});
      if (rng_.chance(0.3)) props.push_back({"m_vHeadConstraintOffset", std::array<float, 3>{0, 0, float(rng_.unit())}});
    }
    upd(pawn(p), std::move(props));
  }
  // Active weapons settle.
  for (int k = 0; k < kWeaponsPerTick; ++k) {
    // With five weapons a tick, players 0 to 4 have their turn on even ticks and 5 to 9 on odd
    // ones.
    const Player& pl = players_[(t * kWeaponsPerTick + static_cast<uint32_t>(k)) % kPlayers];
    if (pl.alive && pl.active >= 0) upd(weapons_[static_cast<size_t>(pl.active)].index, {{"m_fAccuracyPenalty", rng_.unit() / 10}});
  }
  for (int k = 0; k < kChickensPerTick; ++k) {
    // Six of the eight chickens in a row, wrapping round: tick 1 moves 6, 7, 0, 1, 2 and 3.
    int c = static_cast<int>((t * kChickensPerTick + static_cast<uint32_t>(k)) % kChickens);
    double a = t / 300.0 + c;
    std::array<double, 3> x{2000 + 100 * std::cos(a) + 300 * c, 2000 + 100 * std::sin(a), 0};
    Props props{{"m_flSimulationTime", uint64_t{t}},
                {kOrigin + "m_vecX", std::fmod(x[0] + 16384, 512)},
                {kOrigin + "m_vecY", std::fmod(x[1] + 16384, 512)},
                {"CBodyComponent.m_skeletonInstance.m_angRotation", std::array<float, 3>{0, float(std::fmod(a * 57, 360)), 0}},
                {"CBodyComponent.m_animationController.m_serializedPoseRecipeAG2#" + std::to_string(t % 24), uint64_t{rng_.below(256)}},
                {"CBodyComponent.m_animationController.m_serializedPoseRecipeAG2#" + std::to_string((t + 7) % 24), uint64_t{rng_.below(256)}}};
    upd(50 + c, std::move(props));
  }
  for (int k = 0; k < kPropsPerTick; ++k)
    upd(60 + static_cast<int>((t * kPropsPerTick + static_cast<uint32_t>(k)) % kProps),
        {{"m_flSimulationTime", uint64_t{t}}, {"CBodyComponent.m_animationController.m_flSeqFixedCycle", rng_.unit()}});
  if (t % 64 == 32) {
    upd(43, filler_props("CCSPlayerResource", 10));
    // The rules are no entity of their own but a table behind the proxy's pointer, so their paths
    // need the "m_pGameRules" prefix.
    upd(42, filler_props("CCSGameRules", 2, "m_pGameRules"));
  }
  // The packet's other messages: the tick, an opaque block, user messages
  // and others.
  auto opaque = [&](uint32_t type, uint32_t size) {
    std::string body(size, '\0');
    for (auto& ch : body) ch = static_cast<char>(rng_.below(256));
    w_->raw_message(type, body);
  };
  // Two draws in one expression keep their order here: since C++17 the object of a chained call is
  // evaluated before the arguments of that call.
  w_->raw_message(4, Proto().varint(1, t).varint(2, 100 + rng_.below(50)).varint(3, 2000 + rng_.below(500)).str());
  opaque(76, 140 + rng_.below(20));
  if (rng_.chance(kUserMessagesPerTick)) opaque(208, 30 + rng_.below(30));
  if (rng_.chance(kOtherMessagesPerTick)) opaque(452, 60 + rng_.below(80));
}

// Sends every fixed entity in tick 1, then plays the remaining ticks. Later updates count on these
// entities and array lengths being there, so a new fixed entity belongs in this first part. With
// fewer than two ticks asked for, tick 1 is still written.
std::vector<uint8_t> Match::run() {
  // Tick 1: the world, the players, the game's bookkeeping, chickens and
  // the map's props.
  now_ = 1;
  next_index_ = 100;
  make(0, cls("CWorld"), some_fields("CWorld", 0.5));
  for (int p = 0; p < kPlayers; ++p) {
    Player& pl = players_[static_cast<size_t>(p)];
    pl.pos = {p * 150.0 - 700, (p < 5 ? -1200.0 : 1200.0), 64};
    make(controller(p), cls("CCSPlayerController"),
         some_fields("CCSPlayerController", 0.5) +
             Props{{"m_iTeamNum", uint64_t(team(p))}, {"m_steamID", first_steam_id_ + static_cast<uint64_t>(p)},
                   {"m_iszPlayerName", "Player " + std::to_string(p)}, {"m_hPlayerPawn", handle(pawn(p), 1)},
                   {"m_hPawn", handle(pawn(p), 1)}, {"m_iConnected", uint64_t{0}},
                   {"m_pInGameMoneyServices.m_iAccount", int64_t{800}}});
    make(pawn(p), cls("CCSPlayerPawn"),
         some_fields("CCSPlayerPawn", 0.5) + origin(pl, true) +
             Props{{"m_iTeamNum", uint64_t(team(p))}, {"m_angEyeAngles", std::array<float, 3>{180, 180, 0}},
                   {"m_fFlags", uint64_t{1}}, {"m_iHealth", int64_t{100}}, {"m_lifeState", uint64_t{0}},
                   {kVars + "m_PredFloatVariables", uint64_t{8}}, {"m_networkAnimTiming", uint64_t{4}},
                   {"CBodyComponent.m_animationController.m_serializedPoseRecipeAG2", uint64_t{48}},
                   {"m_pWeaponServices.m_hMyWeapons", uint64_t{3}}});
    make(30 + p, cls("CCSGOViewModel"), some_fields("CCSGOViewModel", 0.5) + Props{{"m_hOwnerEntity", handle(pawn(p), 1)}});
  }
  // Index 40 is team 2 and index 41 team 3, the pair from which `end_round` picks the winner's
  // entity.
  make(40, cls("CCSTeam"), {{"m_iTeamNum", uint64_t{2}}, {"m_iScore", int64_t{0}}, {"m_szClanTeamname", std::string("Reds")}});
  make(41, cls("CCSTeam"), {{"m_iTeamNum", uint64_t{3}}, {"m_iScore", int64_t{0}}, {"m_szClanTeamname", std::string("Blues")}});
  make(42, cls("CCSGameRulesProxy"), {{"m_pGameRules.m_totalRoundsPlayed", int64_t{0}}, {"m_pGameRules.m_iRoundTime", int64_t{115}}});
  make(43, cls("CCSPlayerResource"), some_fields("CCSPlayerResource", 0.5));
  for (int c = 0; c < kChickens; ++c)
    make(50 + c, cls("CChicken"), some_fields("CChicken", 0.5) + at({2000.0 + 300 * c, 2000, 0}) +
                                      Props{{"CBodyComponent.m_animationController.m_serializedPoseRecipeAG2", uint64_t{24}}});
  for (int k = 0; k < kProps; ++k) {
    const char* c = k % 3 == 0 ? "CDynamicProp" : k % 3 == 1 ? "CPhysicsPropMultiplayer" : "CBaseModelEntity";
    make(60 + k, cls(c), some_fields(c, 0.5) + at({100.0 * k, -100.0 * k, 0}));
  }
  // The map's other entities, one of each further class.
  for (size_t i = 0; i < class_of_.size(); ++i)
    if (class_of_[i].starts_with("CMapEntity")) make(1000 + static_cast<int>(i), static_cast<uint32_t>(i), some_fields(class_of_[i], 0.4));
  // `flush` comes before `tick`, here and in the loop: the writer's `tick` writes the packet from
  // what it has been given by then.
  flush();
  w_->tick(1);
  for (uint32_t t = 2; t <= ticks_; ++t) {
    now_ = t;
    // Tick 1 holds the creations, so round 0 runs from tick 2 to 6401 and round 1 starts at 6402.
    uint32_t in_round = (t - 2) % kRound, round = (t - 2) / kRound;
    if (in_round == 0) start_round(round);
    if (in_round < kFreeze) freeze_tick(in_round);
    if (in_round == kFreeze) {
      w_->event("round_freeze_end", {});
      upd(42, {{"m_pGameRules.m_bFreezePeriod", false}});
    }
    // The tick that ends the freeze is also the first tick of play, with `l` at 0.
    bool live = in_round >= kFreeze && in_round < kFreeze + kLive;
    if (live) live_tick(round, in_round - kFreeze);
    // A bomb planted at 2100 goes off at 4660 of the 4992 ticks of play, so the explosion is known
    // before the round is decided. `start_round` resets `planted_`, which keeps an old bomb from
    // matching.
    if (planted_ >= 0 && now_ == planted_at_ + 2560) {
      upd(planted_, {{"m_bHasExploded", true}});
      w_->event("bomb_exploded", {});
    }
    if (in_round == kFreeze + kLive) {
      bool exploded = planted_ >= 0 && now_ >= planted_at_ + 2560;
      // An explosion wins for T. Otherwise the side with fewer deaths wins, and equal deaths are
      // settled by the round: CT for odd rounds, T for even ones.
      int winner = exploded ? 2 : deaths_[0] > deaths_[1] ? 3 : deaths_[1] > deaths_[0] ? 2 : (round % 2 ? 3 : 2);
      end_round(round, winner, exploded ? 1 : winner == 3 ? 8 : 9);
    }
    // Runs after `live_tick`, so a grenade thrown this tick is already in the list. It and
    // `every_tick` also run outside play, so that smokes and fires end on time and the players
    // keep looking around.
    nades_tick();
    every_tick(t, live);
    flush();
    w_->tick(t);
  }
  // Divides by 64 ticks a second to get the playback time.
  return w_->finish(static_cast<float>(ticks_) / 64.0f, static_cast<int32_t>(ticks_));
}

}  // namespace

// Each call builds a fresh `Match`, whose random generators start from fixed seeds, so equal
// arguments lead to the same choices.
std::vector<uint8_t> full_match(uint32_t ticks, const MatchCast& cast) { return Match(ticks, cast).run(); }

}  // namespace cs2_demo::testing
