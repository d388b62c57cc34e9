// The records through which pages, the states route and the stage script
// talk about showcase pictures (asks and states), and what an entry folder
// already holds (its plan, its stills and clip frames on disk). The folder
// readers are blocking: the worker thread or the blocking pool runs them.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/record.hpp"
#include "core/showcase/protocol.hpp"

namespace tovrin::core::showcase::state {

// How much of an entry is asked for; compared in this order.
enum class Part : std::uint8_t { poster, lead, all };
enum class Status : std::uint8_t { preparing, rendering, paused, ready, unavailable, off };
// Why an entry is unavailable; the same words name the index's failures.
enum class Reason : std::uint8_t { NoInstall, NoMap, NoDevice, Refused, NotFound, Failed };

constexpr auto describe(common::record::Tag<Part>) {
  constexpr std::string_view words[] = {"poster", "lead", "all"};
  return common::record::enum_table<Part>(words);
}
constexpr auto describe(common::record::Tag<Status>) {
  constexpr std::string_view words[] = {"preparing", "rendering", "paused", "ready", "unavailable", "off"};
  return common::record::enum_table<Status>(words);
}
constexpr auto describe(common::record::Tag<Reason>) {
  constexpr std::string_view words[] = {"no_install", "no_map", "no_device", "refused", "not_found", "failed"};
  return common::record::enum_table<Reason>(words);
}

std::string_view word(Part part);
std::string_view word(Status status);
std::string_view word(Reason reason);
std::optional<Part> part_of(std::string_view word);
std::optional<Reason> reason_of(std::string_view word);

struct ShowcaseAsk {
  std::string arena;
  std::optional<std::string> lineup;
  std::optional<std::int32_t> revision;
  Part part = Part::poster;

  using Key = std::tuple<std::string, std::optional<std::string>, std::optional<std::int32_t>>;
  Key key() const { return {arena, lineup, revision}; }
  friend bool operator==(const ShowcaseAsk&, const ShowcaseAsk&) = default;
};

struct StillState {
  std::string id;
  std::string kind;
  bool done = false;
  friend bool operator==(const StillState&, const StillState&) = default;
};

// The asked range of an entry's clip: frame files "gameplay/{n}.jpg".
struct GameplayState {
  std::uint32_t frames = 0;  // in the asked range
  std::uint32_t done = 0;    // frame files on disk within it
  std::uint32_t first = 0;   // the range's first frame
  std::uint32_t fps = 0;
  double seconds = 0;         // the whole clip's length
  std::vector<double> marks;  // moments of the whole clip, from its frame 0
  std::string difficulty;
  std::uint32_t kills = 0;
  friend bool operator==(const GameplayState&, const GameplayState&) = default;
};

struct ShowcaseState {
  std::string arena;
  std::optional<std::string> lineup;
  Status status = Status::preparing;
  std::optional<Reason> reason;
  std::optional<std::string> key;
  std::vector<StillState> stills;
  std::optional<std::string> poster;
  std::optional<GameplayState> gameplay;

  // The answer for an entry that is not looked at.
  static ShowcaseState bare(std::string arena, std::optional<std::string> lineup, Status status,
                            std::optional<Reason> reason = std::nullopt);
  friend bool operator==(const ShowcaseState&, const ShowcaseState&) = default;
};

// Compact JSON, members in field order: every member of a state (absent
// values as null); an ask's "revision" only when present.
std::string to_json(const ShowcaseState& state);
std::string to_json(const ShowcaseAsk& ask);
// A states answer: {"items":[...]}.
std::string items_json(const std::vector<ShowcaseState>& states);

// A states request's body: {"items": [asks]}; none when it does not read
// (a repeated member, trailing text, an ask without "arena" or "part").
std::optional<std::vector<ShowcaseAsk>> read_items(std::string_view body);

// What an entry folder holds, as far as a state carries it.
struct EntryState {
  std::vector<StillState> stills;
  std::optional<std::string> poster;
  std::optional<GameplayState> gameplay;
  bool complete = false;
};

// The clip frame files in the folder's "gameplay" whose numbers lie in
// [first, end); 0 when it cannot be listed.
std::uint32_t frames_on_disk(const std::filesystem::path& folder, std::uint64_t first = 0,
                             std::uint64_t end = std::uint64_t{1} << 32);
// Both "<id>.jpg" and "<id>.thumb.jpg" are files in the folder.
bool still_done(const std::filesystem::path& folder, std::string_view id);
// The folder's "plan.json", with ill-named and repeated stills dropped and
// a poster that names none of the rest cleared; none when it does not read.
std::optional<protocol::Plan> read_plan(const std::filesystem::path& folder);
// None when the plan does not read.
std::optional<EntryState> entry_state(const std::filesystem::path& folder, Part part);

}  // namespace tovrin::core::showcase::state
