/*
 * Builds synthetic demo files in memory, from single bits up to whole matches. BitWriter packs bit
 * streams and Proto packs protobuf messages; DemoWriter uses both, writing the file header, field
 * tables and class list on construction. After that create, update, remove and event only collect
 * changes, and tick turns what has gathered into one packet, with the sign-on data put before the
 * first. finish closes the file and fills in an offset near its start. Baselines have to be set
 * before the first tick, and entity changes within a tick must come in ascending index order. The
 * two match functions at the end are scripts that drive this writer.
 */
#include "cs2-demo/tests/demo_writer.hpp"

#include <snappy.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace cs2_demo::testing {

// Bits go in from the lowest up, filling each byte from its low end. buf_ holds just enough bytes
// for n_ bits. With six bits already written, the value 0b1011 in four bits puts its low 11 in
// bits 6 and 7 of the last byte and its high 10 in bits 0 and 1 of a new one.
void BitWriter::bits(uint64_t v, unsigned n) {
  // Stray high bits are cut off here, so callers may pass wider values. A shift by 64 would be
  // undefined, hence the test.
  if (n < 64) v &= (uint64_t{1} << n) - 1;
  while (n > 0) {
    unsigned at = n_ % 8;
    // New bytes start as zero, because the line that stores bits only ORs into them; unused bits
    // of the last byte therefore stay zero.
    if (at == 0) buf_.push_back(0);
    unsigned take = std::min(n, 8 - at);
    buf_.back() |= static_cast<uint8_t>((v & ((1u << take) - 1)) << at);
    v >>= take;
    n -= take;
    n_ += take;
  }
}
// Gives the same stream as calling bits for each byte, but copies the block at once when the
// stream stands at a byte boundary.
void BitWriter::raw(std::string_view s) {
  // The offset holds for the whole string, as adding eight bits leaves it unchanged. When it is
  // not zero there is a last byte, so back() is valid below.
  unsigned at = n_ % 8;
  if (at == 0) {
    buf_.insert(buf_.end(), s.begin(), s.end());
  } else {
    // Each byte's low bits finish the last byte, its high bits begin the next.
    for (char c : s) {
      auto b = static_cast<uint8_t>(c);
      buf_.back() |= static_cast<uint8_t>(b << at);
      // At offset 3, five bits of b finished the old byte and its top three start this one.
      buf_.push_back(static_cast<uint8_t>(b >> (8 - at)));
    }
  }
  n_ += 8 * s.size();
}
void BitWriter::varu32(uint32_t v) { varu64(v); }
// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
// The do loop makes zero take one byte instead of none.
void BitWriter::varu64(uint64_t v) {
  do {
    uint8_t b = v & 0x7F;
    v >>= 7;
    if (v) b |= 0x80;
    bits(b, 8);
  } while (v);
}
// Six bits hold the low four of the value and a two-bit size choice; the choice says whether 0, 4,
// 8 or 28 more bits follow. 300 gives 12 | 32 = 44 in six bits, then 300 >> 4 = 18 in eight, 14
// bits together.
void BitWriter::ubitvar(uint32_t v) {
  if (v < 16) {
    bits(v, 6);
  } else if (v < 256) {
    bits((v & 15) | 16, 6);
    bits(v >> 4, 4);
  } else if (v < 4096) {
    bits((v & 15) | 32, 6);
    bits(v >> 4, 8);
  } else {
    bits((v & 15) | 48, 6);
    bits(v >> 4, 28);
  }
}
// The count of zeros before the first one picks the width: none for 2 bits, one for 4, two for 10,
// three for 17, and four zeros for 31. Bits go out lowest first, so 0b100 appears in the stream as
// 0, 0, 1. A value of 1 << 31 or more does not fit.
void BitWriter::fpv(uint32_t v) {
  if (v < 4) {
    bit(true);
    bits(v, 2);
  } else if (v < 16) {
    bits(0b10, 2);
    bits(v, 4);
  } else if (v < 1024) {
    bits(0b100, 3);
    bits(v, 10);
  } else if (v < (1u << 17)) {
    bits(0b1000, 4);
    bits(v, 17);
  } else {
    bits(0, 4);
    bits(v, 31);
  }
}
// The zero byte is the only mark of the end, so text with a zero inside reads back cut short
// there.
void BitWriter::cstring(const std::string& s) {
  raw(s);
  bits(0, 8);
}
// Copies the bit pattern through memcpy, so the value is not rounded or converted.
void BitWriter::f32(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  bits(u, 32);
}
// The text is in stream order: its first character is the first bit written. This differs from
// bits, where the rightmost digit of a binary literal goes first.
void BitWriter::code(const char* s) {
  for (; *s; ++s) bit(*s == '1');
}
// Takes over exactly o.n_ bits. Going through bytes() would also bring in the zeros that pad the
// last byte.
void BitWriter::append(const BitWriter& o) {
  size_t whole = o.n_ / 8;
  for (size_t i = 0; i < whole; ++i) bits(o.buf_[i], 8);
  if (o.n_ % 8) bits(o.buf_[whole], static_cast<unsigned>(o.n_ % 8));
}
std::string BitWriter::bytes() const { return std::string(buf_.begin(), buf_.end()); }

// The same encoding as BitWriter::varu64, on a string that is always at a byte boundary.
void Proto::raw_varint(uint64_t v) {
  do {
    uint8_t b = v & 0x7F;
    v >>= 7;
    if (v) b |= 0x80;
    s_.push_back(static_cast<char>(b));
  } while (v);
}
// A protobuf key is the field number shifted by three, plus a wire type in the low bits; a varint
// has wire type 0. Returning the object lets calls be chained, and fields come out in call order.
Proto& Proto::varint(uint32_t field, uint64_t v) {
  raw_varint(uint64_t{field} << 3);
  raw_varint(v);
  return *this;
}
// Wire type 5: four bytes follow with no length before them.
Proto& Proto::f32(uint32_t field, float v) {
  raw_varint((uint64_t{field} << 3) | 5);
  char b[4];
  std::memcpy(b, &v, 4);
  s_.append(b, 4);
  return *this;
}
// Wire type 2 serves text, nested messages and packed lists alike. The length comes first, so a
// nested message has to be finished before it is passed in. Field 3 has the key 3 << 3 | 2 = 0x1A.
Proto& Proto::bytes(uint32_t field, const std::string& v) {
  raw_varint((uint64_t{field} << 3) | 2);
  raw_varint(v.size());
  s_ += v;
  return *this;
}

namespace {

// Bits of the path operations in stream order. None is the beginning of another, which is how a
// reader knows where an operation ends and its arguments start.
const char* kOpPlusOne = "0";
const char* kOpPushNAndNonTopological = "110111011";
const char* kOpPopNAndNonTopographical = "1101100011000000";
const char* kOpFinish = "10";

// One step from path `a` to path `b` in one of the game encoder's short
// ops, when one fits; false when none does.
bool compact_step(BitWriter& w, const std::vector<int>& a, const std::vector<int>& b) {
  // a must not be empty, or n - 1 below would wrap round. write_fields starts from the path {-1},
  // so this holds.
  size_t n = a.size();
  auto same_prefix = [&](size_t len) { return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(len), b.begin()); };
  // Same depth, with only the last level moving forward.
  if (b.size() == n && same_prefix(n - 1) && b[n - 1] > a[n - 1]) {
    int d = b[n - 1] - a[n - 1];
    static const char* kPlus[] = {"0", "1110", "110010", "11011111"};  // one to four
    if (d <= 4) {
      // d is at least 1 after the test above, so the index starts at 0.
      w.code(kPlus[d - 1]);
    } else {
      w.code("11010");  // PlusN
      // Steps of one to four have codes of their own, so PlusN counts from five: a step of 9 is
      // written as 4.
      w.fpv(static_cast<uint32_t>(d - 5));
    }
    return true;
  }
  // One level deeper: the last level moves by left and a new level starts at right. From {3} to
  // {6, 2}, left is 3 and right is 2, so the packed form writes 1 | 1 << 3 = 9 in six bits. By the
  // time that form is reached left is at least 2 and right at least 1, so neither subtraction goes
  // below zero.
  if (b.size() == n + 1 && same_prefix(n - 1) && b[n - 1] >= a[n - 1]) {
    int left = b[n - 1] - a[n - 1], right = b[n];
    if (left == 0 && right == 0) w.code("110110001101");
    else if (left == 0) { w.code("110110001100101"); w.fpv(static_cast<uint32_t>(right)); }
    else if (left == 1 && right == 0) w.code("11011010");
    else if (left == 1) { w.code("11000"); w.fpv(static_cast<uint32_t>(right)); }
    else if (right == 0) { w.code("11011100"); w.fpv(static_cast<uint32_t>(left)); }
    else if (left - 2 < 8 && right - 1 < 8) { w.code("1111"); w.bits(static_cast<uint32_t>((left - 2) | (right - 1) << 3), 6); }
    else { w.code("11011001"); w.fpv(static_cast<uint32_t>(left - 2)); w.fpv(static_cast<uint32_t>(right - 1)); }
    return true;
  }
  // Back to a single level from any depth, as from {5, 2} to {6}. The step is written less one, in
  // 3 bits, 6 bits or the longer form by size.
  if (b.size() == 1 && n > 1 && b[0] > a[0]) {
    int d = b[0] - a[0];
    if (d == 1) w.code("110011");  // PopAllButOnePlusOne
    else if (d - 1 < 8) { w.code("110111010"); w.bits(static_cast<uint32_t>(d - 1), 3); }
    else if (d - 1 < 64) { w.code("11011110"); w.bits(static_cast<uint32_t>(d - 1), 6); }
    else { w.code("110110000"); w.fpv(static_cast<uint32_t>(d - 1)); }
    return true;
  }
  // One level up, but not to a single level, which the case before has taken. From {1, 2, 3} to
  // {1, 4} the step is 2 and is written as 1.
  if (b.size() + 1 == n && n > 2 && same_prefix(b.size() - 1) && b.back() > a[b.size() - 1]) {
    int d = b.back() - a[b.size() - 1];
    if (d == 1) w.code("110110001100001");  // PopOnePlusOne
    else { w.code("1101100011000111"); w.fpv(static_cast<uint32_t>(d - 1)); }
    return true;
  }
  // Jumps of two or more levels down end here, for instance; the caller then uses a general
  // operation, having had nothing written to w.
  return false;
}

