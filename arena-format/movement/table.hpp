// The movement constants table: the game's movement console variables, hulls,
// eye heights, speed factors, duck times, fitted constants and the top speed
// of every weapon. Its text is carried in the program (table_text.hpp) and is
// read by the same reader at compile time, so a table that does not read, or
// lacks what the movement parameters need, fails the build.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <string>

#include "arena-format/read/node_readers.hpp"
#include "arena-format/movement/const_json.hpp"

namespace arena_format::movement {

using cjson::Text;

// Members a record does not know, whole, in the order read.
using Others = std::vector<cjson::Member>;

// One value with its provenance. `entry` demands the value, source and checked members, while unit
// and note stay empty when missing or null. A `checked` of false does not stop the reading; it is
// carried along for the caller to judge.
struct Entry {
  double value = 0;
  std::optional<Text> unit;
  Text source;
  bool checked = false;
  std::optional<Text> note;
  // Members the reader does not know are kept here instead of being refused, so a table with extra
  // remarks still reads.
  Others other;
};

// A box given by its lowest and highest corner, in x, y, z order. In the carried table both
// stances have z 0 as their lowest point, so 72 standing and 54 crouched are also their heights.
struct Hull {
  std::array<double, 3> mins{};
  std::array<double, 3> maxs{};
  Text source;
  bool checked = false;
  Others other;
};

// The same kind of record for both stances; `T` is `Hull` for the boxes and `Entry` for the eye
// heights.
template <class T>
struct Pair {
  T standing;
  T crouched;
  Others other;
};

// Shares of a top speed, not speeds: by the table's own figures a walk of 0.52 on a 240 u/s weapon
// gives 124.8 u/s.
struct SpeedFactors {
  Entry walk;
  Entry crouch;
  Others other;
};

// Seconds for a whole change of stance. At 64 ticks per second, 13 ticks are 0.203125 s and 11
// ticks are 0.171875 s, which the carried 0.203 and 0.172 round.
struct DuckTiming {
  Entry down;
  Entry up;
  Others other;
};

// Top speeds in units per second. An empty `scoped` means that the table gives no separate scoped
// speed, which differs from a scoped speed of 0.
struct WeaponSpeed {
  double speed = 0;
  std::optional<double> scoped;
  Text source;
  bool checked = false;
  Others other;
};

// A map ordered by name; a name set twice keeps the later value.
template <class T>
struct NameMap {
  // Ascending by name and without repeats as long as entries are added through `set`; code that
  // writes here directly must keep that order, since `set` finds its place by it.
  std::vector<std::pair<Text, T>> entries;

