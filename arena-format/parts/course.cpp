/*
 * Turns route and lineup records into run-time state with defaults filled in, then tells which
 * route is current and whether a win count is met. CourseRun::create builds the states and picks
 * the current route, and set_enabled picks it again after a change. Both the choice and the
 * counters go through counts, so a route without a plan or a lineup without a target neither
 * becomes current nor is needed for a win. The passed and landed flags are only read here.
 */
#include "arena-format/parts/course.hpp"

#include <cmath>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace arena_format::course {
namespace {

std::array<float, 3> f32(const common::V3& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// Needed and done counts share this test, so disabling an item takes it out of both: with one of
// two routes passed, disabling the other makes it 1 of 1.
bool counts(const RouteState& r) { return r.enabled && r.plan.has_value(); }
bool counts(const LineupState& l) { return l.enabled && l.target.has_value(); }

std::optional<std::size_t> first_open(const std::vector<RouteState>& routes) {
  for (std::size_t i = 0; i < routes.size(); ++i)
    if (counts(routes[i]) && !routes[i].passed) return i;
  return std::nullopt;
}

}  // namespace

std::vector<RecFrame> route_frames(const motion::Frames& frames) {
  std::vector<RecFrame> out;
  for (const auto& f : frames.frames) {
    if (f.i == true) continue;
    out.push_back(RecFrame{static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.z),
                           f.d.value_or(false), f.a.value_or(false)});
  }
  return out;
}

RouteState CourseRun::route_state(const parts::Route& route) {
  RouteState s;
  s.id = route.id;
  if (route.recording) {
    auto frames = route_frames(*route.recording);
    // Tested after the frames are filtered, so a long recording with fewer than two kept frames
    // still gets no plan.
    if (frames.size() >= 2) {
      RoutePlan plan;
      plan.lengths.reserve(frames.size());
      float total = 0;
      // Running sums, one per frame: frames at (0,0,0), (3,4,0) and (3,4,12) give lengths 0, 5 and
      // 17.
      plan.lengths.push_back(0);
      for (std::size_t i = 1; i < frames.size(); ++i) {
        const float dx = frames[i].x - frames[i - 1].x;
        const float dy = frames[i].y - frames[i - 1].y;
        const float dz = frames[i].z - frames[i - 1].z;
        total += std::sqrt(dx * dx + dy * dy + dz * dz);
        plan.lengths.push_back(total);
      }
      plan.frames = std::move(frames);
      plan.finish_radius = static_cast<float>(route.finish_radius.value_or(40));
      s.plan = std::move(plan);
    }
    // A rate of zero or below leaves the default of 32 in place.
    if (route.recording->rate > 0) s.rate = static_cast<float>(route.recording->rate);
  }
  s.tolerance = static_cast<float>(route.tolerance.value_or(64));
  s.pass_score = route.pass_score.value_or(80);
  s.enabled = route.enabled.value_or(true);
  s.ghost = route.ghost.value_or(parts::RouteGhostMode::Race);
  return s;
}

LineupState CourseRun::lineup_state(const parts::Lineup& lineup) {
  LineupState s;
  s.id = lineup.id;
  // The inner default covers an absent grenade, the outer one a name that grenade_kind does not
  // know.
  s.kind = grenade_kind(lineup.grenade.value_or("weapon_smokegrenade")).value_or("smoke");
  if (lineup.stand_pos) s.stand = f32(*lineup.stand_pos);
  if (lineup.target) s.target = f32(*lineup.target);
  s.stand_radius = static_cast<float>(lineup.stand_radius.value_or(20));
  s.radius = static_cast<float>(lineup.radius.value_or(40));
  s.enabled = lineup.enabled.value_or(true);
  return s;
}

CourseRun CourseRun::create(std::span<const parts::Route> routes, std::span<const parts::Lineup> lineups) {
  CourseRun run;
  for (const auto& r : routes) run.routes.push_back(route_state(r));
  for (const auto& l : lineups) run.lineups.push_back(lineup_state(l));
  run.current = first_open(run.routes);
  return run;
}

bool CourseRun::set_enabled(std::string_view id, bool on) {
  bool found = false;
  for (auto& r : routes)
    if (r.id == id) r.enabled = on, found = true;
  for (auto& l : lineups)
    if (l.id == id) l.enabled = on, found = true;
  if (!found) return false;
  // The search restarts at the first route, so enabling an earlier unpassed route moves current
  // back to it. The attempt is emptied only when current really changes; toggling a later route or
  // a lineup leaves it running.
  const auto next = first_open(routes);
  if (next != current) {
    current = next;
    attempt = Attempt{};
  }
  return true;
}

std::uint64_t CourseRun::routes_needed() const {
  std::uint64_t n = 0;
  for (const auto& r : routes) n += counts(r);
  return n;
}
std::uint64_t CourseRun::routes_passed() const {
  std::uint64_t n = 0;
  for (const auto& r : routes) n += counts(r) && r.passed;
  return n;
}
std::uint64_t CourseRun::lineups_needed() const {
  std::uint64_t n = 0;
  for (const auto& l : lineups) n += counts(l);
  return n;
}
std::uint64_t CourseRun::lineups_landed() const {
  std::uint64_t n = 0;
  for (const auto& l : lineups) n += counts(l) && l.landed;
  return n;
}

bool CourseRun::won(arena::WinWhen when, std::optional<double> n) const {
  std::uint64_t count = 0, needed = 0;
  if (when == arena::WinWhen::RoutesPassed) {
    count = routes_passed();
    needed = routes_needed();
  } else if (when == arena::WinWhen::LineupsLanded) {
    count = lineups_landed();
    needed = lineups_needed();
  } else {
    return false;
  }
  // Rounded up because the count is whole: n = 2.5 needs 3. An n below 1 falls through to the rule
  // that everything is needed.
  if (n && *n >= 1) return static_cast<double>(count) >= std::ceil(*n);
  // Without the zero test, an arena with nothing to count would be won at once, as 0 equals 0.
  return count == needed && needed != 0;
}

std::string normalize_grenade(std::string_view name) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
  // Offsets are UTF-16 units, but the steps go by whole code points, so a surrogate pair is never
  // split.
  int32_t start = 0, end = text.length();
  while (start < end && u_isUWhiteSpace(text.char32At(start))) start = text.moveIndex32(start, 1);
  while (end > start) {
    const int32_t before = text.moveIndex32(end, -1);
    if (!u_isUWhiteSpace(text.char32At(before))) break;
    end = before;
  }
  icu::UnicodeString trimmed(text, start, end - start);
  // The root locale keeps the result the same on every machine; Turkish rules would lower "I" to a
  // dotless i.
  trimmed.toLower(icu::Locale::getRoot());
  std::string out;
  trimmed.toUTF8String(out);
  if (out.size() >= 7 && out.starts_with("weapon_")) return out;
  // " HEGrenade " becomes "weapon_hegrenade"; an empty name becomes "weapon_", which matches no
  // kind.
  return "weapon_" + out;
}

// The views returned point at string literals, not at the local n, so LineupState can keep one as
// its kind.
std::optional<std::string_view> grenade_kind(std::string_view name) {
  const std::string n = normalize_grenade(name);
  if (n == "weapon_smokegrenade") return "smoke";
  if (n == "weapon_flashbang") return "flash";
  if (n == "weapon_hegrenade") return "he";
  if (n == "weapon_molotov" || n == "weapon_incgrenade") return "molotov";
  if (n == "weapon_decoy") return "decoy";
  return std::nullopt;
}

}  // namespace arena_format::course