// Lets a test give a number in whichever type is handy. A double holds integers exactly only up to
// 1 << 53, so callers that need a full 64-bit value take it from the variant directly. Text and
// arrays throw.
double num(const PropValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (auto* u = std::get_if<uint64_t>(&v)) return static_cast<double>(*u);
  if (auto* d = std::get_if<double>(&v)) return *d;
  throw std::logic_error("not a number");
}

// Event names with their keys and key types. An event's place in this list is its id, both in the
// sign-on list and in the events sent later. The type numbers are those that DemoWriter::event
// switches on: 1 text, 2 float, 3 to 5 integers, 6 boolean.
const DemoWriter::EventList& events() {
  // Static, so that the lambda below can use it without a capture, and set up first because that
  // lambda copies it.
  static const std::vector<std::pair<std::string, int>> who{{"userid", 4}, {"userid_pawn", 3}};
  static const std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> list = [] {
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> l;
    l.push_back({"player_death",
                 {{"userid", 4}, {"userid_pawn", 3}, {"attacker", 4}, {"attacker_pawn", 3}, {"assister", 4},
                  {"assister_pawn", 3}, {"weapon", 1}, {"headshot", 6}, {"assistedflash", 6}, {"thrusmoke", 6},
                  {"penetrated", 3}, {"noscope", 6}, {"attackerblind", 6}}});
    l.push_back({"player_hurt",
                 {{"userid", 4}, {"userid_pawn", 3}, {"attacker", 4}, {"attacker_pawn", 3}, {"health", 5},
                  {"dmg_health", 4}, {"dmg_armor", 5}, {"weapon", 1}, {"hitgroup", 5}}});
    l.push_back({"player_blind", {{"userid", 4}, {"userid_pawn", 3}, {"attacker", 4}, {"attacker_pawn", 3}, {"blind_duration", 2}}});
    l.push_back({"weapon_fire", {{"userid", 4}, {"userid_pawn", 3}, {"weapon", 1}}});
    for (const char* n : {"player_jump", "bomb_pickup", "bomb_dropped", "bomb_beginplant", "bomb_planted",
                          "bomb_begindefuse", "bomb_defused"})
      l.push_back({n, who});
    l.push_back({"bomb_exploded", {}});
    for (const char* n : {"flashbang_detonate", "hegrenade_detonate", "smokegrenade_detonate", "decoy_started"})
      l.push_back({n, {{"entityid", 3}, {"x", 2}, {"y", 2}, {"z", 2}}});
    for (const char* n : {"decoy_detonate", "smokegrenade_expired"}) l.push_back({n, {{"entityid", 3}, {"x", 2}, {"y", 2}}});
    l.push_back({"inferno_expire", {{"entityid", 3}}});
    for (const char* n : {"round_start", "round_prestart", "round_freeze_end", "begin_new_match"}) l.push_back({n, {}});
    l.push_back({"round_end", {{"winner", 5}}});
    return l;
  }();
  return list;
}

}  // namespace

DemoWriter::DemoWriter(std::string map, std::string server, int32_t build, int32_t protocol)
    : DemoWriter(base_schema(), std::move(map), std::move(server), build, protocol) {}

