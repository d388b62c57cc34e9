// The player's matches on linked sources, and a match's demo.
#pragma once

#include "contract/records/record.hpp"

namespace tovrin::contract::matches {

enum class MatchSource { faceit, valve, unknown };
enum class MatchResult { win, loss, draw };
enum class MatchDemoState { not_requested, pending, available, gone, unavailable, throttled, other };

// The 2 is the position of `unknown`, the catch-all: an unlisted source text reads as `unknown`
// instead of failing. An enumerator inserted before it means raising this index as well.
constexpr auto describe(Tag<MatchSource>) { return enum_table<MatchSource>({"faceit", "valve", "unknown"}, 2); }
// There is no catch-all here, so an unlisted result text is an error, while an absent or null
// `result` in a match is simply none.
constexpr auto describe(Tag<MatchResult>) { return enum_table<MatchResult>({"win", "loss", "draw"}); }
// `other` has no text of its own: it is never written.
constexpr auto describe(Tag<MatchDemoState>) {
  // The six texts take positions 0 to 5, and 6 points one past them at `other`. A state such as
  // "queued" therefore reads as `other`. A new state goes before `other`, with its text at the
  // same position and this index raised to 7.
  return enum_table<MatchDemoState>({"not_requested", "pending", "available", "gone", "unavailable", "throttled"}, 6);
}

struct PlayerMatch {
  Uuid id;
  MatchSource source = MatchSource::unknown;
  std::string source_match_id;
  Timestamp played_at{};
  bool played_at_exact = false;
  std::optional<std::string> map;
  std::optional<MatchResult> result;
  std::optional<std::int16_t> team_score;
  std::optional<std::int16_t> opponent_score;
  std::optional<std::int16_t> kills;
  std::optional<std::int16_t> deaths;
  std::optional<std::int16_t> assists;
  std::optional<std::string> share_code;
  std::optional<std::string> room_url;
  // None means no state was given; `other` means one was given whose text is not listed.
  std::optional<MatchDemoState> demo_state;
};
constexpr auto describe(Tag<PlayerMatch>) {
  using M = PlayerMatch;
  return table("PlayerMatch", req("id", &M::id), req("source", &M::source),
               req("source_match_id", &M::source_match_id), req("played_at", &M::played_at),
               req("played_at_exact", &M::played_at_exact), opt("map", &M::map), opt("result", &M::result),
               opt("team_score", &M::team_score), opt("opponent_score", &M::opponent_score), opt("kills", &M::kills),
               opt("deaths", &M::deaths), opt("assists", &M::assists), opt("share_code", &M::share_code),
               opt("room_url", &M::room_url), opt("demo_state", &M::demo_state));
}

struct PlayerMatchList {
  std::vector<PlayerMatch> items;
  std::optional<Timestamp> next_before;
};
constexpr auto describe(Tag<PlayerMatchList>) {
  return table("PlayerMatchList", req("items", &PlayerMatchList::items),
               opt("next_before", &PlayerMatchList::next_before));
}

struct MatchDemo {
  // Starts at `other` and not at `not_requested`, the first enumerator, so an unfilled record does
  // not claim a known state.
  MatchDemoState state = MatchDemoState::other;
  std::optional<std::string> url;
  std::optional<Timestamp> expires_hint;
  // Unsigned, so a negative number is refused on reading.
  std::optional<std::uint32_t> retry_after_secs;
  std::optional<std::string> reason;
};
constexpr auto describe(Tag<MatchDemo>) {
  using D = MatchDemo;
  return table("MatchDemo", req("state", &D::state), opt("url", &D::url), opt("expires_hint", &D::expires_hint),
               opt("retry_after_secs", &D::retry_after_secs), opt("reason", &D::reason));
}

struct PlayerMatchQuery {
  std::optional<MatchSource> source;
  std::optional<Timestamp> before;
  std::optional<std::uint32_t> limit;
};
constexpr auto describe(Tag<PlayerMatchQuery>) {
  using Q = PlayerMatchQuery;
  // Through `to_form` only the set members appear, in this order: source `valve` and limit 20 with
  // no `before` give "source=valve&limit=20", and a query with nothing set gives an empty string.
  return table("PlayerMatchQuery", omit("source", &Q::source), omit("before", &Q::before), omit("limit", &Q::limit));
}

}  // namespace tovrin::contract::matches

namespace tovrin::contract::content {

// A help section, as "v1/content/pages?section=" names it.
enum class PageSection { legal, guide, support };
constexpr auto describe(Tag<PageSection>) { return enum_table<PageSection>({"legal", "guide", "support"}); }

}  // namespace tovrin::contract::content
