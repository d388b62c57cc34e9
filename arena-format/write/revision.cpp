/*
 * Reduces an arena to a canonical text and hashes it. `canonical` parses the compact text, erases
 * members that must not count, lets `normalize_at` strip defaults and then has `write_at` print
 * what is left; `compute` takes the SHA-256 of that text. The table in `shapes` drives the
 * stripping: it names the defaults of each shape and the members to descend into. The same writer
 * also decides whether a member equals its default, so a change to its rules affects both the
 * stripping and the digest.
 */
#include "arena-format/write/revision.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/hex.hpp"
#include "common/sha256.hpp"
#include "common/try.hpp"
#include "common/utf8.hpp"

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/write/editor_text.hpp"
#include "arena-format/read/strict_json.hpp"

namespace arena_format::revision {
namespace {

const Error kNotAnObject{Error::Kind::NotAnObject, "an object"};

// A member key and the shape name that its object, or each object in its list, is normalised as.
// The name must exist in the table, or normalising fails with UnknownShape.
struct Link {
  std::string_view key;
  std::string_view shape;
};

// `defaults` is JSON text, parsed later by `find_shape`. `objects` and `lists` say where
// normalising descends, and `empty_lists` names the lists that count as missing when they are
// empty. The views point at string literals, so they stay valid.
struct Shape {
  std::string_view name;
  std::string_view defaults;
  std::vector<Link> objects;
  std::vector<Link> lists;
  std::vector<std::string_view> empty_lists;
};

// Editing a default or a link here changes the canonical text, and so the digest, of arenas that
// use it. Shapes may refer to each other in a circle, as Step and Repeat do; the depth check in
// `normalize_at` bounds that descent.
const std::vector<Shape>& shapes() {
  static const std::vector<Shape> table = {
      {"Arena", "{}",
       {{"Player", "Player"}, {"Skill", "ArenaSkill"}, {"Pacing", "Pacing"}, {"Rules", "Rules"},
        {"Ranking", "Ranking"}, {"Bomb", "Bomb"}},
       {{"Bots", "Bot"}, {"Zones", "Zone"}, {"Walls", "Wall"}, {"Points", "Point"}, {"Paths", "Part"},
        {"Lineups", "Lineup"}, {"Routes", "Route"}, {"World", "World"}, {"Props", "Prop"},
        {"Targets", "Target"}, {"Events", "Event"}},
       {"Tags", "Bots", "Zones", "Walls", "Points", "Paths", "Lineups", "Routes", "World", "Props",
        "Targets", "Locks", "Events"}},
      {"Player",
       R"({ "SpawnPick": "First", "Team": "T", "Health": 100, "Armor": "KevlarHelmet", "Ammo": "Normal", "Damage": "Normal", "AutoBhop": false, "Countdown": 0 })",
       {{"Loadout", "Loadout"}},
       {{"Spawns", "Spawn"}},
       {}},
      {"Loadout", R"({ "Locked": false })", {}, {}, {}},
      {"Spawn", R"({ "Yaw": 0, "Seat": 0 })", {}, {}, {}},
      {"Bot",
       R"({ "Enabled": true, "Yaw": 0, "Layout": 0, "AlwaysPlays": false, "Release": { "When": "InTurn" } })",
       {{"Release", "Release"}, {"Randomness", "Randomness"}, {"Engage", "Engage"}},
       {{"Variants", "Variant"}, {"Before", "Step"}},
       {"Variants"}},
      {"Release", R"({ "Delay": 0 })", {}, {}, {}},
      {"Variant", R"({ "Weight": 1 })", {{"Motion", "Motion"}}, {}, {}},
      {"Motion", "{}", {}, {{"Steps", "Step"}}, {}},
      {"Step", "{}", {{"Throw", "Throw"}, {"Repeat", "Repeat"}, {"Frames", "Frames"}}, {}, {}},
      {"Repeat", "{}", {}, {{"Steps", "Step"}}, {}},
      {"Throw", R"({ "Chance": 100 })", {{"Aim", "ThrowAim"}}, {}, {}},
      {"ThrowAim", R"({ "Technique": "Stand", "Click": "Left" })", {}, {}, {}},
      {"Frames", "{}", {}, {{"Frames", "Frame"}}, {}},
      {"Frame", R"({ "d": false, "a": false, "i": false })", {}, {}, {}},
      {"Randomness", R"({ "Waits": 0.25, "Speed": 0, "Reach": 0, "Offset": 0, "OffsetMax": 0 })", {}, {}, {}},
      {"Engage", R"({ "OnSight": "Fight", "OnLost": "Hold", "AtEnd": "Hold" })", {}, {}, {}},
      {"ArenaSkill",
       R"({ "CanShoot": true, "Reaction": 0, "AimSpeed": 1, "CrouchOnSpot": 0, "CanUtility": true, "Health": 100, "Armor": "KevlarHelmet", "Weapon": "weapon_ak47" })",
       {}, {}, {}},
      {"Pacing",
       R"({ "AtOnce": 1, "Wait": [0.6, 2], "AfterKill": 0.8, "Order": "Random", "Together": false, "Layouts": "RandomOne", "SpawnPercent": 100, "MaxAlive": 0, "Respawn": "Never", "WakeOnDamage": true, "HoldTimeout": 0 })",
       {}, {}, {}},
      {"Rules", R"({ "Win": { "When": "AllBotsDead" }, "Fail": ["Died"], "AfterFail": "Restart", "TimeLimit": 0 })",
       {}, {}, {}},
      {"Ranking", "{}", {}, {}, {}},
      {"Part", R"({ "Enabled": true })", {}, {}, {}},
      {"World", R"({ "Enabled": true })", {}, {}, {}},
      {"Zone", R"({ "Enabled": true, "Yaw": 0, "OnLeave": "Fail" })", {}, {}, {}},
      {"Wall", R"({ "Enabled": true, "Height": 128, "Role": "Fail" })", {}, {}, {}},
      {"Point", R"({ "Enabled": true, "Radius": 16, "Role": "Marker" })", {}, {}, {}},
      {"Lineup",
       R"({ "Enabled": true, "Grenade": "weapon_smokegrenade", "EyeHeight": 64, "Technique": "Stand", "Radius": 40, "AimDistance": 250, "StandRadius": 20, "Ghost": true, "Click": "Left" })",
       {}, {}, {}},
      {"Route", R"({ "Enabled": true, "Tolerance": 64, "FinishRadius": 40, "PassScore": 80, "Ghost": "Race" })",
       {{"Recording", "Frames"}}, {}, {}},
      {"Prop", R"({ "Enabled": true, "Yaw": 0, "Scale": 1, "Kind": "Normal" })", {{"Force", "PropForce"}}, {}, {}},
      {"PropForce", "{}", {}, {}, {}},
      {"Target",
       R"({ "Enabled": true, "Size": 8, "Height": [64, 64], "AtOnce": 1, "Total": 0, "Respawn": 0, "Lifetime": 0 })",
       {{"Grid", "TargetGrid"}, {"Move", "TargetMove"}}, {}, {}},
      {"TargetGrid", R"({ "Yaw": 0, "Spacing": 32 })", {}, {}, {}},
      {"TargetMove", "{}", {}, {}, {}},
      {"Bomb", R"({ "PlantAt": 0, "Timer": 40, "Kit": "None" })", {}, {}, {}},
      {"Event", R"({ "Enabled": true, "Chance": 100, "Once": false })", {}, {{"Do", "Action"}}, {}},
      {"Action", R"({ "After": 0, "Amount": 1, "S": 3 })", {}, {}, {}},
  };
  return table;
}

// Shapes whose object goes from its parent once normalising empties it.
bool dropped_when_empty(std::string_view shape) {
  // A shape not listed here stays as an empty object: a Bomb with nothing but defaults is still
  // written as {}, so the arena differs from one without a Bomb.
  static constexpr std::string_view kShapes[] = {"Rules",   "Player",     "Engage",    "Pacing",    "Loadout",
                                                 "Release", "Ranking",    "Randomness", "ArenaSkill"};
  return std::find(std::begin(kShapes), std::end(kShapes), shape) != std::end(kShapes);
}

struct ParsedShape {
  const Shape* shape;
  Json defaults;
};

// A shape whose defaults are no object is left out, so asking for it fails
// like an unknown name.
std::expected<const ParsedShape*, Error> find_shape(std::string_view name) {
  // Parsed once, on the first call. The list is not changed afterwards, so the pointers returned
  // below stay valid.
  static const std::vector<ParsedShape> parsed = [] {
    std::vector<ParsedShape> out;
    for (const auto& shape : shapes()) {
      Json defaults = Json::parse(shape.defaults, nullptr, false);
      if (defaults.is_object()) out.push_back(ParsedShape{&shape, std::move(defaults)});
    }
    return out;
  }();
  for (const auto& p : parsed)
    if (p.shape->name == name) return &p;
  return std::unexpected(Error{Error::Kind::UnknownShape, "no defaults for the shape " + std::string(name)});
}

// Tested by `write_at` in objects at every depth, so these members also play no part when a value
// is compared with its default.
bool filtered_key(std::string_view key) { return key == "Name" || key == "Color" || key == "Colour"; }

// `level` is the container level that `value` would have, starting at 1 for the root. Scalars are
// not checked against it; arrays and objects are, before their contents are visited, which bounds
// the recursion.
std::expected<void, Error> write_at(const Json& value, std::string& out, int level) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
    case Json::value_t::binary: out += "null"; return {};
    case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return {};
    // Integers are printed as doubles, so 1 and 1.0 give the same text "1".
    case Json::value_t::number_unsigned: out += net_double(static_cast<double>(value.get<std::uint64_t>())); return {};
    case Json::value_t::number_integer: out += net_double(static_cast<double>(value.get<std::int64_t>())); return {};
    case Json::value_t::number_float: {
      const double d = value.get<double>();
      // A value cannot hold these from text; written as the compact text would.
      out += std::isfinite(d) ? net_double(d) : "null";
      return {};
    }
    case Json::value_t::string: net_string(value.get_ref<const std::string&>(), out); return {};
    case Json::value_t::array: {
      if (level > raw::kMaxDepth) return std::unexpected(Error::too_deep());
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        TRY(write_at(item, out, level + 1));
      }
      out += ']';
      return {};
    }
    case Json::value_t::object: {
      if (level > raw::kMaxDepth) return std::unexpected(Error::too_deep());
      // Pointers avoid copying the keys; they hold because `value` is const here and does not
      // change during the loop.
      std::vector<const std::string*> keys;
      keys.reserve(value.size());
      for (auto it = value.begin(); it != value.end(); ++it)
        if (!filtered_key(it.key())) keys.push_back(&it.key());
      // Sorting makes the text independent of the order in which members were stored.
      std::stable_sort(keys.begin(), keys.end(),
                       [](const std::string* a, const std::string* b) { return ordinal(*a, *b) < 0; });
      out += '{';
      bool first = true;
      for (const std::string* key : keys) {
        if (!first) out += ',';
        first = false;
        net_string(*key, out);
        out += ':';
        TRY(write_at(value.at(*key), out, level + 1));
      }
      out += '}';
      return {};
    }
  }
  return {};
}