// Describes the entity classes as tables of fields. A field's position in its table is the number
// that stands for it in paths, and a class's position in the class list is its id, so inserting in
// the middle renumbers what follows.
DemoWriter::Schema DemoWriter::base_schema() {
  Schema schema;
  std::vector<Ser>& sers_ = schema.sers;
  auto F = [](std::string type, std::string name) {
    Field f;
    f.type = std::move(type);
    f.name = std::move(name);
    return f;
  };
  // A float squeezed into 15 bits over 0 to 512, the width of one cell; at() splits coordinates to
  // fit this range.
  auto Q = [&](std::string name, std::string node) {
    Field f = F("CNetworkedQuantizedFloat", std::move(name));
    f.node = std::move(node);
    f.bit_count = 15;
    f.low = 0;
    f.high = 512;
    f.has_range = true;
    return f;
  };
  // A field that holds another table, named by ser, so paths can continue into it.
  auto T = [&](std::string type, std::string name, std::string ser) {
    Field f = F(std::move(type), std::move(name));
    f.ser = std::move(ser);
    return f;
  };
  // A node adds a prefix to the name by which resolve finds a field, but no level to its path.
  const std::string origin = "m_skeletonInstance.m_vecOrigin";
  Ser body{"CBodyComponentBaseAnimGraph", {}};
  for (const char* c : {"m_cellX", "m_cellY", "m_cellZ"}) {
    Field f = F("uint16", c);
    f.node = origin;
    body.fields.push_back(f);
  }
  for (const char* c : {"m_vecX", "m_vecY", "m_vecZ"}) body.fields.push_back(Q(c, origin));
  Field blob = F("CUtlBinaryBlock", "m_topology");
  body.fields.push_back(blob);
  sers_.push_back(body);
  sers_.push_back(Ser{"CCSPlayer_WeaponServices", {F("CHandle< CBasePlayerWeapon >", "m_hActiveWeapon"), F("uint16[32]", "m_iAmmo")}});
  sers_.push_back(Ser{"CCSPlayer_ItemServices", {F("bool", "m_bHasHelmet"), F("bool", "m_bHasDefuser")}});
  sers_.push_back(Ser{"CCSPlayer_MovementServices", {F("float32", "m_flDuckAmount")}});
  sers_.push_back(Ser{"CCSPlayerController_InGameMoneyServices", {F("int32", "m_iAccount")}});
  sers_.push_back(Ser{"CStat", {F("int32", "m_nValue")}});
  sers_.push_back(Ser{"CCSGameModeRules", {}});
  sers_.push_back(Ser{"CCSGameModeRules_Deathmatch", {F("float32", "m_flDMBonusStartTime"), F("int32", "m_nDMBonusWeaponLoadoutSlot")}});
  {
    Ser rules{"CCSGameRules", {}};
    for (const char* b : {"m_bWarmupPeriod", "m_bTechnicalTimeOut", "m_bTerroristTimeOutActive", "m_bCTTimeOutActive",
                          "m_bGamePaused", "m_bMatchWaitingForResume"})
      rules.fields.push_back(F("bool", b));
    for (const char* i : {"m_totalRoundsPlayed", "m_eRoundWinReason", "m_iRoundTime", "m_nOvertimePlaying"})
      rules.fields.push_back(F("int32", i));
    rules.fields.push_back(F("bool", "m_bFreezePeriod"));
    Field mode = T("CCSGameModeRules*", "m_pGameModeRules", "CCSGameModeRules");
    // Marks the pointer as polymorphic, so that after its presence bit write_fields also writes
    // which type it holds.
    mode.poly = {"CCSGameModeRules_Deathmatch"};
    rules.fields.push_back(mode);
    sers_.push_back(rules);
  }
  Field angles = F("QAngle", "m_angEyeAngles");
  angles.encoder = "qangle_precise";
  // Zero still reaches the field tables, since send_tables leaves out only negative counts.
  angles.bit_count = 0;
  Field transform = F("CTransform", "m_xRagdollTransform");
  transform.bit_count = 32;
  Field spotted = F("bool", "m_bSpotted");
  spotted.node = "m_entitySpottedState";
  Field simtime = F("float32", "m_flSimulationTime");
  sers_.push_back(Ser{"CCSPlayerPawn",
                      {simtime, T("CBodyComponent", "CBodyComponent", "CBodyComponentBaseAnimGraph"), angles,
                       transform, F("int32", "m_iHealth"), F("uint8", "m_lifeState"), F("uint32", "m_fFlags"),
                       T("CCSPlayer_WeaponServices*", "m_pWeaponServices", "CCSPlayer_WeaponServices"),
                       F("int32", "m_ArmorValue"), T("CCSPlayer_ItemServices*", "m_pItemServices", "CCSPlayer_ItemServices"),
                       F("uint16", "m_unCurrentEquipmentValue"), spotted,
                       T("CCSPlayer_MovementServices*", "m_pMovementServices", "CCSPlayer_MovementServices"),
                       F("bool", "m_bIsWalking"), F("bool", "m_bIsScoped"), F("uint8", "m_iTeamNum")}});
  Field steam = F("uint64", "m_steamID");
  steam.encoder = "fixed64";
  sers_.push_back(Ser{"CCSPlayerController",
                      {F("uint8", "m_iTeamNum"), steam, F("char[128]", "m_iszPlayerName"), F("uint32", "m_iConnected"),
                       F("bool", "m_bControllingBot"), F("CHandle< CCSPlayerPawn >", "m_hPawn"),
                       F("CHandle< CCSPlayerPawn >", "m_hPlayerPawn"),
                       T("CCSPlayerController_InGameMoneyServices*", "m_pInGameMoneyServices",
                         "CCSPlayerController_InGameMoneyServices"),
                       F("CNetworkUtlVectorBase< uint32 >", "m_vecExtras"),
                       T("CUtlVectorEmbeddedNetworkVar< CStat >", "m_vecStats", "CStat")}});
  sers_.push_back(Ser{"CCSTeam", {F("uint8", "m_iTeamNum"), F("int32", "m_iScore"), F("char[129]", "m_szClanTeamname")}});
  sers_.push_back(Ser{"CCSGameRulesProxy", {T("CCSGameRules*", "m_pGameRules", "CCSGameRules")}});
  // One definition used by two classes below, which gives share_fields something to share.
  Field item = F("uint16", "m_iItemDefinitionIndex");
  item.node = "m_AttributeManager.m_Item";
  Field coord = F("float32", "m_flElasticity");
  coord.encoder = "coord";
  sers_.push_back(Ser{"CC4", {F("CHandle< CBaseEntity >", "m_hOwnerEntity"),
                              T("CBodyComponent", "CBodyComponent", "CBodyComponentBaseAnimGraph"), item, coord}});
  sers_.push_back(Ser{"CPlantedC4", {T("CBodyComponent", "CBodyComponent", "CBodyComponentBaseAnimGraph"),
                                     F("float32", "m_flTimerLength"), F("bool", "m_bHasExploded")}});
  for (const char* g : {"CSmokeGrenadeProjectile", "CFlashbangProjectile", "CHEGrenadeProjectile", "CMolotovProjectile",
                        "CDecoyProjectile"}) {
    Field normal = F("Vector", "m_vInitialVelocity");
    normal.encoder = "normal";
    sers_.push_back(Ser{g, {T("CBodyComponent", "CBodyComponent", "CBodyComponentBaseAnimGraph"),
                            F("CHandle< CBaseEntity >", "m_hThrower"), F("uint8", "m_iTeamNum"), normal}});
  }
  sers_.push_back(Ser{"CInferno", {T("CBodyComponent", "CBodyComponent", "CBodyComponentBaseAnimGraph"),
                                   F("int32", "m_fireCount"), F("Vector[64]", "m_firePositions"),
                                   F("float32", "m_nFireLifetime")}});
  sers_.push_back(Ser{"CAK47", {item}});
  sers_.push_back(Ser{"CWorld", {F("int64", "m_nWorldStuff"), F("GameTime_t", "m_flTime")}});
  // create takes a position in this list as its class argument, so the class constants the callers
  // use depend on this order.
  schema.classes = {"CCSPlayerController", "CCSPlayerPawn", "CCSTeam", "CCSGameRulesProxy", "CC4", "CPlantedC4",
                    "CSmokeGrenadeProjectile", "CFlashbangProjectile", "CHEGrenadeProjectile", "CMolotovProjectile",
                    "CDecoyProjectile", "CInferno", "CAK47", "CWorld"};
  schema.events = events();
  return schema;
}

DemoWriter::DemoWriter(Schema schema, std::string map, std::string server, int32_t build, int32_t protocol)
    : sers_(std::move(schema.sers)),
      class_names_(std::move(schema.classes)),
      share_fields_(schema.share_fields),
      compact_paths_(schema.compact_paths),
      map_(std::move(map)),
      server_(std::move(server)),
      build_(build),
      protocol_(protocol),
      event_list_(std::move(schema.events)) {
  // As the reader counts them: enough bits for the highest class id.
  class_bits_ = static_cast<unsigned>(std::log2(static_cast<double>(std::max<size_t>(class_names_.size(), 1)))) + 1;

  // The explicit length keeps the zero that ends the magic text. Eight placeholder bytes follow,
  // and finish overwrites the first four.
  out_ = std::string("PBDEMS2\0", 8) + std::string(8, '\0');
  Proto header;
  header.bytes(1, "PBDEMS2").varint(2, static_cast<uint64_t>(protocol_)).bytes(3, server_).bytes(4, "SourceTV Demo")
      .bytes(5, map_).bytes(6, "csgo").varint(13, static_cast<uint64_t>(build_));
  command(1, 0, header.str(), false);
  command(4, 0, send_tables(), false);
  Proto ci;
  // The id sent is the position in class_names_, the same number that create writes and that keys
  // the baselines.
  for (size_t i = 0; i < class_names_.size(); ++i) {
    Proto c;
    c.varint(1, i).bytes(2, class_names_[i]).bytes(3, class_names_[i]);
    ci.bytes(1, c.str());
  }
  command(5, 0, ci.str(), false);
}

// Encodes the tables as lists that refer to one another by number: serializers name fields by
// index, and fields name their types and names by symbol index. Serializers go out in dependency
// order, not in the order the schema gives.
std::string DemoWriter::send_tables() const {
  std::vector<std::string> symbols;
  std::map<std::string, uint64_t> symbol_at;
  // Gives equal strings one number. emplace does nothing for a known string, so the size is used
  // as an index only when the string is new and about to be added at that place.
  auto sym = [&](const std::string& s) -> uint64_t {
    auto [it, fresh] = symbol_at.emplace(s, symbols.size());
    if (fresh) symbols.push_back(s);
    return it->second;
  };
  Proto fs;
  std::vector<std::string> fields;
  std::map<std::string, uint64_t> shared;
  std::vector<std::string> sers;
  // A serializer names only those given before it: each goes after the
  // tables it holds.
  std::vector<const Ser*> order;
  // Goes depth first and adds a serializer after those it holds. It counts as placed only at the
  // end, so tables that hold each other in a circle would recurse without end; a table that holds
  // itself is skipped.
  std::function<void(const Ser&)> place = [&](const Ser& s) {
    if (std::find(order.begin(), order.end(), &s) != order.end()) return;
    for (const auto& f : s.fields)
      for (const auto& x : sers_)
        if (&x != &s && (x.name == f.ser || std::find(f.poly.begin(), f.poly.end(), x.name) != f.poly.end())) place(x);
    order.push_back(&s);
  };
  for (const auto& s : sers_) place(s);
  for (const Ser* sp : order) {
    const Ser& s = *sp;
    Proto ser;
    ser.varint(1, sym(s.name)).varint(2, 0);
    std::string packed;
    for (const auto& f : s.fields) {
      Proto pf;
      pf.varint(1, sym(f.type)).varint(2, sym(f.name));
      // Attributes at their defaults are left out of the message.
      if (f.bit_count >= 0) pf.varint(3, static_cast<uint64_t>(f.bit_count));
      if (f.has_range) pf.f32(4, f.low).f32(5, f.high);
      if (!f.ser.empty()) pf.varint(7, sym(f.ser)).varint(8, 0);
      if (!f.node.empty()) pf.varint(9, sym(f.node));
      if (!f.encoder.empty()) pf.varint(10, sym(f.encoder));
      for (const auto& p : f.poly) {
        Proto pp;
        pp.varint(1, sym(p)).varint(2, 0);
        pf.bytes(11, pp.str());
      }
      uint64_t idx = fields.size();
      if (share_fields_) {
        // The encoded bytes serve as the key. Equal strings have equal symbol numbers, so two
        // fields match exactly when their written attributes do. Without sharing, each use gets an
        // entry of its own.
        auto [it, fresh] = shared.emplace(pf.str(), idx);
        if (fresh) fields.push_back(pf.str());
        else idx = it->second;
      } else {
        fields.push_back(pf.str());
      }
      // Indexes are packed as varints one after another, with no key between them.
      uint64_t v = idx;
      do {
        uint8_t b = v & 0x7F;
        v >>= 7;
        if (v) b |= 0x80;
        packed.push_back(static_cast<char>(b));
      } while (v);
    }
    if (!packed.empty()) ser.bytes(3, packed);
    sers.push_back(ser.str());
  }
  // Written only after the loop, because the symbol and field lists grow while serializers are
  // encoded.
  for (const auto& s : sers) fs.bytes(1, s);
  for (const auto& s : symbols) fs.bytes(2, s);
  for (const auto& f : fields) fs.bytes(3, f);
  std::string data;
  // The message carries its own length in front, inside a bytes field that has a length as well.
  uint64_t n = fs.str().size();
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    data.push_back(static_cast<char>(b));
  } while (n);
  data += fs.str();
  Proto st;
  st.bytes(1, data);
  return st.str();
}