  // Compares names one by one and gives null for an unknown name. The pointer leads into
  // `entries`, so a later `set` that inserts can leave it dangling.
  constexpr const T* find(std::string_view name) const {
    for (const auto& [key, value] : entries)
      if (key == name) return &value;
    return nullptr;
  }
  // Steps past the smaller names to the first that is not smaller: setting "b" among "a" and "c"
  // stops at "c" and inserts before it. The end must be tested before the name is compared, as a
  // new largest name stops at the end.
  constexpr void set(Text name, T value) {
    auto at = entries.begin();
    while (at != entries.end() && at->first < name) ++at;
    if (at != entries.end() && at->first == name) {
      at->second = std::move(value);
      return;
    }
    entries.insert(at, {std::move(name), std::move(value)});
  }
};

// The whole table as `read_table_text` fills it. Of the named top-level members just `about` may
// be absent. The two name maps accept whatever names the text has, so a console variable or weapon
// that is not listed shows up as a null from `find`, not as a reading failure.
struct MovementTable {
  // Stored as read: the reader takes whatever whole number fits 32 bits and does not choose a
  // layout by it.
  std::int32_t format = 0;
  std::optional<Text> about;
  Entry tick_rate;
  NameMap<Entry> cvars;
  Entry step_height;
  Pair<Hull> hull;
  Pair<Entry> eye_height;
  SpeedFactors speed_factor;
  DuckTiming duck;
  Entry jump_tick_gravity;
  Entry air_duck_lift;
  Entry input_latency;
  NameMap<WeaponSpeed> weapons;
  Others other;
};

namespace detail {

using cjson::Member;
using cjson::Node;
using Kind = cjson::Node::Kind;

// Writes the numbers by hand so that a fault can also be worded during constant evaluation. Digits
// come off the low end first, so 120 is buffered as 0, 2, 1 and then copied out backwards.
constexpr Text position(const Node& node) {
  auto text = [](std::size_t n) {
    // Room for the 20 digits of the largest 64-bit number.
    char buf[24] = {};
    int len = 0;
    do {
      // The digit is taken before the test for zero, so 0 is written as "0" and not as an empty
      // text.
      buf[len++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    Text d;
    while (len > 0) d.push_back(buf[--len]);
    return d;
  };
  return Text(" at line ") + text(node.line) + " column " + text(node.column);
}

constexpr std::unexpected<Text> fault(std::string_view path, std::string_view message, const Node& node) {
  return std::unexpected(Text(path) + ": " + message + position(node));
}

// The root has an empty path, so its members get their bare name instead of one with a leading
// dot. Below it the names chain, as in "Cvars.sv_gravity.Value".
constexpr Text join(std::string_view path, std::string_view name) {
  if (path.empty()) return Text(name);
  Text out(path);
  out += ".";
  out += name;
  return out;
}

// The number arrives as its source text and is converted here, by one of two routes depending on
// when the reading happens.
constexpr std::expected<double, Text> number(const Node& node, std::string_view path) {
  if (node.kind != Kind::Number) return fault(path, "a number is expected", node);
  double value = 0;
  // During constant evaluation the conversion may refuse a number, and this becomes a fault; the
  // run-time route has no such refusal. A number that reads well in a running program can
  // therefore still stop the build when it stands in the carried text.
  if consteval {
    if (!cjson::exact_double(node.text, value)) return fault(path, "the number has too many digits to read here", node);
  } else {
    value = raw::to_double(node.text);
  }
  return value;
}

constexpr std::expected<Text, Text> text(const Node& node, std::string_view path) {
  if (node.kind != Kind::String) return fault(path, "a text is expected", node);
  return node.text;
}

constexpr std::expected<bool, Text> flag(const Node& node, std::string_view path) {
  if (node.kind != Kind::Bool) return fault(path, "true or false is expected", node);
  return node.boolean;
}

// Works on the digits themselves, so a number with a point or an exponent, such as 1.0 or 1e3, is
// refused even when its value is whole.
constexpr std::expected<std::int32_t, Text> int32(const Node& node, std::string_view path) {
  if (node.kind != Kind::Number) return fault(path, "a whole number is expected", node);
  std::string_view t = node.text;
  bool minus = !t.empty() && t[0] == '-';
  if (minus) t.remove_prefix(1);
  std::int64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return fault(path, "a whole number is expected", node);
    v = v * 10 + (c - '0');
    // Tested after each digit, so `v` is at most 2147483648 before the next one and the product
    // stays far inside 64 bits however long the number is. The limit is one above the largest
    // positive value because the sign is not applied yet.
    if (v > 2147483648LL) return fault(path, "a whole number of 32 bits is expected", node);
  }
  if (minus) v = -v;
  // Separates the one value the loop lets through for both signs: -2147483648 fits and passes,
  // while 2147483648 without a minus is refused here.
  if (v > 2147483647LL) return fault(path, "a whole number of 32 bits is expected", node);
  return static_cast<std::int32_t>(v);
}

// Exactly three numbers, neither fewer nor more. A bad element is reported under the path of the
// array, without its index, but with the line and column of the element itself.
constexpr std::expected<std::array<double, 3>, Text> triple(const Node& node, std::string_view path) {
  if (node.kind != Kind::Array || node.items.size() != 3) return fault(path, "an array of 3 numbers is expected", node);
  std::array<double, 3> out{};
  for (std::size_t i = 0; i < 3; ++i) {
    auto v = number(node.items[i], path);
    if (!v) return std::unexpected(v.error());
    out[i] = *v;
  }
  return out;
}

// Walks one object: `known` reads a member it knows and returns false for
// one it does not; afterwards `required` must all have been seen.
template <std::size_t N, class Read>
constexpr std::expected<Others, Text> walk(const Node& node, std::string_view path,
                                                  const std::array<std::string_view, N>& names,
                                                  const std::array<bool, N>& required, Read&& read) {
  // `read` gets the index of the member in `names`, not its name, so the case numbers in each
  // caller must follow the order of its `names` array. It returns a failure or nothing; unknown
  // members never reach it and are handed back as the result.
  if (node.kind != Kind::Object) return fault(path, "an object is expected", node);
  // Two marks are needed: `written` says that the name occurred, `seen` that its value was read.
  // With `"Note": null` followed by `"Note": "x"` the first sets just `written`, and the second is
  // then refused as a repeat.
  std::array<bool, N> seen{};
  std::array<bool, N> written{};
  Others others;
  for (const Member& member : node.members) {
    std::size_t at = N;
    // Leaves `at` at N when no name matches, which marks the member as unknown.
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == member.name) at = i;
    if (at == N) {
      // An unknown member: a later one of the same name replaces it.
      bool replaced = false;
      for (auto& kept : others)
        if (kept.name == member.name) {
          kept.value = member.value;
          replaced = true;
        }
      if (!replaced) others.push_back(member);
      continue;
    }
    // A known name may stand once, unlike an unknown one or a name in a `name_map`, where the
    // later value wins.
    if (written[at]) return fault(path, Text("the member ") + member.name + " is written twice", member.value);
    written[at] = true;
    // An optional member given as null is not given.
    if (member.value.kind == Kind::Null && !required[at]) continue;
    // A required member given as null also gets here; its reader then refuses it for its kind,
    // which tells more than a report that it is missing.
    seen[at] = true;
    // The first failure ends the walk, so a table with several faults reports one at a time.
    if (auto done = read(at, member.value, join(path, member.name)); !done) return std::unexpected(done.error());
  }
  // Absence can be judged only after all members are read, since they may come in whatever order.
  // The report names the first missing one in the order of `names` and gives the place of the
  // object, as the member has none.
  for (std::size_t i = 0; i < N; ++i)
    if (required[i] && !seen[i]) return fault(path.empty() ? std::string_view("the table") : path,
                                              Text("the member ") + names[i] + " is missing", node);
  return others;
}

using Done = std::expected<void, Text>;

// Moves a good value into its field or passes the failure on, leaving the field as it was. This
// lets each case of a reader be a single return.
template <class T>
constexpr Done assign(std::expected<T, Text> value, T& out) {
  if (!value) return std::unexpected(value.error());
  out = std::move(*value);
  return {};
}

// Has its own name because `assign` takes `T` from both arguments, and a `Text` value with an
// optional `Text` field would give two different answers.
template <class T>
constexpr Done assign_opt(std::expected<T, Text> value, std::optional<T>& out) {
  if (!value) return std::unexpected(value.error());
  out = std::move(*value);
  return {};
}

// Fields are filled while `walk` runs, so a failure can come with `out` half filled; `out` is then
// dropped and the caller gets just the failure.
constexpr std::expected<Entry, Text> entry(const Node& node, std::string_view path) {
  Entry out;
  constexpr std::array<std::string_view, 5> names{"Value", "Unit", "Source", "Checked", "Note"};
  constexpr std::array<bool, 5> required{true, false, true, true, false};
  auto others = walk(node, path, names, required, [&](std::size_t i, const Node& v, const Text& p) -> Done {
    switch (i) {
      case 0: return assign(number(v, p), out.value);
      case 1: return assign_opt(text(v, p), out.unit);
      case 2: return assign(text(v, p), out.source);
      case 3: return assign(flag(v, p), out.checked);
      // Index 4, the note. A name added to `names` needs its own case before this one, or its
      // value would land in the note.
      default: return assign_opt(text(v, p), out.note);
    }
  });
  if (!others) return std::unexpected(others.error());
  out.other = std::move(*others);
  return out;
}

// All four members are required, so a null for one of them is a fault and not an omission.
constexpr std::expected<Hull, Text> hull(const Node& node, std::string_view path) {
  Hull out;
  constexpr std::array<std::string_view, 4> names{"Mins", "Maxs", "Source", "Checked"};
  constexpr std::array<bool, 4> required{true, true, true, true};
  auto others = walk(node, path, names, required, [&](std::size_t i, const Node& v, const Text& p) -> Done {
    switch (i) {
      case 0: return assign(triple(v, p), out.mins);
      case 1: return assign(triple(v, p), out.maxs);
      case 2: return assign(text(v, p), out.source);
      default: return assign(flag(v, p), out.checked);
    }
  });
  if (!others) return std::unexpected(others.error());
  out.other = std::move(*others);
  return out;
}

// `read_one` reads each half and sets what kind of record it is. `T` cannot be deduced from it, so
// callers name it, as in `pair<Entry>(v, p, entry)`.
template <class T, class ReadOne>
constexpr std::expected<Pair<T>, Text> pair(const Node& node, std::string_view path, ReadOne read_one) {
  Pair<T> out;
  constexpr std::array<std::string_view, 2> names{"Standing", "Crouched"};
  constexpr std::array<bool, 2> required{true, true};
  auto others = walk(node, path, names, required, [&](std::size_t i, const Node& v, const Text& p) -> Done {
    return assign(read_one(v, p), i == 0 ? out.standing : out.crouched);
  });
  if (!others) return std::unexpected(others.error());
  out.other = std::move(*others);
  return out;
}

// A scoped speed given as null is skipped by `walk` and leaves `scoped` empty, the same as leaving
// the member out.
constexpr std::expected<WeaponSpeed, Text> weapon(const Node& node, std::string_view path) {
  WeaponSpeed out;
  constexpr std::array<std::string_view, 4> names{"Speed", "Scoped", "Source", "Checked"};
  constexpr std::array<bool, 4> required{true, false, true, true};
  auto others = walk(node, path, names, required, [&](std::size_t i, const Node& v, const Text& p) -> Done {
    switch (i) {
      case 0: return assign(number(v, p), out.speed);
      case 1: return assign_opt(number(v, p), out.scoped);
      case 2: return assign(text(v, p), out.source);
      default: return assign(flag(v, p), out.checked);
    }
  });
  if (!others) return std::unexpected(others.error());
  out.other = std::move(*others);
  return out;
}

// For objects whose member names are data, such as weapon names: no name is unknown and none is
// required, so an empty object gives an empty map.
template <class T, class ReadOne>
constexpr std::expected<NameMap<T>, Text> name_map(const Node& node, std::string_view path, ReadOne read_one) {
  if (node.kind != Kind::Object) return fault(path, "an object is expected", node);
  NameMap<T> out;
  for (const Member& member : node.members) {
    auto value = read_one(member.value, join(path, member.name));
    if (!value) return std::unexpected(value.error());
    // Sorts as it goes, so the order in the text does not matter: "weapon_knife" stands first
    // there but ends up after "weapon_ak47".
    out.set(member.name, std::move(*value));
  }
  return out;
}

}  // namespace detail

// Reads a table text. The failure names the member or record and its place.
constexpr std::expected<MovementTable, Text> read_table_text(std::string_view source) {
  using namespace detail;
  // Text that does not parse as an object ends here with the parser's own message, before a member
  // is looked at.
  auto root = cjson::parse_object(source);
  if (!root) return std::unexpected(root.error());
  MovementTable out;
  // The positions in this list are the case numbers of the switch below and the places in
  // `required`; a new member has to be added to all three alike.
  constexpr std::array<std::string_view, 13> names{"Format",         "About",    "TickRate",        "Cvars",
                                                   "StepHeight",     "Hull",     "EyeHeight",       "SpeedFactor",
                                                   "Duck",           "JumpTickGravity", "AirDuckLift", "InputLatency",
                                                   "Weapons"};
  constexpr std::array<bool, 13> required{true, false, true, true, true, true, true,
                                          true, true,  true, true, true, true};
  auto others = walk(*root, "", names, required, [&](std::size_t i, const Node& v, const Text& p) -> Done {
    switch (i) {
      case 0: return assign(int32(v, p), out.format);
      case 1: return assign_opt(text(v, p), out.about);
      case 2: return assign(entry(v, p), out.tick_rate);
      case 3: return assign(name_map<Entry>(v, p, entry), out.cvars);
      case 4: return assign(entry(v, p), out.step_height);
      case 5: return assign(pair<Hull>(v, p, hull), out.hull);
      case 6: return assign(pair<Entry>(v, p, entry), out.eye_height);
      // Walked in place because its halves are called Walk and Crouch, where `pair` expects
      // Standing and Crouched. The inner walk gets the path `p`, so a fault reads
      // "SpeedFactor.Walk.Value" and not just "Walk.Value".
      case 7: {
        constexpr std::array<std::string_view, 2> sub{"Walk", "Crouch"};
        auto kept = walk(v, p, sub, std::array<bool, 2>{true, true},
                         [&](std::size_t k, const Node& w, const Text& q) -> Done {
                           return assign(entry(w, q), k == 0 ? out.speed_factor.walk : out.speed_factor.crouch);
                         });
        // Does two jobs: it stores the unknown members of the inner object, or hands a failure
        // inside it to the outer walk.
        return assign(std::move(kept), out.speed_factor.other);
      }
      case 8: {
        constexpr std::array<std::string_view, 2> sub{"Down", "Up"};
        auto kept = walk(v, p, sub, std::array<bool, 2>{true, true},
                         [&](std::size_t k, const Node& w, const Text& q) -> Done {
                           return assign(entry(w, q), k == 0 ? out.duck.down : out.duck.up);
                         });
        return assign(std::move(kept), out.duck.other);
      }
      case 9: return assign(entry(v, p), out.jump_tick_gravity);
      case 10: return assign(entry(v, p), out.air_duck_lift);
      case 11: return assign(entry(v, p), out.input_latency);
      default: return assign(name_map<WeaponSpeed>(v, p, weapon), out.weapons);
    }
  });
  if (!others) return std::unexpected(others.error());
  out.other = std::move(*others);
  return out;
}

// The same for callers outside constant evaluation.
std::expected<MovementTable, std::string> read_table(std::string_view source);

// The calling thread's table, read from the carried text on its first use.
// The text is checked when the program is built, so reading cannot fail.
const MovementTable& table();

}  // namespace arena_format::movement