// Two values count as equal when these texts match, so 100 equals 100.0, and member order does not
// matter.
std::string text_of(const Json& value) {
  std::string out;
  // Defaults and members compared here have passed the depth check already.
  (void)write_at(value, out, 1);
  return out;
}

// `level` is the object's own container level.
std::expected<void, Error> normalize_at(Json& object, std::string_view shape_name, int level) {
  if (level > raw::kMaxDepth) return std::unexpected(Error::too_deep());
  const ParsedShape& parsed = *TRY(find_shape(shape_name));
  const Shape& shape = *parsed.shape;

  // These members go whatever their value, so changing them leaves the canonical text as it was.
  if (shape.name == "Frames") {
    object.erase("Throws");
    object.erase("Weapon");
  } else if (shape.name == "Lineup") {
    object.erase("Flight");
  } else if (shape.name == "World") {
    auto is = [&](const char* key, const char* text) {
      auto it = object.find(key);
      return it != object.end() && it->is_string() && it->get_ref<const std::string&>() == text;
    };
    // "Intact" is dropped only for these two kinds; with another Kind, or none, it stays in the
    // text.
    if (is("State", "Intact") && (is("Kind", "Glass") || is("Kind", "Vent"))) object.erase("State");
  } else if (shape.name == "Prop") {
    auto kind = object.find("Kind");
    // These defaults depend on Kind, which the fixed table cannot express: T1 = 0.5 is redundant
    // for "Break" but is kept for "Bhop", where 0.1 is.
    std::vector<std::pair<const char*, double>> defaults;
    if (kind != object.end() && kind->is_string()) {
      if (*kind == "Break") defaults = {{"T1", 0.5}};
      else if (*kind == "Bhop") defaults = {{"T1", 0.1}, {"T2", 1.0}};
    }
    // `kind` must not be used from here on: ordered_json keeps its members in a vector, so erasing
    // one invalidates iterators.
    for (const auto& [key, fallback] : defaults) {
      auto it = object.find(key);
      // The finite test comes first because `net_double` throws on other values.
      if (it != object.end() && it->is_number() && std::isfinite(it->get<double>()) &&
          net_double(it->get<double>()) == net_double(fallback))
        object.erase(key);
    }
  }

  for (const auto& link : shape.objects) {
    auto it = object.find(link.key);
    if (it == object.end() || !it->is_object()) continue;
    // The child is stripped before it is tested for emptiness. A Player of {"Health": 100} becomes
    // {} and is dropped, while {"Health": 90} stays.
    TRY(normalize_at(*it, link.shape, level + 1));
    if (it->empty() && dropped_when_empty(link.shape)) object.erase(link.key);
  }
  for (const auto& link : shape.lists) {
    auto it = object.find(link.key);
    if (it == object.end() || !it->is_array()) continue;
    // Elements are two levels down because the array is a level of its own. An element stripped to
    // {} stays in the list, so the number and order of elements are preserved.
    for (auto& element : *it)
      if (element.is_object()) TRY(normalize_at(element, link.shape, level + 2));
  }
  // An empty list under a key not named by the shape is kept, such as "Before" in a Bot.
  for (std::string_view key : shape.empty_lists) {
    const std::string k(key);
    auto it = object.find(k);
    if (it != object.end() && it->is_array() && it->empty()) object.erase(k);
  }
  // This has to follow the nested pass. A Release of {"When": "InTurn", "Delay": 0} first loses
  // its Delay and only then matches the Bot default {"When": "InTurn"}. The loop runs over the
  // defaults, so erasing from `object` does not disturb it.
  for (auto d = parsed.defaults.begin(); d != parsed.defaults.end(); ++d) {
    auto it = object.find(d.key());
    if (it != object.end() && text_of(*it) == text_of(d.value())) object.erase(d.key());
  }
  return {};
}