// Turns a dotted property name into field numbers and remembers the result per class, which is why
// a const method changes paths_. For the pawn, m_pWeaponServices.m_iAmmo#15 becomes {7, 1, 15}.
// write_fields keeps pointers to the returned paths, so entries have to stay in place while others
// are added.
const DemoWriter::Path& DemoWriter::resolve(uint32_t cls, const std::string& full) const {
  if (paths_.size() <= cls) paths_.resize(cls + 1);
  auto& known = paths_[cls];
  if (auto it = known.find(full); it != known.end()) return it->second;
  const std::string& ser_name = class_names_[cls];
  std::string name = full;
  std::optional<int> element;
  // The number after # picks an element of an array or a vector of plain values. It is taken off
  // first and becomes the last level of the path.
  if (auto h = name.find('#'); h != std::string::npos) {
    element = std::stoi(name.substr(h + 1));
    name = name.substr(0, h);
  }
  Path out{{}, nullptr, element.has_value(), {}, {}, {}};
  const Ser* s = nullptr;
  for (const auto& x : sers_)
    if (x.name == ser_name) s = &x;
  std::string rest = name;
  // Each pass goes one table deeper and shortens rest by the part it matched. It ends by returning
  // at a full match or, when no field fits, by leaving the loop for the throw.
  while (s) {
    bool found = false;
    for (size_t i = 0; i < s->fields.size(); ++i) {
      const Field& f = s->fields[i];
      std::string fn = f.node.empty() ? f.name : f.node + "." + f.name;
      // A full match may also be a pointer or a vector itself; its value is then a presence or a
      // length.
      if (rest == fn) {
        out.p.push_back(static_cast<int>(i));
        out.leaf = &f;
        if (element) out.p.push_back(*element);
        finish_path(ser_name, out);
        return known.emplace(full, std::move(out)).first->second;
      }
      // The dot is part of the comparison, so a field whose name merely begins the same way does
      // not match.
      if (!f.ser.empty() && rest.starts_with(fn + ".")) {
        out.p.push_back(static_cast<int>(i));
        rest = rest.substr(fn.size() + 1);
        std::string next = f.ser;
        // Stores the path's length at this point, from which finish_path cuts out the pointer's
        // own path. Tables held without a star in their type, such as CBodyComponent, count here
        // too; only vectors of tables do not.
        if (!f.type.starts_with("CUtlVectorEmbeddedNetworkVar")) out.pointers.push_back(out.p.size());
        if (f.type.starts_with("CUtlVectorEmbeddedNetworkVar")) {
          auto dot = rest.find('.');
          // In such a vector the next part of the name is an element number and forms a level of
          // its own: m_vecStats.0.m_nValue of the controller is {9, 0, 0}.
          out.p.push_back(std::stoi(rest.substr(0, dot)));
          rest = rest.substr(dot + 1);
        }
        for (const auto& x : sers_)
          if (x.name == next) s = &x;
        found = true;
        break;
      }
    }
    if (!found) break;
  }
  throw std::logic_error("unknown property " + full + " of " + ser_name);
}

// The pointers a path goes through, and the type its value is written in.
void DemoWriter::finish_path(const std::string& ser_name, Path& out) const {
  auto ser_named = [&](const std::string& n) -> const Ser* {
    const Ser* s = nullptr;
    for (const auto& x : sers_)
      if (x.name == n) s = &x;
    return s;
  };
  // The first depth numbers of a path lead to the pointer, so {7, 1, 15} with a pointer at depth 1
  // gives the head {7}. Walking down the tables again finds the pointer's field, which tells
  // whether it is polymorphic.
  for (size_t depth : out.pointers) {
    std::vector<int> head(out.p.begin(), out.p.begin() + static_cast<std::ptrdiff_t>(depth));
    const Ser* s = ser_named(ser_name);
    const Field* f = nullptr;
    for (size_t k = 0; k < head.size(); ++k) {
      f = &s->fields[static_cast<size_t>(head[k])];
      if (!f->ser.empty()) s = ser_named(f->ser);
    }
    out.heads.emplace_back(std::move(head), f && !f->poly.empty());
  }
  // Leaves the bare type name: uint16[32] becomes uint16 and CHandle< CCSPlayerPawn > becomes
  // CHandle. For a fixed array this already is the type of an element.
  auto base_of = [](const std::string& type) {
    std::string b = type.substr(0, type.find_first_of("<[*"));
    while (!b.empty() && b.back() == ' ') b.pop_back();
    return b;
  };
  const Field& f = *out.leaf;
  out.base = base_of(f.type);
  if (out.element && out.base == "CNetworkUtlVectorBase") {
    // An element is written in its own type.
    size_t open = f.type.find('<'), close = f.type.rfind('>');
    std::string inner = f.type.substr(open + 1, close - open - 1);
    while (!inner.empty() && inner.front() == ' ') inner.erase(inner.begin());
    out.base = base_of(inner);
  }
}

