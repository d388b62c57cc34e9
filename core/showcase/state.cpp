/*
 * Turns showcase asks and states into JSON and back through member tables, and judges from an
 * entry folder how much of its plan has been drawn. Each record has a describe function that
 * supplies its table, and the reading and writing calls work from these. For a folder, the plan is
 * read and pruned first, then each remaining still is looked up on disk, the clip's frame files
 * are counted in the asked range, and last comes the verdict for the asked part. Nothing is kept
 * between calls, so an answer reflects the files at that moment.
 */
#include "core/showcase/state.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <system_error>

#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "core/showcase/cache.hpp"
#include "core/showcase/record_forms.hpp"

namespace tovrin::core::showcase::state {

using common::record::Tag;

// Tag<ShowcaseAsk> brings the record's namespace into argument-dependent lookup, so generic code
// elsewhere can find this overload. A describe therefore has to stay in the same namespace as its
// record.
constexpr auto describe(Tag<ShowcaseAsk>) {
  using namespace common::record;
  return table("ShowcaseAsk", req("arena", &ShowcaseAsk::arena), opt("lineup", &ShowcaseAsk::lineup),
               req("part", &ShowcaseAsk::part), omit("revision", &ShowcaseAsk::revision));
}

constexpr auto describe(Tag<StillState>) {
  using namespace common::record;
  return table("StillState", req("id", &StillState::id), req("kind", &StillState::kind),
               req("done", &StillState::done));
}

constexpr auto describe(Tag<GameplayState>) {
  using namespace common::record;
  return table("GameplayState", req("frames", &GameplayState::frames), req("done", &GameplayState::done),
               req("first", &GameplayState::first), req("fps", &GameplayState::fps),
               req("seconds", &GameplayState::seconds), req("marks", &GameplayState::marks),
               req("difficulty", &GameplayState::difficulty), req("kills", &GameplayState::kills));
}

constexpr auto describe(Tag<ShowcaseState>) {
  using namespace common::record;
  return table("ShowcaseState", req("arena", &ShowcaseState::arena), opt("lineup", &ShowcaseState::lineup),
               req("status", &ShowcaseState::status), opt("reason", &ShowcaseState::reason),
               opt("key", &ShowcaseState::key), req("stills", &ShowcaseState::stills),
               opt("poster", &ShowcaseState::poster), opt("gameplay", &ShowcaseState::gameplay));
}

struct StatesBody {
  std::vector<ShowcaseAsk> items;
};

constexpr auto describe(Tag<StatesBody>) {
  using namespace common::record;
  return table("StatesBody", req("items", &StatesBody::items));
}

namespace {

namespace fs = std::filesystem;
using Dialect = contract::detail::Dialect;

// Ids name files: at most 32 bytes of a-z, 0-9 and "-".
bool is_still_id(std::string_view id) {
  // still_done joins the id to a folder path, so "/" and "." must not get through. Without dots,
  // no id can be "start.thumb" either, whose picture would have the same name as the thumbnail of
  // "start".
  return !id.empty() && id.size() <= 32 &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// Adds in 64 bits because a 32-bit sum would wrap to a small end and leave the range empty. With
// first 4294967290 and frames 10 the sum is 4294967300, which is cut to 4294967295.
std::uint32_t saturated_end(std::uint32_t first, std::uint32_t frames) {
  const std::uint64_t end = std::uint64_t{first} + frames;
  return end > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                         : static_cast<std::uint32_t>(end);
}

}  // namespace

std::string_view word(Part part) { return common::record::text_of(part); }
std::string_view word(Status status) { return common::record::text_of(status); }
std::string_view word(Reason reason) { return common::record::text_of(reason); }
std::optional<Part> part_of(std::string_view text) { return common::record::from_text<Part>(text, false); }
std::optional<Reason> reason_of(std::string_view text) { return common::record::from_text<Reason>(text, false); }

// Key, stills, poster and gameplay keep their defaults, since no folder is read here.
ShowcaseState ShowcaseState::bare(std::string arena, std::optional<std::string> lineup, Status status,
                                  std::optional<Reason> reason) {
  ShowcaseState state;
  state.arena = std::move(arena);
  state.lineup = std::move(lineup);
  state.status = status;
  state.reason = reason;
  return state;
}

std::string to_json(const ShowcaseState& state) {
  std::string out;
  common::record::write_object<Dialect>(state, out);
  return out;
}

std::string to_json(const ShowcaseAsk& ask) {
  std::string out;
  common::record::write_object<Dialect>(ask, out);
  return out;
}

std::string items_json(const std::vector<ShowcaseState>& states) {
  std::string out = "{\"items\":";
  // Each element goes through to_json, so a state has the same form in a list as alone.
  common::record::write_items(states, out, [](const ShowcaseState& s, std::string& o) { o += to_json(s); });
  out += '}';
  return out;
}

std::optional<std::vector<ShowcaseAsk>> read_items(std::string_view body) {
  auto read = contract::read_body<StatesBody>(body);
  if (!read) return std::nullopt;
  return std::move(read->items);
}

std::uint32_t frames_on_disk(const fs::path& folder, std::uint64_t first, std::uint64_t end) {
  std::error_code ec;
  fs::directory_iterator it(folder / "gameplay", ec);
  // A folder without "gameplay" is normal before the first frame is written, so it counts as no
  // frames.
  if (ec) return 0;
  std::uint64_t count = 0;
  for (fs::directory_iterator last; it != last; it.increment(ec)) {
    // A listing that breaks off keeps the count reached so far.
    if (ec) break;
    auto number = cache::frame_number(common::utf8_lossy(it->path().filename().native()));
    // The end is exclusive: for first 128 and end 192, frames 128 to 191 count.
    if (number && *number >= first && *number < end) ++count;
  }
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, std::numeric_limits<std::uint32_t>::max()));
}