// Characters above U+FFFF become two units, a high and a low surrogate, which is what gives
// `ordinal` its UTF-16 order.
void append_units(std::string_view s, std::vector<std::uint16_t>& units) {
  std::size_t i = 0;
  while (i < s.size()) {
    const ::common::Decoded d = ::common::decode_utf8(s, i);
    char32_t cp = d.cp;
    i += d.length;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(cp));
    }
  }
}

}  // namespace

// The order can differ from that of the UTF-8 bytes: U+1F600 starts with unit D83D and sorts
// before U+FF01, though its first byte F0 is above EF. When one text is the start of the other,
// the shorter comes first, as "Bot" before "Bots".
int ordinal(std::string_view a, std::string_view b) {
  std::vector<std::uint16_t> ua, ub;
  append_units(a, ua);
  append_units(b, ub);
  const std::size_t n = std::min(ua.size(), ub.size());
  for (std::size_t i = 0; i < n; ++i)
    if (ua[i] != ub[i]) return ua[i] < ub[i] ? -1 : 1;
  if (ua.size() == ub.size()) return 0;
  return ua.size() < ub.size() ? -1 : 1;
}

// After an error `out` may already hold part of the text.
std::expected<void, Error> write(const Json& value, std::string& out) { return write_at(value, out, 1); }

