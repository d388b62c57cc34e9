/*
 * Turns the text of an arena document into a CheckedArena or a list of messages. The text is
 * parsed to a raw JSON tree, its Format is tested there, and the tree is then read into a typed
 * Document on which the rule functions run. Those functions share one Found and append to it
 * without stopping the pass, so one run can report many broken rules. Only a document without
 * errors goes on to be rewritten, given a revision and searched for warnings. The raw tree stays
 * in use beside the typed arena, because the rewriting, the revision and the warnings all take it
 * as input.
 */
#include "arena-format/check/validate.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>

#include "arena-format/read/node_readers.hpp"
#include "arena-format/write/document.hpp"
#include "arena-format/write/editor_text.hpp"
#include "arena-format/write/revision.hpp"
#include "common/hex.hpp"
#include "common/try.hpp"
#include "common/white_space.hpp"
#include "common/sha256.hpp"

namespace arena_format::validate {
namespace {

// The messages in root_rules and lineup_rules spell these limits out as plain text (64, 512, 25 s,
// 0.05 s), so a changed constant needs its message changed too.
constexpr std::size_t kMaxId = 64;
constexpr std::size_t kMaxFlightPoints = 512;
constexpr double kMaxFlightTime = 25;
// Seconds by which a flight's det may come before its last point. With the last point at 3 s, a
// det of 2.96 passes and 2.9 does not.
constexpr double kDetSlack = 0.05;

// Covers a missing Format, one that is not a number, and one that is not a plain integer, such as
// 2.0. A plain integer other than 2 gets its own message in check.
const std::string kFormatRequired = "Format is required: only Format 2 arenas can be written (docs/FORMAT2.md)";

// A plain decimal 32-bit integer: optional minus, digits only, in range.
std::optional<std::int32_t> plain_int32(std::string_view text) {
  bool minus = !text.empty() && text[0] == '-';
  std::string_view digits = minus ? text.substr(1) : text;
  // Catches both empty text and a lone minus.
  if (digits.empty()) return std::nullopt;
  std::int64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // Testing after each digit keeps v far from overflowing 64 bits, however long the text. The
    // bound is one above the largest positive value because -2147483648 is valid; the test after
    // the sign is applied refuses 2147483648 itself.
    if (v > 2147483648LL) return std::nullopt;
  }
  if (minus) v = -v;
  if (v > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::string step_name(const motion::Step& step) {
  // The kind's numeric value is the index, so the table of names must stay in the order of the
  // enumerators.
  return std::string(motion::step_names()[static_cast<std::size_t>(step.kind())]);
}

// The extra microsecond absorbs rounding in the division that gives the length. A NaN time fails
// both comparisons and counts as outside.
bool inside(double t, double length) { return t >= 0 && t <= length + 0.000001; }

std::string ranked_word(arena::RankedKind kind) {
  switch (kind) {
    case arena::RankedKind::Aim: return "aim";
    case arena::RankedKind::Awp: return "awp";
    case arena::RankedKind::Utility: return "utility";
    case arena::RankedKind::Movement: return "movement";
  }
  // Reached only by a value that is none of the four kinds above; a new kind needs its own case,
  // or its category becomes an empty string.
  return {};
}

void root_rules(const Document& doc, Found& found) {
  const arena::Arena& a = doc.arena;
  if (net::blank(a.id) || utf16_length(a.id) > kMaxId) found.error("Id is required (max 64 characters)");
  if (net::blank(a.map)) found.error("Map is required");
  if (net::blank(a.name)) found.error("Name is required");
  // check has already refused other formats before it calls errors, so this matters to callers
  // that run the error pass directly.
  if (a.format != 2) found.error("Format must be 2");
  // An absent template is fine, but one that is present must not be blank.
  if (a.template_name && (net::blank(*a.template_name) || utf16_length(*a.template_name) > kMaxId))
    found.error("Template is a template id (1-64 characters)");
}

void id_rules(const Document& doc, Found& found) {
  // Ids are unique across all the kinds that part_ids lists, not just within one. A bot and a zone
  // both called "a" give "duplicate id 'a' (bot and zone)". The map keeps the first kind, so a
  // third use is reported against the first as well.
  IdKinds seen;
  for (const auto& [id, kind] : part_ids(doc)) {
    if (net::blank(id)) {
      found.error(kind + ": Id is required");
    } else if (auto at = seen.find(id); at != seen.end()) {
      found.error("duplicate id '" + id + "' (" + at->second + " and " + kind + ")");
    } else {
      seen.emplace(id, kind);
    }
  }
  // Solutions are not in part_ids and have an id space of their own: a solution may share its id
  // with a bot, but not with another solution.
  std::set<std::string, std::less<>> solution_ids;
  for (const auto& s : doc.solutions()) {
    if (net::blank(s.id)) found.error("solution: Id is required");
    else if (!solution_ids.insert(s.id).second) found.error("duplicate solution id '" + s.id + "'");
  }
}

void zone_rules(const Document& doc, Found& found) {
  for (const auto& z : doc.zones()) {
    // Any shape other than Box is held to the Cylinder's needs. Writing the test as "not greater
    // than 0" makes absent, zero, negative and NaN sizes all fail.
    if (z.shape == parts::ZoneShape::Box) {
      if (!z.min || !z.max) found.error("zone " + z.id + ": a Box needs Min and Max");
    } else if (!z.center || !(z.radius && *z.radius > 0) || !(z.height && *z.height > 0)) {
      found.error("zone " + z.id + ": a Cylinder needs Center, Radius > 0 and Height > 0");
    }
  }
}

// Adds one message for each bad key, so several bad throws in one recording repeat the same text.
// The fire rules append straight to the error list, since they take no Found.
void recording_rules(const motion::Frames& frames, const std::string& label, Found& found) {
  const double length = recording_length(frames);
  const std::string within = net::custom(3, length);
  if (auto throws = frames.throws())
    for (const auto& key : *throws)
      if (!inside(key.t, length) || net::blank(key.item))
        found.error(label + ": Frames.Throws needs an Item and T within the recording (0.." + within + " s)");
  if (auto weapons = frames.weapon())
    for (const auto& key : *weapons)
      if (!inside(key.t, length) || net::blank(key.v))
        found.error(label + ": Frames.Weapon needs a weapon and T within the recording (0.." + within + " s)");
  fire(frames, label + ": Frames.Fire", found.errors);
}

void bot_rules(const Document& doc, Found& found) {
  // All the ids are collected before any bot is checked, so a release may name a bot that comes
  // later in the list.
  std::set<std::string, std::less<>> bots, zones, points;
  for (const auto& b : doc.bots()) bots.insert(b.id);
  for (const auto& z : doc.zones()) zones.insert(z.id);
  for (const auto& p : doc.points()) points.insert(p.id);
  const auto when_names = variant_names(std::type_identity<bot::ReleaseWhen>{});

  for (const auto& b : doc.bots()) {
    const std::string label = "bot " + b.id;
    if (b.release) {
      const bot::Release& r = *b.release;
      if (r.delay && *r.delay < 0) found.error(label + ": Release.Delay can't be negative");
      using When = bot::ReleaseWhen;
      // An absent zone and an unknown one fail alike; the message then shows '' for the absent
      // one. The point and bot rules below work the same way.
      if (r.when == When::ZoneEntered && !(r.zone && zones.contains(*r.zone)))
        found.error(label + ": release ZoneEntered needs an existing Zone (got '" + r.zone.value_or("") + "')");
      if (r.when == When::PointSeen && !(r.point && points.contains(*r.point)))
        found.error(label + ": release PointSeen needs an existing Point (got '" + r.point.value_or("") + "')");
      // Besides existing, the named bot must differ from the one being released, so a bot can't
      // wait on its own death, hurt or exit.
      if ((r.when == When::BotDied || r.when == When::BotHurt || r.when == When::BotOut) &&
          !(r.bot && bots.contains(*r.bot) && *r.bot != b.id))
        found.error(label + ": release " + std::string(when_names[static_cast<std::size_t>(r.when)]) +
                    " needs another existing Bot (got '" + r.bot.value_or("") + "')");
    }
    if (b.before) {
      std::vector<const motion::Step*> flat;
      // Flattening brings out the steps inside a Repeat, so a Move nested there is refused too.
      flatten(*b.before, flat);
      for (const motion::Step* step : flat)
        if (step->kind() == motion::Step::Kind::Move || step->kind() == motion::Step::Kind::Back)
          found.error(label + ": Before can't Move or Back (it has no path)");
    }
    // This ends the work on a bot without variants, so a rule that concerns every bot has to stand
    // above it.
    if (!b.variants) continue;
    std::set<std::string, std::less<>> variant_ids;
    for (const auto& v : *b.variants) {
      const std::string vlabel = label + " variant " + v.id;
      if (net::blank(v.id)) found.error(label + ": a variant needs an Id");
      else if (!variant_ids.insert(v.id).second) found.error(label + ": duplicate variant id '" + v.id + "'");
      if (v.weight && *v.weight < 0) found.error(vlabel + ": Weight can't be negative");
      // Each has_value adds 0 or 1, so a variant with both Recipe and Frames gives 2 and one with
      // no source gives 0; both are refused.
      int sources = v.recipe.has_value() + v.timeline.has_value() + v.frames.has_value();
      if (sources != 1) found.error(vlabel + ": needs exactly one of Recipe, Timeline, Frames");
      // Runs before the test for Motion, whose failure skips to the next variant; recording errors
      // are therefore reported even when Motion is missing.
      if (v.frames) recording_rules(*v.frames, vlabel, found);
      if (!v.motion) {
        found.error(vlabel + ": Motion (the compiled plan) is required");
        continue;
      }
      // A missing path and an empty one both count as 0 points.
      const std::size_t count = v.motion->path ? v.motion->path->size() : 0;
      std::vector<const motion::Step*> flat;
      flatten(v.motion->steps, flat);
      for (const motion::Step* step : flat) {
        // Only Move and Back steps carry a span of the path; for other steps the pointer stays
        // null and the step is skipped.
        const motion::PathSpan* span = nullptr;
        if (const auto* m = std::get_if<motion::MoveStep>(&step->content)) span = &m->path;
        if (const auto* k = std::get_if<motion::BackStep>(&step->content)) span = &k->path;
        if (!span) continue;
        // Handled apart from the range test because the message there prints count - 1, which
        // would wrap around for a count of 0. Both ends of a span are inclusive: a path of 4
        // points allows indexes 0 to 3.
        if (count == 0) {
          found.error(vlabel + ": " + step_name(*step) + " needs Motion.Path");
        } else if (span->first >= count || span->last >= count) {
          found.error(vlabel + ": " + step_name(*step) + " span [" + std::to_string(span->first) + ", " +
                      std::to_string(span->last) + "] is outside Motion.Path (0.." + std::to_string(count - 1) + ")");
        }
      }
    }
  }
}

void lineup_rules(const Document& doc, Found& found) {
  for (const auto& l : doc.lineups()) {
    if (!l.flight) continue;
    const std::string label = "lineup " + l.id;
    const auto& path = l.flight->path;
    const std::size_t n = path.size();
    if (n < 2 || n > kMaxFlightPoints)
      found.error(label + ": Flight.Path needs 2 to 512 points (it has " + std::to_string(n) + ")");
    // The size rule above only records its message and goes on, so each later access to the path
    // needs its own guard against an empty one.
    if (n >= 1 && path[0][0] != 0) found.error(label + ": Flight.Path starts at time 0");
    // These flags gather the result over all points, so a flight gets at most one message about
    // times and one about positions, however many points are bad.
    bool times = false;
    bool finite = true;
    for (std::size_t i = 0; i < n; ++i) {
      double t = path[i][0];
      // Element 0 of a point is its time. The comparisons are negated so that NaN fails, and each
      // time must be strictly greater than the one before: 0, 0.5, 0.5 is refused.
      if (!(t >= 0 && t <= kMaxFlightTime) || (i > 0 && !(t > path[i - 1][0]))) times = true;
      if (!std::isfinite(path[i][1]) || !std::isfinite(path[i][2]) || !std::isfinite(path[i][3])) finite = false;
    }
    if (n >= 1 && times) found.error(label + ": Flight.Path's times must rise, from 0 to at most 25 s");
    if (!finite) found.error(label + ": Flight.Path's points must be finite");
    const double det = l.flight->det;
    // The finite test is needed beside the limit because a NaN det is not greater than 25, and
    // would also pass the comparison with the last point.
    bool bad_det = det > kMaxFlightTime || !std::isfinite(det);
    if (n >= 1 && det < path[n - 1][0] - kDetSlack) bad_det = true;
    if (bad_det) found.error(label + ": Flight.Det must be at most 25 s and not before the last point's time less 0.05 s");
  }
}

void world_rules(const Document& doc, Found& found) {
  using Kind = parts::WorldKind;
  using State = parts::WorldState;
  for (const auto& w : doc.world()) {
    const std::string label = "world part " + w.id;
    const std::string kind(parts::debug_text(w.kind));
    // Smoke and Fire are created rather than matched to something in the map, so they may carry
    // neither a State nor an Entity.
    const bool spawned = w.kind == Kind::Smoke || w.kind == Kind::Fire;
    if (w.state) {
      const std::string state(parts::debug_text(*w.state));
      if (spawned) {
        found.error(label + ": a " + kind + " takes no State");
      } else if (w.kind == Kind::Door && *w.state != State::Open && *w.state != State::Closed &&
                 *w.state != State::Locked) {
        found.error(label + ": a " + kind + " is Open or Closed or Locked (got " + state + ")");
      } else if ((w.kind == Kind::Vent || w.kind == Kind::Glass) && *w.state != State::Intact &&
                 *w.state != State::Broken) {
        found.error(label + ": a " + kind + " is Intact or Broken (got " + state + ")");
      }
    }
    // Independent of the next test: a spawned part with a blank Entity gets both messages.
    if (w.entity && net::blank(*w.entity))
      found.error(label + ": Entity can't be empty (leave it out to match by class)");
    if (w.entity && spawned) found.error(label + ": a " + kind + " is spawned, not matched: no Entity");
  }
}

void rule_rules(const Document& doc, Found& found) {
  const auto& rules = doc.arena.rules;
  if (!rules) return;
  if (rules->win) {
    using When = arena::WinWhen;
    const arena::Win& win = *rules->win;
    const std::string when(arena::debug_text(win.when));
    if ((win.when == When::Kills || win.when == When::Survive || win.when == When::TimeUp) && !(win.n && *win.n > 0))
      found.error("Rules.Win " + when + " needs N > 0");
    if (win.when == When::TargetsHit) {
      // An absent, NaN, fractional or below-1 count fails. The next block still runs after a
      // failure, which is why it tests win.n again before using it.
      if (!win.n || !(*win.n >= 1) || std::floor(*win.n) != *win.n)
        found.error("Rules.Win TargetsHit needs N, a whole number >= 1");
      if (doc.targets().empty()) {
        found.error("Rules.Win TargetsHit needs Targets");
      } else if (win.n) {
        bool bounded = true;
        std::int64_t sum = 0;
        for (const auto& set : doc.targets()) {
          // A set without an Enabled value counts as on. One that is switched off still counts if
          // some event can enable it.
          bool runs = set.enabled.value_or(true) || enabled_by_event(doc, set.id);
          if (!runs) continue;
          // A set that can run but has no positive total puts no limit on the sum, so the reach
          // test below is dropped.
          if (!(set.total && *set.total > 0)) bounded = false;
          else sum += *set.total;
        }
        // With running sets of 10 and 5 and a third of 20 that is off and enabled by no event, the
        // sum is 15: N = 15 passes and N = 16 is refused.
        if (bounded && *win.n > static_cast<double>(sum))
          found.error("Rules.Win TargetsHit " + net::double_text(*win.n) +
                      " can't be reached: the target sets that can run hold " + std::to_string(sum) +
                      " targets in all");
      }
    }
  }
  if (rules->time_limit && *rules->time_limit < 0) found.error("Rules.TimeLimit can't be negative (0 = none)");
}

void pacing_rules(const Document& doc, Found& found) {
  const auto& pacing = doc.arena.pacing;
  if (!pacing) return;
  if (pacing->at_once && *pacing->at_once < 1) found.error("Pacing.AtOnce must be at least 1");
  if (pacing->spawn_percent && *pacing->spawn_percent > 100) found.error("Pacing.SpawnPercent is 0-100");
}

// Walks in document order; `visit` may replace a number node in place.
template <class Visit>
void walk_numbers(raw::Raw& node, Visit& visit) {
  // The kind is read once, before the visit, so a number that visit turns into a string is not
  // walked again. Strings, booleans and nulls hold no numbers and fall to the default.
  switch (node.kind) {
    case raw::Raw::Kind::Number: visit(node); break;
    case raw::Raw::Kind::Array:
      for (auto& item : node.items) walk_numbers(item, visit);
      break;
    case raw::Raw::Kind::Object:
      for (auto& member : node.members) walk_numbers(member.value, visit);
      break;
    default: break;
  }
}

}  // namespace

bool enabled_by_event(const Document& doc, std::string_view id) {
  // Whether the event itself can ever happen is not considered, so true means only that the id may
  // be enabled. The comparison is exact, including case.
  for (const auto& row : doc.events())
    for (const auto& action : row.do_)
      if (action.action && action.action->kind == events::ActionKind::Enable && action.action->text == id) return true;
  return false;
}

std::size_t utf16_length(std::string_view text) {
  std::size_t units = 0;
  // Continuation bytes add nothing, each other byte adds one unit, and the lead byte of a
  // four-byte character adds a second for its surrogate pair. So "é" (two bytes) counts 1 and an
  // emoji of four bytes counts 2. The loop variable is unsigned because a signed char could never
  // reach 0xF0.
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++units;
    if (c >= 0xF0) ++units;
  }
  return units;
}

double recording_length(const motion::Frames& frames) {
  // Written as a negation so that NaN is caught along with zero and negative rates, before the
  // division.
  if (!(frames.rate > 0)) return 0;
  // The size is cast before 1 is taken off, because an unsigned 0 - 1 would wrap to a huge length.
  // 65 frames at a rate of 64 last 1 second.
  return (static_cast<double>(frames.frames.size()) - 1) / frames.rate;
}

void flatten(const std::vector<motion::Step>& steps, std::vector<const motion::Step*>& out) {
  for (const auto& step : steps) {
    // The pointers lead into the caller's vector and are valid only while it lives unchanged. A
    // Repeat's steps are added once, not once per repetition.
    out.push_back(&step);
    if (const auto* repeat = std::get_if<motion::RepeatStep>(&step.content)) flatten(repeat->steps, out);
  }
}

// The order here decides which kind an id keeps in id_kinds and which is named first in a
// duplicate message. Blank ids are passed on so that id_rules can report them; only an event may
// go without an id, and such an event is left out.
std::vector<std::pair<std::string, std::string>> part_ids(const Document& doc) {
  std::vector<std::pair<std::string, std::string>> out;
  if (doc.arena.player && doc.arena.player->spawns)
    for (const auto& s : *doc.arena.player->spawns) out.emplace_back(s.id, "spawn");
  for (const auto& x : doc.bots()) out.emplace_back(x.id, "bot");
  for (const auto& x : doc.zones()) out.emplace_back(x.id, "zone");
  for (const auto& x : doc.walls()) out.emplace_back(x.id, "wall");
  for (const auto& x : doc.points()) out.emplace_back(x.id, "point");
  for (const auto& x : doc.paths()) out.emplace_back(x.id, "path");
  for (const auto& x : doc.lineups()) out.emplace_back(x.id, "lineup");
  for (const auto& x : doc.routes()) out.emplace_back(x.id, "route");
  for (const auto& x : doc.world()) out.emplace_back(x.id, "world part");
  for (const auto& x : doc.props()) out.emplace_back(x.id, "prop");
  for (const auto& x : doc.targets()) out.emplace_back(x.id, "target set");
  for (const auto& x : doc.events())
    if (x.id) out.emplace_back(*x.id, "event");
  return out;
}

IdKinds id_kinds(const Document& doc) {
  IdKinds ids;
  for (const auto& [id, kind] : part_ids(doc))
    if (!net::blank(id)) ids.emplace(id, kind);
  return ids;
}

std::optional<std::string_view> give_weapon(std::string_view name) {
  static constexpr std::array<std::string_view, 45> kClasses{
      "weapon_knife",   "weapon_knife_t", "weapon_c4",         "weapon_taser",     "weapon_healthshot",
      "weapon_hegrenade", "weapon_flashbang", "weapon_smokegrenade", "weapon_molotov", "weapon_incgrenade",
      "weapon_decoy",   "weapon_glock",   "weapon_hkp2000",    "weapon_usp_silencer", "weapon_p250",
      "weapon_fiveseven", "weapon_tec9",  "weapon_cz75a",      "weapon_deagle",    "weapon_revolver",
      "weapon_elite",   "weapon_mac10",   "weapon_mp9",        "weapon_mp7",       "weapon_mp5sd",
      "weapon_ump45",   "weapon_p90",     "weapon_bizon",      "weapon_nova",      "weapon_xm1014",
      "weapon_sawedoff", "weapon_mag7",   "weapon_m249",       "weapon_negev",     "weapon_famas",
      "weapon_galilar", "weapon_ak47",    "weapon_m4a1",       "weapon_m4a1_silencer", "weapon_sg556",
      "weapon_aug",     "weapon_ssg08",   "weapon_awp",        "weapon_scar20",    "weapon_g3sg1"};
  std::string text(::common::trim_white_space(name));
  std::string lowered = net::lower(text);
  // The prefix is optional, so " AK47 " becomes weapon_ak47 and is found, while "ak-47" becomes
  // weapon_ak-47 and is not.
  if (!lowered.starts_with("weapon_")) lowered = "weapon_" + lowered;
  for (std::string_view c : kClasses)
    if (c == lowered) return c;
  return std::nullopt;
}

Messages errors(const Document& doc) {
  Found found;
  root_rules(doc, found);
  id_rules(doc, found);
  zone_rules(doc, found);
  bot_rules(doc, found);
  lineup_rules(doc, found);
  const IdKinds ids = id_kinds(doc);
  // The null object here, and the null revision for solutions below, mark the error pass: neither
  // input is at hand yet.
  events(doc, ids, found, nullptr);
  world_rules(doc, found);
  solutions(doc, ids, found, nullptr);
  props(doc, found);
  targets(doc, found);
  bomb(doc, found);
  rule_rules(doc, found);
  pacing_rules(doc, found);
  // A member of a local is not moved on return by itself, so without std::move the list would be
  // copied.
  return std::move(found.errors);
}

Messages warnings_from(const Document& doc, const raw::Raw& object, const std::string& rules_revision) {
  const IdKinds ids = id_kinds(doc);
  Found found;
  // Creating the list is what switches warnings on, as Found::warn drops messages without it. The
  // rule groups are the same as in the error pass; errors they add here are discarded.
  found.warnings.emplace();
  events(doc, ids, found, &object);
  solutions(doc, ids, found, &rules_revision);
  props(doc, found);
  targets(doc, found);
  bomb(doc, found);
  return std::move(*found.warnings);
}

bool overflows(const raw::Raw& tree) {
  switch (tree.kind) {
    // A number like 1e999 is well-formed JSON but becomes infinite as a double.
    case raw::Raw::Kind::Number: return !std::isfinite(raw::to_double(tree.text));
    case raw::Raw::Kind::Array: return std::any_of(tree.items.begin(), tree.items.end(), overflows);
    case raw::Raw::Kind::Object:
      return std::any_of(tree.members.begin(), tree.members.end(),
                         [](const raw::RawMember& m) { return overflows(m.value); });
    default: return false;
  }
}

void mark(raw::Raw& tree, std::string_view marker, std::vector<bool>& negative) {
  auto visit = [&](raw::Raw& node) {
    if (std::isfinite(raw::to_double(node.text))) return;
    // The sign has to be read before the node is replaced. The list's size before the push is the
    // marker's count, so marker k always belongs to negative[k]: if the second overflowing number
    // is -1e999, it gets count 1 and negative[1] is true.
    bool minus = !node.text.empty() && node.text[0] == '-';
    node = raw::Raw::from_string(std::string(marker) + std::to_string(negative.size()) + "-");
    negative.push_back(minus);
  };
  walk_numbers(tree, visit);
}

std::expected<std::string, WriteError> rules_revision(const Document& doc, const raw::Raw& object,
                                                      std::string_view text) {
  // The usual case; the detour below is only for documents with a number too large for a double.
  if (!overflows(object)) return revision::compute(doc.arena);
  std::string marker = "infinity-marker-";
  while (text.find(marker) != std::string_view::npos) marker += "x";
  // Works on a copy, because the caller still needs the tree with its original numbers.
  raw::Raw marked = object;
  std::vector<bool> negative;
  mark(marked, marker, negative);
  // A marked number where a record reads a number cannot be stored.
  auto arena = read<arena::Arena>(marked);
  if (!arena) return std::unexpected(WriteError::not_finite());
  std::string patched = TRY(revision::canonical(*arena));
  for (std::size_t k = 0; k < negative.size(); ++k) {
    // The quotes are part of the match, so the string becomes a bare word. The closing hyphen
    // keeps count 1 from matching the start of count 10.
    const std::string quoted = "\"" + marker + std::to_string(k) + "-\"";
    const std::string word = negative[k] ? "-Infinity" : "Infinity";
    // The search resumes after the inserted word and covers repeated occurrences. The result is no
    // longer valid JSON, but it is only hashed.
    for (std::size_t at = patched.find(quoted); at != std::string::npos; at = patched.find(quoted, at + word.size()))
      patched.replace(at, quoted.size(), word);
  }
  return ::common::hex_lower(::common::Sha256::of(patched));
}

std::vector<std::string> tags_of(const arena::Arena& arena) {
  std::vector<std::string> out;
  if (!arena.tags) return out;
  for (const auto& tag : *arena.tags) {
    std::string_view t = ::common::trim_white_space(tag);
    std::string lowered = net::lower(t);
    // A linear search instead of a set keeps the tags in the author's order: " Aim", "map", "AIM"
    // and "" give "aim", "map".
    if (lowered.empty() || std::find(out.begin(), out.end(), lowered) != out.end()) continue;
    out.push_back(std::move(lowered));
  }
  return out;
}

std::expected<CheckedArena, Messages> check(std::string_view text) {
  auto parsed = raw::parse(text, true);
  if (!parsed) return std::unexpected(Messages{parsed.error().message});
  raw::Raw object = std::move(*parsed);
  if (!object.is_object()) return std::unexpected(Messages{"the body must be a JSON object"});

  // Format is tested on the raw tree, before the typed read, so an old document is told about its
  // format and not about some field that fails to read.
  const raw::Raw* format = object.find("Format");
  if (!format || format->kind != raw::Raw::Kind::Number) return std::unexpected(Messages{kFormatRequired});
  auto number = plain_int32(format->text);
  if (!number) return std::unexpected(Messages{kFormatRequired});
  if (*number != 2)
    return std::unexpected(Messages{"Format " + std::to_string(*number) +
                                    " can't be written: only Format 2 (old arenas are read-only)"});

  // Drops these three top-level members whatever the author put in them. It must come before the
  // read, the rewrite and the revision, which all work from this tree.
  std::erase_if(object.members, [](const raw::RawMember& m) {
    return m.name == "Owner" || m.name == "RulesRevision" || m.name == "Revision";
  });

  auto arena = read<arena::Arena>(object);
  if (!arena) return std::unexpected(Messages{arena.error().display()});
  Document document{std::move(*arena)};

  // Everything below relies on a document without errors, warnings_from included.
  Messages broken = errors(document);
  if (!broken.empty()) return std::unexpected(std::move(broken));

  auto tree = to_doc(document.arena);
  if (!tree) return std::unexpected(Messages{tree.error().message});
  auto rewritten = doc::write(*tree, &object);
  if (!rewritten) return std::unexpected(Messages{rewritten.error().message});

  // Must precede the warnings, since the solutions rules take the revision as input.
  auto revision = rules_revision(document, object, text);
  if (!revision) return std::unexpected(Messages{revision.error().message});

  CheckedArena checked;
  checked.warnings = warnings_from(document, object, *revision);
  checked.tags = tags_of(document.arena);
  if (document.arena.ranking && document.arena.ranking->ranked)
    checked.category = ranked_word(*document.arena.ranking->ranked);
  // Moved last, because the tags, the category and the warnings above still read the document's
  // arena.
  checked.arena = std::move(document.arena);
  checked.text = std::move(*rewritten);
  checked.rules_revision = std::move(*revision);
  return checked;
}

}  // namespace arena_format::validate