// Writes the paths of the given fields, a finish mark, then their values in the same order with
// nothing in between. A reader finds each value's type from its path, so both loops have to follow
// one sorted list. With heads set, the pointers on the way are written as present too; new
// entities and baselines need that, updates do not.
void DemoWriter::write_fields(BitWriter& w, uint32_t cls, const Props& props, bool heads) const {
  // Points into props and the path cache and copies nothing, so both must outlive the list.
  struct Item {
    const std::vector<int>* p;
    const Path* path;  // none for a pointer's presence
    bool polymorphic;
    const PropValue* value;
  };
  std::vector<Item> items;
  items.reserve(props.size() + 4);
  for (const auto& [name, value] : props) {
    const Path& p = resolve(cls, name);
    // Pointers on the way are present.
    for (const auto& [head, poly] : p.heads) {
      if (!heads) break;
      // Several fields behind one pointer share it, and its presence may be written only once.
      bool dup = false;
      for (const auto& it : items)
        if (*it.p == head) dup = true;
      if (!dup) items.push_back(Item{&head, nullptr, poly, nullptr});
    }
    items.push_back(Item{&p.p, &p, false, &value});
  }
  // The operations expect growing paths. In this order a shorter path comes before those that
  // continue it, so a pointer's presence precedes the fields behind it.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return *a.p < *b.p; });
  // Starting one before the first field lets field 0 be reached by a plain step of one.
  std::vector<int> prev{-1};
  for (const auto& it : items) {
    const auto& q = *it.p;
    if (compact_paths_ && compact_step(w, prev, q)) {
      prev = q;
      continue;
    }
    if (prev.size() == 1 && q.size() == 1 && q[0] == prev[0] + 1) {
      w.code(kOpPlusOne);
    } else if (q.size() >= prev.size()) {
      // One op per path: shift the levels in place, then push the rest.
      w.code(kOpPushNAndNonTopological);
      // A flag per level tells whether it changes, and this operation adds one to the number it
      // reads, hence d - 1. From {3, 2} to {4, 0, 1} it writes changes 0 and -3, then one new
      // level with the value 1.
      for (size_t i = 0; i < prev.size(); ++i) {
        int d = q[i] - prev[i];
        w.bit(d != 0);
        if (d != 0) w.vars32(d - 1);
      }
      w.ubitvar(static_cast<uint32_t>(q.size() - prev.size()));
      for (size_t k = prev.size(); k < q.size(); ++k) w.fpv(static_cast<uint32_t>(q[k]));
    } else {
      w.code(kOpPopNAndNonTopographical);
      w.fpv(static_cast<uint32_t>(prev.size() - q.size()));
      // Unlike the pushing operation, this one adds the difference as it is. From {7, 1, 15} to
      // {8} it drops two levels and writes a change of 1.
      for (size_t i = 0; i < q.size(); ++i) {
        int d = q[i] - prev[i];
        w.bit(d != 0);
        if (d != 0) w.vars32(d);
      }
    }
    prev = q;
  }
  w.code(kOpFinish);
  for (const auto& it : items) {
    // No path marks an item added only for a pointer's presence; it has no value of its own.
    if (!it.path) {
      // A pointer's presence; a polymorphic one names its declared type.
      w.bit(true);
      if (it.polymorphic) w.ubitvar(0);
      continue;
    }
    const Field& f = *it.path->leaf;
    const PropValue& v = *it.value;
    const std::string& base = it.path->base;
    const bool element = it.path->element;
    if (!f.ser.empty() && base != "CUtlVectorEmbeddedNetworkVar") {
      // The pointer itself was named as a property: true makes it present, and only then does a
      // polymorphic one go on to name its type.
      w.bit(num(v) != 0);
      if (!f.poly.empty() && num(v) != 0) w.ubitvar(0);
    } else if (base == "CNetworkUtlVectorBase" && !element) {
      // The vector's own value is its length; the elements follow as items with longer paths.
      w.varu32(static_cast<uint32_t>(num(v)));
    } else if (base == "CUtlVectorEmbeddedNetworkVar") {
      w.varu32(static_cast<uint32_t>(num(v)));
    } else if (f.name == "m_flSimulationTime") {
      // Sent as a whole number although its type is float32, so this case has to come before the
      // float case.
      w.varu32(static_cast<uint32_t>(num(v)));
    } else if (base == "bool") {
      w.bit(num(v) != 0);
    } else if (base == "int32" || base == "int16" || base == "int8") {
      w.vars32(static_cast<int32_t>(num(v)));
    } else if (base == "int64") {
      int64_t x = static_cast<int64_t>(num(v));
      // Zigzag puts the sign in the lowest bit, which keeps small negative numbers short: -5
      // becomes 9.
      w.varu64((static_cast<uint64_t>(x) << 1) ^ static_cast<uint64_t>(x >> 63));
    } else if (base == "uint64" && f.encoder == "fixed64") {
      // Taken straight from the variant, because num would round ids above 1 << 53. The property
      // must therefore be given as uint64_t.
      uint64_t x = std::get<uint64_t>(v);
      w.bits(x & 0xFFFFFFFFu, 32);
      w.bits(x >> 32, 32);
    } else if (base == "char" || base == "CUtlString" || base == "CUtlSymbolLarge") {
      w.cstring(std::get<std::string>(v));
    } else if (base == "CUtlBinaryBlock") {
      const auto& s = std::get<std::string>(v);
      w.varu32(static_cast<uint32_t>(s.size()));
      w.raw(s);
    } else if (base == "CNetworkedQuantizedFloat") {
      double x = num(v);
      // Maps low to 0 and high to the largest number of bit_count bits. With 15 bits over 0 to
      // 512, 256 gives 16383.5, rounded to 16384. The value has to lie within the range, as bits
      // drops whatever does not fit.
      uint32_t steps = (1u << f.bit_count) - 1;
      w.bits(static_cast<uint32_t>(std::lround((x - f.low) / (f.high - f.low) * steps)), static_cast<unsigned>(f.bit_count));
    } else if (base == "float32" || base == "GameTime_t") {
      if (f.encoder == "coord") {
        // Whole and fractional parts go separately, each behind a presence flag, with the fraction
        // in 32nds. -2.5 writes both flags, the sign, 2 - 1 = 1 in 14 bits and 16 in five. The
        // whole part is stored less one because zero is told by its flag; the value 0 is just two
        // zero bits.
        double x = num(v);
        double a = std::fabs(x);
        uint32_t ip = static_cast<uint32_t>(a), fp = static_cast<uint32_t>(std::lround((a - ip) * 32));
        w.bit(ip != 0);
        w.bit(fp != 0);
        if (ip || fp) {
          w.bit(x < 0);
          if (ip) w.bits(ip - 1, 14);
          if (fp) w.bits(fp, 5);
        }
      } else {
        w.f32(static_cast<float>(num(v)));
      }
    } else if (base == "CTransform") {
      // A position, then an orientation as a quaternion.
      auto a = std::get<std::array<float, 3>>(v);
      for (float x : a) w.f32(x);
      for (float x : {0.0f, 0.0f, 0.0f, 1.0f}) w.f32(x);
    } else if (base == "QAngle") {
      auto a = std::get<std::array<float, 3>>(v);
      // Three flags say which angles follow: the first two do, and the third is left out whatever
      // a[2] holds.
      w.bit(true);
      w.bit(true);
      w.bit(false);
      // A full turn is 1 << 20 steps, so 270 degrees is 786432. The mask folds 360 back to 0.
      for (int k = 0; k < 2; ++k) w.bits(static_cast<uint32_t>(std::lround(a[static_cast<size_t>(k)] / 360.0 * (1 << 20))) & 0xFFFFF, 20);
    } else if (base == "Vector") {
      auto a = std::get<std::array<float, 3>>(v);
      if (f.encoder == "normal") {
        // The flags say that x follows and y does not. x is a sign and 11 bits, so 0.5 is written
        // as 1024; of z only the sign is written.
        w.bit(true);
        w.bit(false);
        w.bit(a[0] < 0);
        w.bits(static_cast<uint32_t>(std::lround(std::fabs(a[0]) * 2047)), 11);
        w.bit(a[2] < 0);
      } else {
        for (float x : a) w.f32(x);
      }
    } else {
      // The remaining types, such as handles and small unsigned integers, go as 32-bit varints.
      w.varu32(static_cast<uint32_t>(num(v)));
    }
  }
}

// Queues a new entity for the current tick and remembers its class, so update can find the field
// tables later.
void DemoWriter::create(int index, uint32_t cls, uint32_t serial, const Props& props) {
  // Checked before anything is written. Only the gap to the last index is stored, which cannot be
  // negative; this also refuses a second change to an index within a tick.
  if (index <= last_index_) throw std::logic_error("entities of a tick go in ascending order");
  // Counted from -1 at the start of a tick: indexes 1, 2 and 10 are written as 1, 0 and 7.
  ents_.ubitvar(static_cast<uint32_t>(index - last_index_ - 1));
  last_index_ = index;
  ents_.bits(2, 2);
  // The width depends on the number of classes: 14 classes give log2 of about 3.8, cut to 3, plus
  // one, so four bits.
  ents_.bits(cls, class_bits_);
  ents_.bits(serial, 17);
  ents_.varu32(0);
  write_fields(ents_, cls, props, true);
  live_[index] = cls;
  ++ent_count_;
}

// Sends changed fields of an existing entity. No class is written, since it is known from create;
// an index that was not created, or was removed, throws in live_.at.
void DemoWriter::update(int index, const Props& props) {
  if (index <= last_index_) throw std::logic_error("entities of a tick go in ascending order");
  ents_.ubitvar(static_cast<uint32_t>(index - last_index_ - 1));
  last_index_ = index;
  ents_.bits(0, 2);
  write_fields(ents_, live_.at(index), props, false);
  ++ent_count_;
}

// Forgets the class as well, so the index may be created again in a later tick, with another class
// if wanted.
void DemoWriter::remove(int index) {
  if (index <= last_index_) throw std::logic_error("entities of a tick go in ascending order");
  ents_.ubitvar(static_cast<uint32_t>(index - last_index_ - 1));
  last_index_ = index;
  ents_.bits(3, 2);
  live_.erase(index);
  ++ent_count_;
}