bool still_done(const fs::path& folder, std::string_view id) {
  std::error_code ec;
  // A picture without its thumbnail is not done. The error_code overloads make an unreadable path
  // count as absent instead of throwing.
  if (!fs::is_regular_file(folder / (std::string(id) + ".jpg"), ec)) return false;
  return fs::is_regular_file(folder / (std::string(id) + ".thumb.jpg"), ec);
}

std::optional<protocol::Plan> read_plan(const fs::path& folder) {
  auto text = common::read_file(folder / "plan.json");
  if (!text) return std::nullopt;
  auto plan = protocol::read_plan(*text);
  if (!plan) return std::nullopt;
  std::set<std::string> seen;
  // The name test runs first, so a refused id never enters `seen`. Of "start", "A1", "start" only
  // the first "start" stays, and `seen` ends up holding exactly the ids that were kept.
  std::erase_if(plan->stills, [&](const protocol::PlanStill& still) {
    return !is_still_id(still.id) || !seen.insert(still.id).second;
  });
  // entry_state looks the poster up among the kept stills; a poster that is not there could never
  // be done, and the entry would never be complete.
  if (plan->poster && !seen.contains(*plan->poster)) plan->poster.reset();
  return plan;
}

std::optional<EntryState> entry_state(const fs::path& folder, Part part) {
  auto plan = read_plan(folder);
  if (!plan) return std::nullopt;
  EntryState entry;
  for (const auto& still : plan->stills) entry.stills.push_back({still.id, still.kind, still_done(folder, still.id)});
  if (part != Part::poster && plan->gameplay) {
    const auto& clip = *plan->gameplay;
    GameplayState range;
    // A lead is judged by the plan's cut alone, all by the whole clip from frame 0. With a cut of
    // first 128 and 64 frames, only those 64 files are counted, however many others exist.
    range.first = part == Part::lead ? clip.cut.first : 0;
    range.frames = part == Part::lead ? clip.cut.frames : clip.frames;
    range.done = frames_on_disk(folder, range.first, saturated_end(range.first, range.frames));
    range.fps = clip.fps;
    range.seconds = clip.seconds;
    range.marks = clip.marks;
    range.difficulty = clip.difficulty;
    range.kills = clip.kills;
    entry.gameplay = std::move(range);
  }
  entry.poster = plan->poster;

  std::vector<std::string> needed;
  if (part == Part::poster) {
    if (plan->poster) needed.push_back(*plan->poster);
  } else if (part == Part::lead) {
    // A lead needs one still: "start" if the plan has it, otherwise the poster. With neither,
    // `needed` stays empty.
    const bool has_start = std::any_of(plan->stills.begin(), plan->stills.end(),
                                       [](const protocol::PlanStill& s) { return s.id == "start"; });
    if (has_start) needed.push_back("start");
    else if (plan->poster) needed.push_back(*plan->poster);
  } else {
    for (const auto& still : plan->stills) needed.push_back(still.id);
  }
  const bool stills_done = std::all_of(needed.begin(), needed.end(), [&](const std::string& id) {
    return std::any_of(entry.stills.begin(), entry.stills.end(),
                       [&](const StillState& s) { return s.id == id && s.done; });
  });
  // all_of is true for an empty list, so the emptiness test keeps a plan with nothing to show from
  // counting as complete. For a poster the gameplay is unset and the clip is not waited for; for a
  // lead, a done "start" with 63 of 64 frames is still incomplete.
  entry.complete = !needed.empty() && stills_done && (!entry.gameplay || entry.gameplay->done >= entry.gameplay->frames);
  return entry;
}

}  // namespace tovrin::core::showcase::state