// Only the root is refused for not being an object; nested values of another type are skipped.
// After an error the object may be partly stripped.
std::expected<void, Error> normalize(Json& object, std::string_view shape) {
  if (!object.is_object()) return std::unexpected(kNotAnObject);
  return normalize_at(object, shape, 1);
}

std::expected<std::string, Error> canonical(const CompactWriter& compact) {
  if (compact.too_deep()) return std::unexpected(Error::too_deep());
  // With exceptions turned off, a failed parse gives a discarded value, which is tested below.
  Json value = Json::parse(compact.text(), nullptr, false);
  // Strings are copied byte for byte, so text that was not UTF-8 to begin
  // with does not read back; that is the input's fault, not a broken invariant.
  if (value.is_discarded()) return std::unexpected(Error{Error::Kind::NotUtf8, "a string that is not valid UTF-8"});
  if (!value.is_object()) return std::unexpected(kNotAnObject);
  // Erased at the root only; a member of the same name deeper down is not touched by this loop.
  for (const char* key : {"Id", "Format", "Template", "Tags", "Brief", "Solutions", "Revision", "Owner", "RulesRevision"})
    value.erase(key);
  auto bots = value.find("Bots");
  if (bots != value.end() && bots->is_array()) {
    for (auto& bot : *bots) {
      if (!bot.is_object()) continue;
      // This drops the Team of bots; the Player's Team still counts unless it equals its default.
      bot.erase("Agent");
      bot.erase("Team");
      auto variants = bot.find("Variants");
      if (variants == bot.end() || !variants->is_array()) continue;
      for (auto& variant : *variants) {
        if (!variant.is_object()) continue;
        // Only members directly in the variant go. Frames inside the steps of its Motion stay and
        // are normalised.
        for (const char* key : {"Recipe", "Timeline", "Frames", "From"}) variant.erase(key);
      }
    }
  }
  // Stripping must come before writing, since the writer itself leaves out only the filtered keys.
  TRY(normalize(value, "Arena"));
  std::string out;
  TRY(write(value, out));
  return out;
}

std::expected<std::string, Error> compute(const CompactWriter& compact) {
  // An error from `canonical` is passed on, so no digest is made from partial text.
  auto text = TRY(canonical(compact));
  return ::common::hex_lower(::common::Sha256::of(text));
}


}  // namespace arena_format::revision