// Queues a game event for the next tick. Keys go out in the order of the event list, whatever
// order the caller gave them in. A listed key that was not given is sent with its type and no
// value, and a given key that is not listed is ignored.
void DemoWriter::event(const std::string& name, const std::vector<EventKey>& keys) {
  Proto ev;
  for (size_t id = 0; id < event_list_.size(); ++id) {
    if (event_list_[id].first != name) continue;
    ev.varint(2, id);
    for (const auto& [kname, ktype] : event_list_[id].second) {
      Proto k;
      k.varint(1, static_cast<uint64_t>(ktype));
      for (const auto& given : keys) {
        if (given.name != kname) continue;
        const PropValue& v = given.value;
        // The caller's type picks the field that holds the value, while the type sent comes from
        // the list, so the two have to agree.
        switch (given.type) {
          case 1: k.bytes(2, std::get<std::string>(v)); break;
          case 2: k.f32(3, static_cast<float>(num(v))); break;
          // The detour through int64_t extends the sign, as protobuf does for negative integers,
          // which then take ten bytes.
          case 3: k.varint(4, static_cast<uint64_t>(static_cast<int64_t>(num(v)))); break;
          case 4: k.varint(5, static_cast<uint64_t>(static_cast<int64_t>(num(v)))); break;
          case 5: k.varint(6, static_cast<uint64_t>(num(v))); break;
          case 6: k.varint(7, num(v) != 0); break;
          case 7: k.varint(8, std::get<uint64_t>(v)); break;
        }
      }
      ev.bytes(3, k.str());
    }
    messages_.push_back({207, ev.str()});
    return;
  }
  throw std::logic_error("unknown event " + name);
}

namespace {
// Messages of a packet follow one another bit by bit.
void message(BitWriter& m, uint32_t type, const std::string& body) {
  // The type has a varying number of bits, so what follows is seldom byte-aligned. Keeping the
  // body's length in bytes lets a reader skip types it does not know.
  m.ubitvar(type);
  m.varu32(static_cast<uint32_t>(body.size()));
  m.raw(body);
}
}  // namespace

// Builds what a reader needs before the first tick: the class count, the list of events and the
// class baselines.
std::string DemoWriter::signon() const {
  BitWriter data;
  message(data, 40, Proto().varint(11, class_names_.size()).str());
  Proto list;
  // The id is the position in the list, the same one that event looks up.
  for (size_t id = 0; id < event_list_.size(); ++id) {
    Proto d;
    d.varint(1, id).bytes(2, event_list_[id].first);
    for (const auto& [k, t] : event_list_[id].second) d.bytes(3, Proto().varint(1, static_cast<uint64_t>(t)).bytes(2, k).str());
    list.bytes(1, d.str());
  }
  message(data, 205, list.str());
  BitWriter items;
  // A string table with one entry per baseline, its key the class id in decimal and its value a
  // field stream as in create.
  for (const auto& [cls, props] : baselines) {
    items.bit(true);   // next index
    items.bit(true);   // has key
    items.bit(false);  // no history
    items.cstring(std::to_string(cls));
    items.bit(true);  // has value
    BitWriter v;
    write_fields(v, cls, props, true);
    std::string bytes = v.bytes();
    // The size has 17 bits, so a baseline must stay below 131072 bytes.
    items.bits(bytes.size(), 17);
    items.raw(bytes);
  }
  Proto table;
  table.bytes(1, "instancebaseline").varint(2, baselines.size()).varint(3, 0).varint(6, 0).bytes(7, items.bytes());
  message(data, 44, table.str());
  return Proto().bytes(3, data.bytes()).str();
}

// Ends the current tick: entity changes go first and events after them, whatever order the calls
// came in. A tick with nothing queued still writes a packet.
void DemoWriter::tick(uint32_t t) {
  BitWriter data;
  if (ent_count_ > 0) {
    Proto pe;
    pe.varint(1, 16384).varint(2, static_cast<uint64_t>(ent_count_)).varint(3, 1).bytes(7, ents_.bytes());
    message(data, 55, pe.str());
  }
  for (const auto& [type, body] : messages_) message(data, type, body);
  messages_.clear();
  // The next tick starts with an empty stream and counts indexes from -1 again.
  ents_ = BitWriter{};
  ent_count_ = 0;
  last_index_ = -1;
  // Left until the first tick so that callers can fill in baselines after construction; changes to
  // them after that have no effect.
  if (!signon_done_) {
    command(8, 0xFFFFFFFFu, signon(), false);
    signon_done_ = true;
  }
  command(7, t, Proto().bytes(3, data.bytes()).str(), snappy);
}

// Appends one command: kind, tick and size as varints, then the body. The size is that of the
// bytes as stored, so compression has to come first.
void DemoWriter::command(uint32_t kind, uint32_t tick, const std::string& payload, bool compress) {
  std::string body = payload;
  if (compress) {
    std::string packed;
    snappy::Compress(payload.data(), payload.size(), &packed);
    body = packed;
    // This bit in the kind tells a reader to decompress the body.
    kind |= 0x40;
  }
  auto varint = [&](uint64_t v) {
    do {
      uint8_t b = v & 0x7F;
      v >>= 7;
      if (v) b |= 0x80;
      out_.push_back(static_cast<char>(b));
    } while (v);
  };
  varint(kind);
  varint(tick);
  varint(body.size());
  out_ += body;
}

// Closes the file with a stop command and a summary. Changes queued since the last tick are not
// written, so tick has to come before this.
std::vector<uint8_t> DemoWriter::finish(float seconds, int32_t ticks) {
  command(0, 0, "", false);
  // Taken between the two commands, so it is the offset of the summary's first byte.
  uint32_t at = static_cast<uint32_t>(out_.size());
  command(2, 0, Proto().f32(1, seconds).varint(2, static_cast<uint64_t>(ticks)).str(), false);
  // Lowest byte first, into the placeholder right after the eight-byte magic text.
  for (int i = 0; i < 4; ++i) out_[8 + static_cast<size_t>(i)] = static_cast<char>((at >> (8 * i)) & 0xFF);
  return std::vector<uint8_t>(out_.begin(), out_.end());
}

}  // namespace cs2_demo::testing

