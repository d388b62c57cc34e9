// Arena, run, vote and set records, the catalogue's list queries and the
// bodies of its actions.
#pragma once

#include "contract/records/record.hpp"
#include "contract/records/teams.hpp"

namespace tovrin::contract::arenas {

using teams::TeamRef;

// The underscore avoids the C++ keyword; the JSON text stays "private". As the first enumerator,
// private_ is also what ArenaVisibility{} gives, so a summary starts out private.
enum class ArenaVisibility { private_, published };
enum class VoteValue { up, down };
// Shared by the arena and the set list queries, so a new section becomes expressible in both.
enum class ArenaSection { official, community, mine, published, saved, team };
enum class ArenaSort { name, newest, updated, voted };
// Not interchangeable with ArenaSort: sets can be ordered by recommended and popular, arenas by
// updated.
enum class SetSort { name, recommended, popular, newest, voted };

// The texts carry no enumerator beside them, so they pair up by position: "private" is private_,
// "published" is published. Reordering an enum without its table would change the meaning of
// stored and sent values.
constexpr auto describe(Tag<ArenaVisibility>) { return enum_table<ArenaVisibility>({"private", "published"}); }
constexpr auto describe(Tag<VoteValue>) { return enum_table<VoteValue>({"up", "down"}); }
constexpr auto describe(Tag<ArenaSection>) {
  return enum_table<ArenaSection>({"official", "community", "mine", "published", "saved", "team"});
}
constexpr auto describe(Tag<ArenaSort>) { return enum_table<ArenaSort>({"name", "newest", "updated", "voted"}); }
constexpr auto describe(Tag<SetSort>) {
  return enum_table<SetSort>({"name", "recommended", "popular", "newest", "voted"});
}

// The arena id is a plain string, while sets and runs are identified by a Uuid. Optional members
// keep "not given" apart from an empty text; plain ones start at zero, false or empty.
struct ArenaSummary {
  std::string id;
  std::string name;
  std::string map;
  std::vector<std::string> tags;
  std::optional<std::string> ranked;
  std::int32_t format = 0;
  std::optional<std::string> owner;
  std::optional<std::string> owner_name;
  // A number for the arena itself, whereas rules_revision below is a separate text and may be
  // missing here. ArenaSaved and RunSummary carry both without optional.
  std::int32_t revision = 0;
  std::optional<std::string> rules_revision;
  ArenaVisibility visibility{};
  bool official = false;
  bool rated = false;
  Timestamp updated_at{};
  std::optional<std::string> category;
  std::optional<std::string> brief;
  std::uint32_t lineup_count = 0;
  std::optional<Timestamp> published_at;
  bool changes_required = false;
  std::uint32_t votes_up = 0;
  std::uint32_t votes_down = 0;
  // Empty means no vote, which is different from down. VoteValue{} would be up, so the optional is
  // what keeps a missing vote from reading as approval.
  std::optional<VoteValue> my_vote;
  bool my_vote_changed = false;
  bool can_vote = false;
  std::optional<TeamRef> team;
  std::optional<std::string> author;
  std::optional<std::string> author_name;
  bool may_change = false;
};
// This overload is picked by its Tag argument and sits in the type's own namespace, where
// argument-dependent lookup finds it. A new member needs an entry here as well, or it takes no
// part in the JSON. The member pointer supplies the type, the text supplies the JSON name.
constexpr auto describe(Tag<ArenaSummary>) {
  using A = ArenaSummary;
  return table("ArenaSummary", req("id", &A::id), req("name", &A::name), req("map", &A::map),
               req("tags", &A::tags), opt("ranked", &A::ranked), req("format", &A::format), opt("owner", &A::owner),
               opt("owner_name", &A::owner_name), req("revision", &A::revision),
               opt("rules_revision", &A::rules_revision), req("visibility", &A::visibility),
               req("official", &A::official), req("rated", &A::rated), req("updated_at", &A::updated_at),
               opt("category", &A::category), opt("brief", &A::brief), dflt("lineup_count", &A::lineup_count),
               opt("published_at", &A::published_at), dflt("changes_required", &A::changes_required),
               dflt("votes_up", &A::votes_up), dflt("votes_down", &A::votes_down), opt("my_vote", &A::my_vote),
               dflt("my_vote_changed", &A::my_vote_changed), dflt("can_vote", &A::can_vote), opt("team", &A::team),
               opt("author", &A::author), opt("author_name", &A::author_name), dflt("may_change", &A::may_change));
}

// A default-built page has per_page 0, so check it before dividing total by it. total is 64 bits
// wide while page and per_page are 32, so page arithmetic belongs in 64 bits.
struct ArenaListResponse {
  std::vector<ArenaSummary> items;
  std::uint32_t page = 0;
  std::uint32_t per_page = 0;
  std::uint64_t total = 0;
};
constexpr auto describe(Tag<ArenaListResponse>) {
  using L = ArenaListResponse;
  return table("ArenaListResponse", req("items", &L::items), req("page", &L::page), req("per_page", &L::per_page),
               req("total", &L::total));
}

// Here rules_revision is a plain string and a req entry, unlike the optional one in ArenaSummary.
// warnings is a list beside the saved id and revision, so a save can succeed and still have
// something to report.
struct ArenaSaved {
  std::string id;
  std::int32_t revision = 0;
  std::string rules_revision;
  std::vector<std::string> warnings;
};
constexpr auto describe(Tag<ArenaSaved>) {
  using S = ArenaSaved;
  return table("ArenaSaved", req("id", &S::id), req("revision", &S::revision),
               req("rules_revision", &S::rules_revision), req("warnings", &S::warnings));
}

// Refers to its arena by arena_id together with revision and rules_revision, so a run stays tied
// to the state of the arena it was played on even after the arena changes.
struct RunSummary {
  Uuid id;
  std::string steam_id;
  std::string arena_id;
  std::int32_t revision = 0;
  std::string rules_revision;
  std::optional<std::string> ranked;
  std::string difficulty;
  bool cleared = false;
  double time = 0;
  std::int32_t kills = 0;
  std::int32_t deaths = 0;
  // The measurements are optional because 0 is a legitimate number: an empty accuracy means there
  // is no figure, while 0.0 is a figure. Test for a value before formatting or averaging.
  std::optional<double> reaction;
  std::optional<double> time_to_damage;
  std::optional<double> time_to_kill;
  std::optional<double> accuracy;
  std::optional<double> headshots;
  std::string score_kind;
  std::optional<double> score;
  bool is_ranked = false;
  bool trusted = false;
  bool public_ = false;
  // Each of the two is optional by itself, so code that shows a change must check both before
  // subtracting. With 1500 before and 1512 after, the change is 12.
  std::optional<double> elo_before;
  std::optional<double> elo_after;
  Timestamp created_at{};
};
// public_ has its underscore only in C++, where public is a keyword; the JSON name is "public".
constexpr auto describe(Tag<RunSummary>) {
  using R = RunSummary;
  return table("RunSummary", req("id", &R::id), req("steam_id", &R::steam_id), req("arena_id", &R::arena_id),
               req("revision", &R::revision), req("rules_revision", &R::rules_revision), opt("ranked", &R::ranked),
               req("difficulty", &R::difficulty), req("cleared", &R::cleared), req("time", &R::time),
               req("kills", &R::kills), req("deaths", &R::deaths), opt("reaction", &R::reaction),
               opt("time_to_damage", &R::time_to_damage), opt("time_to_kill", &R::time_to_kill),
               opt("accuracy", &R::accuracy), opt("headshots", &R::headshots), req("score_kind", &R::score_kind),
               opt("score", &R::score), req("is_ranked", &R::is_ranked), req("trusted", &R::trusted),
               req("public", &R::public_), opt("elo_before", &R::elo_before), opt("elo_after", &R::elo_after),
               req("created_at", &R::created_at));
}

// The same four vote members as in ArenaSummary and SetSummary, so a caller can copy them over a
// summary it already holds. Here the counts and my_vote_changed are req entries, while the
// summaries use dflt for them.
struct VoteState {
  std::uint32_t votes_up = 0;
  std::uint32_t votes_down = 0;
  std::optional<VoteValue> my_vote;
  bool my_vote_changed = false;
};
constexpr auto describe(Tag<VoteState>) {
  using V = VoteState;
  return table("VoteState", req("votes_up", &V::votes_up), req("votes_down", &V::votes_down),
               opt("my_vote", &V::my_vote), req("my_vote_changed", &V::my_vote_changed));
}

// Mirrors ArenaSummary in ownership, votes and publishing, but has a Uuid id and a list of
// categories instead of one optional category.
struct SetSummary {
  Uuid id;
  std::string name;
  std::string map;
  std::optional<std::string> owner;
  std::optional<std::string> owner_name;
  std::int32_t revision = 0;
  ArenaVisibility visibility{};
  bool official = false;
  Timestamp updated_at{};
  // Strings, matching ArenaSummary's id rather than the set's own Uuid. arena_count is a separate
  // member and is not computed from this list, so changing one leaves the other as it was.
  std::vector<std::string> arena_ids;
  std::vector<std::string> maps;
  std::optional<std::string> description;
  std::vector<std::string> categories;
  std::uint32_t arena_count = 0;
  std::uint64_t saves = 0;
  bool saved = false;
  std::optional<Timestamp> published_at;
  bool changes_required = false;
  std::uint32_t votes_up = 0;
  std::uint32_t votes_down = 0;
  std::optional<VoteValue> my_vote;
  bool my_vote_changed = false;
  bool can_vote = false;
  std::optional<TeamRef> team;
  std::optional<std::string> author;
  std::optional<std::string> author_name;
  bool may_change = false;
};
// Both "map" and "maps" are described: the single text is a req entry, the list a dflt one. Keep
// the two names distinct when editing, as they differ by one letter.
constexpr auto describe(Tag<SetSummary>) {
  using S = SetSummary;
  return table("SetSummary", req("id", &S::id), req("name", &S::name), req("map", &S::map), opt("owner", &S::owner),
               opt("owner_name", &S::owner_name), req("revision", &S::revision), req("visibility", &S::visibility),
               req("official", &S::official), req("updated_at", &S::updated_at), req("arena_ids", &S::arena_ids),
               dflt("maps", &S::maps), opt("description", &S::description), dflt("categories", &S::categories),
               dflt("arena_count", &S::arena_count), dflt("saves", &S::saves), dflt("saved", &S::saved),
               opt("published_at", &S::published_at), dflt("changes_required", &S::changes_required),
               dflt("votes_up", &S::votes_up), dflt("votes_down", &S::votes_down), opt("my_vote", &S::my_vote),
               dflt("my_vote_changed", &S::my_vote_changed), dflt("can_vote", &S::can_vote), opt("team", &S::team),
               opt("author", &S::author), opt("author_name", &S::author_name), dflt("may_change", &S::may_change));
}

// The same page shape as ArenaListResponse, with sets as items.
struct SetListResponse {
  std::vector<SetSummary> items;
  std::uint32_t page = 0;
  std::uint32_t per_page = 0;
  std::uint64_t total = 0;
};
constexpr auto describe(Tag<SetListResponse>) {
  using L = SetListResponse;
  return table("SetListResponse", req("items", &L::items), req("page", &L::page), req("per_page", &L::per_page),
               req("total", &L::total));
}

// Smaller than ArenaSaved: a saved set reports neither a rules revision nor warnings.
struct SetSaved {
  Uuid id;
  std::int32_t revision = 0;
};
constexpr auto describe(Tag<SetSaved>) {
  return table("SetSaved", req("id", &SetSaved::id), req("revision", &SetSaved::revision));
}

// A default-built query sets no filter. Each member is optional, so page 0 or an empty text
// remains a value that was set on purpose.
struct SetListQuery {
  std::optional<ArenaSection> section;
  std::optional<Uuid> team;
  std::optional<std::string> map;
  std::optional<std::string> q;
  std::optional<std::string> category;
  std::optional<std::string> tag;
  std::optional<SetSort> sort;
  std::optional<std::string> owner;
  // A single string, not a list, so putting several ids into it is left to the code that fills the
  // query.
  std::optional<std::string> ids;
  std::optional<std::string> arena;
  std::optional<std::uint32_t> page;
  std::optional<std::uint32_t> per_page;
};
// Queries are described with omit where records use opt, so that unset filters stay out of the
// query. The enum members go through their own tables and are sent as texts such as "recommended".
constexpr auto describe(Tag<SetListQuery>) {
  using Q = SetListQuery;
  return table("SetListQuery", omit("section", &Q::section), omit("team", &Q::team), omit("map", &Q::map),
               omit("q", &Q::q), omit("category", &Q::category), omit("tag", &Q::tag), omit("sort", &Q::sort),
               omit("owner", &Q::owner), omit("ids", &Q::ids), omit("arena", &Q::arena), omit("page", &Q::page),
               omit("per_page", &Q::per_page));
}

// Differs from SetListQuery in its filters: ranked and format exist only here, arena only there.
// Its sort takes ArenaSort, so a set's sort value does not compile.
struct ArenaListQuery {
  std::optional<ArenaSection> section;
  std::optional<Uuid> team;
  std::optional<std::string> map;
  std::optional<std::string> tag;
  std::optional<std::string> q;
  std::optional<std::string> category;
  std::optional<ArenaSort> sort;
  std::optional<std::string> ids;
  std::optional<std::string> ranked;
  std::optional<std::string> owner;
  std::optional<std::int32_t> format;
  std::optional<std::uint32_t> page;
  std::optional<std::uint32_t> per_page;
};
constexpr auto describe(Tag<ArenaListQuery>) {
  using Q = ArenaListQuery;
  return table("ArenaListQuery", omit("section", &Q::section), omit("team", &Q::team), omit("map", &Q::map),
               omit("tag", &Q::tag), omit("q", &Q::q), omit("category", &Q::category), omit("sort", &Q::sort),
               omit("ids", &Q::ids), omit("ranked", &Q::ranked), omit("owner", &Q::owner),
               omit("format", &Q::format), omit("page", &Q::page), omit("per_page", &Q::per_page));
}

// Has a limit but no page, so it can ask for a number of runs and not for a later portion of them.
struct RunListQuery {
  std::optional<std::string> arena;
  std::optional<std::uint32_t> limit;
};
constexpr auto describe(Tag<RunListQuery>) {
  return table("RunListQuery", omit("arena", &RunListQuery::arena), omit("limit", &RunListQuery::limit));
}

struct VoteRequest {
  // Value-initialized to up, the first enumerator, so a request whose value was never assigned is
  // an upvote.
  VoteValue value{};
};
constexpr auto describe(Tag<VoteRequest>) { return table("VoteRequest", req("value", &VoteRequest::value)); }

// The team is a plain Uuid and therefore has no "none" state, unlike in ArenaCopyRequest: a set
// copy names a team.
struct SetCopyRequest {
  Uuid team_id;
};
constexpr auto describe(Tag<SetCopyRequest>) { return table("SetCopyRequest", req("team_id", &SetCopyRequest::team_id)); }

struct ArenaCopyRequest {
  std::optional<Uuid> team_id;  // null copies into the player's own arenas
};
// Uses opt, not the queries' omit, because an empty team_id has a meaning of its own here.
constexpr auto describe(Tag<ArenaCopyRequest>) {
  return table("ArenaCopyRequest", opt("team_id", &ArenaCopyRequest::team_id));
}

}  // namespace tovrin::contract::arenas