namespace cs2_demo::testing {

namespace {
// The index takes the low 14 bits and the serial the bits above: index 10 with serial 5 is 10 + 5
// * 16384 = 81930.
uint64_t handle(int index, uint32_t serial) { return static_cast<uint64_t>(index) | (uint64_t{serial} << 14); }
// Gives the origin properties for a world position, each axis as a cell number and an offset
// within that cell.
Props at(double x, double y, double z) {
  auto cell = [](double v, const char* c, const char* o, Props& p) {
    // The shift makes coordinates from -16384 up positive, so the cast rounds down. 100 is cell 32
    // with offset 100, and -300 is cell 31 with offset 212.
    double shifted = v + 16384;
    int cellv = static_cast<int>(shifted / 512);
    p.push_back({std::string("CBodyComponent.m_skeletonInstance.m_vecOrigin.") + c, uint64_t(cellv)});
    p.push_back({std::string("CBodyComponent.m_skeletonInstance.m_vecOrigin.") + o, shifted - cellv * 512.0});
  };
  Props p;
  cell(x, "m_cellX", "m_vecX", p);
  cell(y, "m_cellY", "m_vecY", p);
  cell(z, "m_cellZ", "m_vecZ", p);
  return p;
}
// Joins two lists of properties; their order does not matter, as write_fields sorts by path.
Props operator+(Props a, const Props& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
EventKey who(const char* key, int controller, int pawn_index, uint32_t serial) {
  (void)pawn_index;
  (void)serial;
  // Events number players from zero while controllers start at entity 1, hence the subtraction.
  return EventKey{key, 4, int64_t{controller - 1}};
}
}  // namespace

// A scripted match of 130 ticks with known values, small enough to check by hand. It has two
// rounds with a kill, a smoke, a bomb that goes off and a technical timeout.
std::vector<uint8_t> sample_match(bool snappy, int32_t build, uint64_t alice) {
  DemoWriter w("de_sample", "Valve Sample Server", build, 14155);
  w.snappy = snappy;
  // No pawn below is given armor, so the value 100 can be had only from this baseline.
  w.baselines[kPawn] = Props{{"m_ArmorValue", int64_t{100}}, {"m_lifeState", uint64_t{0}}};
  // Tick 1: everything is created.
  w.create(1, kController, 1,
           Props{{"m_iTeamNum", uint64_t{3}}, {"m_steamID", alice}, {"m_iszPlayerName", std::string("Alice")},
                 {"m_hPlayerPawn", handle(10, 5)}, {"m_pInGameMoneyServices.m_iAccount", int64_t{800}},
                 {"m_vecExtras", uint64_t{2}}, {"m_vecExtras#0", uint64_t{7}}, {"m_vecExtras#1", uint64_t{9}},
                 {"m_vecStats", uint64_t{1}}, {"m_vecStats.0.m_nValue", int64_t{-3}}});
  w.create(2, kController, 1,
           Props{{"m_iTeamNum", uint64_t{2}}, {"m_steamID", uint64_t{0}}, {"m_iszPlayerName", std::string("Bob")},
                 {"m_hPlayerPawn", handle(11, 6)}, {"m_pInGameMoneyServices.m_iAccount", int64_t{650}}});
  // A controller on neither playing side, with no pawn and no steam id property.
  w.create(3, kController, 1, Props{{"m_iTeamNum", uint64_t{1}}, {"m_iszPlayerName", std::string("Caster")}});
  w.create(10, kPawn, 5,
           at(100, 200, 10) + Props{{"m_flSimulationTime", uint64_t{64}}, {"m_angEyeAngles", std::array<float, 3>{190, 270, 0}},
                                    {"m_iHealth", int64_t{100}}, {"m_fFlags", uint64_t{1}},
                                    {"m_pWeaponServices.m_hActiveWeapon", handle(40, 1)},
                                    {"m_pWeaponServices.m_iAmmo#15", uint64_t{1}}, {"m_pWeaponServices.m_iAmmo#14", uint64_t{2}},
                                    {"m_pItemServices.m_bHasHelmet", true}, {"m_unCurrentEquipmentValue", uint64_t{4700}},
                                    {"m_entitySpottedState.m_bSpotted", true}, {"m_pMovementServices.m_flDuckAmount", 0.75},
                                    {"m_bIsScoped", true}, {"CBodyComponent.m_topology", std::string("\x01\x02", 2)}});
  w.create(11, kPawn, 6,
           at(-300, -400, 0) + Props{{"m_angEyeAngles", std::array<float, 3>{0, 0, 0}}, {"m_iHealth", int64_t{100}},
                                     {"m_fFlags", uint64_t{1}}, {"m_unCurrentEquipmentValue", uint64_t{800}}});
  w.create(20, kTeam, 1, Props{{"m_iTeamNum", uint64_t{2}}, {"m_iScore", int64_t{0}}, {"m_szClanTeamname", std::string("Reds")}});
  w.create(21, kTeam, 1, Props{{"m_iTeamNum", uint64_t{3}}, {"m_iScore", int64_t{0}}, {"m_szClanTeamname", std::string("Blues")}});
  // The last property names a pointer and not a field behind it, so it writes just that pointer's
  // presence.
  w.create(30, kRules, 1, Props{{"m_pGameRules.m_totalRoundsPlayed", int64_t{0}}, {"m_pGameRules.m_iRoundTime", int64_t{115}},
                                {"m_pGameRules.m_pGameModeRules", true}});
  w.create(40, kAk47, 1, Props{{"m_AttributeManager.m_Item.m_iItemDefinitionIndex", uint64_t{7}}});
  w.create(41, kC4, 1, Props{{"m_hOwnerEntity", handle(11, 6)}, {"m_flElasticity", -2.5}} + at(-300, -400, 0));
  w.create(42, kWorld, 1, Props{{"m_nWorldStuff", int64_t{-5}}, {"m_flTime", 1.5}});
  w.tick(1);
  for (uint32_t t = 2; t <= 130; ++t) {
    if (t == 10) w.event("round_start", {});
    if (t == 20) w.event("round_freeze_end", {});
    // Moves the first pawn from x = 110 at tick 21 to x = 200 at tick 30, where the smoke later
    // starts.
    if (t >= 21 && t <= 30) w.update(10, at(100 + (t - 20) * 10.0, 200, 10));
    if (t == 30) {
      w.event("weapon_fire", {who("userid", 2, 11, 6), {"weapon", 1, std::string("weapon_glock")}});
      w.event("weapon_fire", {who("userid", 2, 11, 6), {"weapon", 1, std::string("weapon_knife_t")}});
      w.event("player_jump", {who("userid", 1, 10, 5)});
    }
    if (t == 40)
      w.create(50, kSmoke, 1, at(200, 200, 60) + Props{{"m_hThrower", handle(10, 5)}, {"m_vInitialVelocity", std::array<float, 3>{0.5f, 0, 0.8f}}});
    // Four steps lead to x = 400 and y = 280, the place the detonation event names one tick later.
    if (t > 40 && t <= 44) w.update(50, at(200 + (t - 40) * 50.0, 200 + (t - 40) * 20.0, 60));
    if (t == 45)
      w.event("smokegrenade_detonate", {{"entityid", 3, int64_t{50}}, {"x", 2, 400.0}, {"y", 2, 280.0}, {"z", 2, 60.0}});
    if (t == 50)
      w.event("player_hurt", {who("userid", 2, 11, 6), who("attacker", 1, 10, 5), {"health", 5, uint64_t{40}},
                              {"dmg_health", 4, int64_t{60}}, {"dmg_armor", 5, uint64_t{5}}, {"hitgroup", 5, uint64_t{1}},
                              {"weapon", 1, std::string("ak47")}});
    if (t == 51) w.event("player_blind", {who("userid", 2, 11, 6), who("attacker", 1, 10, 5), {"blind_duration", 2, 1.234}});
    if (t == 55) {
      w.update(11, Props{{"m_iHealth", int64_t{0}}, {"m_lifeState", uint64_t{2}}});
      // The assister 65535 matches no controller of this match.
      w.event("player_death", {who("userid", 2, 11, 6), who("attacker", 1, 10, 5), {"assister", 4, int64_t{65535}},
                               {"weapon", 1, std::string("ak47")},
                               {"headshot", 6, true}, {"penetrated", 3, int64_t{1}}});
    }
    if (t == 56) {
      // Index 21 goes before 30; in the other order update would throw.
      w.update(21, Props{{"m_iScore", int64_t{1}}});
      w.update(30, Props{{"m_pGameRules.m_eRoundWinReason", int64_t{8}}});
      w.event("round_end", {{"winner", 5, uint64_t{3}}});
    }
    if (t == 60) w.remove(50);
    if (t == 70) {
      w.update(11, Props{{"m_iHealth", int64_t{100}}, {"m_lifeState", uint64_t{0}}});
      // The reason goes back to zero, so that the one set at tick 120 is again a change.
      w.update(30, Props{{"m_pGameRules.m_totalRoundsPlayed", int64_t{1}}, {"m_pGameRules.m_eRoundWinReason", int64_t{0}}});
      w.event("round_prestart", {});
    }
    if (t == 80) w.event("round_freeze_end", {});
    if (t == 90) {
      w.event("bomb_beginplant", {who("userid", 2, 11, 6)});
    }
    if (t == 100) {
      // The 14 index bits are all ones, and no entity has that index, so the bomb has no owner
      // from the moment it is planted.
      w.update(41, Props{{"m_hOwnerEntity", uint64_t{0x3FFF}}});
      w.create(60, kPlanted, 1, at(-310, -410, 5) + Props{{"m_flTimerLength", 40.0}});
      w.event("bomb_planted", {who("userid", 2, 11, 6)});
    }
    if (t == 110) w.update(30, Props{{"m_pGameRules.m_bTechnicalTimeOut", true}});
    if (t == 115) w.update(30, Props{{"m_pGameRules.m_bTechnicalTimeOut", false}});
    if (t == 120) {
      w.update(20, Props{{"m_iScore", int64_t{1}}});
      w.update(30, Props{{"m_pGameRules.m_eRoundWinReason", int64_t{1}}});
      w.update(60, Props{{"m_bHasExploded", true}});
      w.event("bomb_exploded", {});
      w.event("round_end", {{"winner", 5, uint64_t{2}}});
    }
    w.tick(t);
  }
  // At 64 ticks a second, 130 ticks last 2.03125 seconds.
  return w.finish(130.0f / 64.0f, 130);
}

}  // namespace cs2_demo::testing

namespace cs2_demo::testing {

// Generates a match of any length from arithmetic alone, so the same tick count gives the same
// content. Ten players move on every tick, and rounds repeat with shots, grenades and kills at
// fixed places.
std::vector<uint8_t> light_match(uint32_t ticks) {
  DemoWriter w("de_full", "Valve Full Match Server", 10772, 14155);
  w.snappy = true;
  w.baselines[kPawn] = Props{{"m_ArmorValue", int64_t{100}}, {"m_lifeState", uint64_t{0}}, {"m_iHealth", int64_t{100}}};
  // The index ranges must not overlap: controllers 1 to 10, pawns 20 to 29, teams and rules 40 to
  // 42, guns 50 to 59, grenades 70 to 72.
  constexpr int kPlayers = 10, kController0 = 1, kPawn0 = 20, kGun0 = 50, kGrenade0 = 70;
  // At 64 ticks a second these are 15, 100 and 7 seconds, 7808 ticks a round.
  constexpr uint32_t kFreeze = 960, kLive = 6400, kAfter = 448, kRound = kFreeze + kLive + kAfter;
  auto team_of = [](int p) { return uint64_t{p < 5 ? 3u : 2u}; };
  // Each player circles a centre of his own with radius 400, once in 4096 ticks. The place depends
  // only on p and t, so other code can ask again where a thrower stood.
  auto where = [](int p, uint32_t t) {
    double a = (t % 4096) / 4096.0 * 6.283185307179586 + p;
    return std::array<double, 3>{p * 150.0 + 400 * std::cos(a), -1000 + 400 * std::sin(a), 64 + (p % 3) * 8.0};
  };
  for (int p = 0; p < kPlayers; ++p) {
    w.create(kController0 + p, kController, 1,
             Props{{"m_iTeamNum", team_of(p)}, {"m_steamID", uint64_t{76561198000000100ull + static_cast<uint64_t>(p)}},
                   {"m_iszPlayerName", "Player " + std::to_string(p)}, {"m_hPlayerPawn", handle(kPawn0 + p, 1)},
                   {"m_pInGameMoneyServices.m_iAccount", int64_t{800}}});
  }
  for (int p = 0; p < kPlayers; ++p) {
    auto x = where(p, 0);
    w.create(kPawn0 + p, kPawn, 1,
             at(x[0], x[1], x[2]) + Props{{"m_angEyeAngles", std::array<float, 3>{180, 180, 0}},
                                         {"m_fFlags", uint64_t{1}}, {"m_pWeaponServices.m_hActiveWeapon", handle(kGun0 + p, 1)},
                                         {"m_pWeaponServices.m_iAmmo#15", uint64_t{1}}, {"m_pWeaponServices.m_iAmmo#14", uint64_t{2}},
                                         {"m_unCurrentEquipmentValue", uint64_t{4700}}});
  }
  w.create(40, kTeam, 1, Props{{"m_iTeamNum", uint64_t{2}}, {"m_iScore", int64_t{0}}, {"m_szClanTeamname", std::string("Reds")}});
  w.create(41, kTeam, 1, Props{{"m_iTeamNum", uint64_t{3}}, {"m_iScore", int64_t{0}}, {"m_szClanTeamname", std::string("Blues")}});
  w.create(42, kRules, 1, Props{{"m_pGameRules.m_totalRoundsPlayed", int64_t{0}}, {"m_pGameRules.m_iRoundTime", int64_t{115}}});
  for (int p = 0; p < kPlayers; ++p)
    w.create(kGun0 + p, kAk47, 1, Props{{"m_AttributeManager.m_Item.m_iItemDefinitionIndex", uint64_t{p < 5 ? 16u : 7u}}});
  w.tick(1);
  int64_t scores[2] = {0, 0};
  int rounds_played = 0;
  for (uint32_t t = 2; t <= ticks; ++t) {
    // Tick 1 only creates entities, so round 0 starts at tick 2.
    uint32_t in_round = (t - 2) % kRound;
    uint32_t round = (t - 2) / kRound;
    // Entity changes of a tick are written in index order at its end.
    struct Change {
      int index;
      int what;  // 0 update, 1 create, 2 remove
      uint32_t cls;
      Props props;
    };
    std::vector<Change> changes;
    // Merges updates of one entity, since an index can be written just once a tick. At a round's
    // start, for instance, a pawn gets its health here and then its movement. The class stored is
    // not used for updates.
    auto upd = [&](int index, Props props) {
      for (auto& c : changes)
        if (c.index == index && c.what == 0) {
          c.props = c.props + props;
          return;
        }
      changes.push_back(Change{index, 0, kWorld, std::move(props)});
    };
    if (in_round == 0) {
      w.event("round_prestart", {});
      w.event("round_start", {});
      for (int p = 0; p < kPlayers; ++p) {
        upd(kPawn0 + p, Props{{"m_iHealth", int64_t{100}}, {"m_lifeState", uint64_t{0}}});
        upd(kController0 + p, Props{{"m_pInGameMoneyServices.m_iAccount", int64_t{800 + 1000 * (round % 16)}}});
      }
    }
    if (in_round == kFreeze) w.event("round_freeze_end", {});
    bool live = in_round >= kFreeze && in_round < kFreeze + kLive;
    // Everybody moves and looks around on every tick.
    for (int p = 0; p < kPlayers; ++p) {
      auto x = where(p, t);
      float yaw = static_cast<float>((t * 3 + static_cast<uint32_t>(p) * 36) % 360);
      upd(kPawn0 + p, at(x[0], x[1], x[2]) + Props{{"m_angEyeAngles", std::array<float, 3>{185, yaw, 0}}});
    }
    if (live) {
      uint32_t l = in_round - kFreeze;
      int p = static_cast<int>(t % kPlayers);
      // Such ticks are even, and so is p = t % 10, so the shots come from players with even
      // numbers.
      if (t % 16 == 0)
        w.event("weapon_fire", {{"userid", 4, int64_t{kController0 + p - 1}}, {"weapon", 1, std::string("weapon_ak47")}});
      // A grenade from each of three players, 32 ticks of flight.
      for (int g = 0; g < 3; ++g) {
        // The throws come 640, 1600 and 2560 ticks into the live part, so the flights never
        // overlap.
        uint32_t thrown = 640 + static_cast<uint32_t>(g) * 960;
        int thrower = (g * 3 + static_cast<int>(round)) % kPlayers;
        int index = kGrenade0 + g;
        auto x = where(thrower, t);
        // Adding g to the class relies on smoke, flashbang and HE grenade standing next to each
        // other in the class list.
        if (l == thrown)
          changes.push_back(Change{index, 1, kSmoke + static_cast<uint32_t>(g),
                                   at(x[0], x[1], x[2] + 64) + Props{{"m_hThrower", handle(kPawn0 + thrower, 1)}}});
        // 32 steps of 12 give 384, the distance the detonation event adds to x.
        if (l > thrown && l <= thrown + 32) upd(index, at(x[0] + (l - thrown) * 12.0, x[1], x[2] + 64));
        if (l == thrown + 32) {
          const char* ev = g == 0 ? "smokegrenade_detonate" : g == 1 ? "flashbang_detonate" : "hegrenade_detonate";
          w.event(ev, {{"entityid", 3, int64_t{index}}, {"x", 2, x[0] + 384}, {"y", 2, x[1]}, {"z", 2, x[2] + 64}});
        }
        // Movement stopped eight ticks before, so the removal is the index's only change in this
        // tick.
        if (l == thrown + 40) changes.push_back(Change{index, 2, kWorld, {}});
      }
      // Two kills a round, each after some damage.
      for (int k = 0; k < 2; ++k) {
        uint32_t at_tick = 2000 + static_cast<uint32_t>(k) * 1500;
        int victim = (static_cast<int>(round) + k * 5) % kPlayers;
        // Five places on is always the other team, since the first five players form one side.
        int attacker = (victim + 5) % kPlayers;
        if (l == at_tick) {
          w.event("player_hurt", {{"userid", 4, int64_t{kController0 + victim - 1}},
                                  {"attacker", 4, int64_t{kController0 + attacker - 1}}, {"health", 5, uint64_t{27}},
                                  {"dmg_health", 4, int64_t{73}}, {"weapon", 1, std::string("ak47")}});
          // 100 less the 73 of damage; the movement update already queued for this pawn takes it
          // in.
          upd(kPawn0 + victim, Props{{"m_iHealth", int64_t{27}}});
        }
        if (l == at_tick + 20) {
          w.event("player_death", {{"userid", 4, int64_t{kController0 + victim - 1}},
                                   {"attacker", 4, int64_t{kController0 + attacker - 1}},
                                   {"weapon", 1, std::string("ak47")}, {"headshot", 6, true}});
          upd(kPawn0 + victim, Props{{"m_iHealth", int64_t{0}}, {"m_lifeState", uint64_t{2}}});
        }
      }
    }
    if (in_round == kFreeze + kLive) {
      // Rounds 0, 3, 6 and so on go to team 2. A match that ends before this tick leaves its last
      // round without a result.
      int winner = round % 3 == 0 ? 2 : 3;
      scores[winner - 2] += 1;
      ++rounds_played;
      upd(winner == 2 ? 40 : 41, Props{{"m_iScore", scores[winner - 2]}});
      upd(42, Props{{"m_pGameRules.m_totalRoundsPlayed", int64_t{rounds_played}}, {"m_pGameRules.m_eRoundWinReason", int64_t{8}}});
      w.event("round_end", {{"winner", 5, uint64_t(winner)}});
    }
    // Puts the changes in the order the writer demands. The sort need not be stable, as no index
    // has more than one change in a tick.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.index < b.index; });
    for (auto& c : changes) {
      if (c.what == 1) w.create(c.index, c.cls, 1, c.props);
      else if (c.what == 2) w.remove(c.index);
      else w.update(c.index, c.props);
    }
    w.tick(t);
  }
  return w.finish(static_cast<float>(ticks) / 64.0f, static_cast<int32_t>(ticks));
}

}  // namespace cs2_demo::testing
