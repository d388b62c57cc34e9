// The training catalogue's filter dictionaries, lineups, owner notices and
// content reports.
#pragma once

#include "contract/records/arenas.hpp"
#include "contract/records/record.hpp"

namespace tovrin::contract::training {

using arenas::ArenaSection;
using teams::TeamRef;

struct MapFilter {
  std::string id;
  std::string label;
  // Official and community sets are counted apart; a total needs both added.
  std::uint32_t official_sets = 0;
  std::uint32_t community_sets = 0;
  std::uint32_t lineups = 0;
};
constexpr auto describe(Tag<MapFilter>) {
  using M = MapFilter;
  return table("MapFilter", req("id", &M::id), req("label", &M::label), req("official_sets", &M::official_sets),
               req("community_sets", &M::community_sets), req("lineups", &M::lineups));
}

// One shape serves four lists of TrainingFilters. An entry does not say which list it came from,
// so keep that beside it when lists are mixed.
struct DictionaryLabel {
  std::string key;
  std::string label;
};
constexpr auto describe(Tag<DictionaryLabel>) {
  return table("DictionaryLabel", req("key", &DictionaryLabel::key), req("label", &DictionaryLabel::label));
}

struct TrainingFilters {
  std::vector<MapFilter> maps;
  std::vector<DictionaryLabel> categories;
  std::vector<DictionaryLabel> tags;
  std::vector<DictionaryLabel> grenades;
  std::vector<DictionaryLabel> techniques;
  // Bare strings, without the label that entries of the other dictionaries carry.
  std::vector<std::string> blocked;
};
constexpr auto describe(Tag<TrainingFilters>) {
  using F = TrainingFilters;
  // Every list is required: an empty dictionary has to arrive as [] and not as a missing key.
  return table("TrainingFilters", req("maps", &F::maps), req("categories", &F::categories), req("tags", &F::tags),
               req("grenades", &F::grenades), req("techniques", &F::techniques), req("blocked", &F::blocked));
}

struct LineupSummary {
  std::string arena_id;
  std::string lineup_id;
  std::optional<std::string> name;
  std::string grenade;
  std::string technique;
  std::string map;
  std::string arena_name;
  std::optional<std::string> category;
  // A string, not a Uuid, and optional apart from owner_name, so check each before use.
  std::optional<std::string> owner;
  std::optional<std::string> owner_name;
  bool official = false;
  // An unset point differs from {0, 0, 0}, which is a position like any other.
  std::optional<Point> stand;
  std::optional<Point> target;
  Timestamp updated_at{};
  std::optional<TeamRef> team;
};
constexpr auto describe(Tag<LineupSummary>) {
  using L = LineupSummary;
  return table("LineupSummary", req("arena_id", &L::arena_id), req("lineup_id", &L::lineup_id),
               opt("name", &L::name), req("grenade", &L::grenade), req("technique", &L::technique),
               req("map", &L::map), req("arena_name", &L::arena_name), opt("category", &L::category),
               opt("owner", &L::owner), opt("owner_name", &L::owner_name), req("official", &L::official),
               opt("stand", &L::stand), opt("target", &L::target), req("updated_at", &L::updated_at),
               opt("team", &L::team));
}

struct LineupListResponse {
  std::vector<LineupSummary> items;
  std::uint32_t page = 0;
  std::uint32_t per_page = 0;
  // Wider than page and per_page, so widen before multiplying those: 3,000,000 * 2,000 is past 32
  // bits. A page count is total / per_page rounded up, 61 at 30 giving 3, and per_page is 0 in a
  // default-built response.
  std::uint64_t total = 0;
};
constexpr auto describe(Tag<LineupListResponse>) {
  using L = LineupListResponse;
  return table("LineupListResponse", req("items", &L::items), req("page", &L::page), req("per_page", &L::per_page),
               req("total", &L::total));
}

struct LineupListQuery {
  std::optional<ArenaSection> section;
  std::optional<Uuid> team;
  std::optional<std::string> map;
  std::optional<std::string> grenade;
  std::optional<std::string> technique;
  // Written form-encoded: "b site & more" becomes q=b+site+%26+more.
  std::optional<std::string> q;
  std::optional<std::string> arena;
  std::optional<std::uint32_t> page;
  std::optional<std::uint32_t> per_page;
};
// omit leaves an unset filter out of the query altogether, and set ones follow the order of this
// table. With only arena set the query is just arena=<slug>.
constexpr auto describe(Tag<LineupListQuery>) {
  using Q = LineupListQuery;
  return table("LineupListQuery", omit("section", &Q::section), omit("team", &Q::team), omit("map", &Q::map),
               omit("grenade", &Q::grenade), omit("technique", &Q::technique), omit("q", &Q::q),
               omit("arena", &Q::arena), omit("page", &Q::page), omit("per_page", &Q::per_page));
}

enum class SubjectKind { arena, set };
enum class NoticeAction { unpublished, deleted };
enum class ReportReason { impossible, low_quality, offensive, wrong_category };
// These three enums have no unknown member and their tables no fallback index, unlike TeamRole, so
// a name outside the list has no enumerator to stand for it.
constexpr auto describe(Tag<SubjectKind>) { return enum_table<SubjectKind>({"arena", "set"}); }
constexpr auto describe(Tag<NoticeAction>) { return enum_table<NoticeAction>({"unpublished", "deleted"}); }
constexpr auto describe(Tag<ReportReason>) {
  return enum_table<ReportReason>({"impossible", "low_quality", "offensive", "wrong_category"});
}

struct OwnerNotice {
  Uuid id;
  // The braces give the first enumerator, arena, so a default-built notice already names a kind;
  // set it explicitly.
  SubjectKind kind{};
  // A string because it holds either kind of id: arenas are addressed by slug, sets by UUID.
  std::string subject_id;
  std::string subject_name;
  NoticeAction action{};
  // Free text, not a ReportReason.
  std::optional<std::string> reason;
  Timestamp created_at{};
  bool read = false;
};
constexpr auto describe(Tag<OwnerNotice>) {
  using N = OwnerNotice;
  return table("OwnerNotice", req("id", &N::id), req("kind", &N::kind), req("subject_id", &N::subject_id),
               req("subject_name", &N::subject_name), req("action", &N::action), opt("reason", &N::reason),
               req("created_at", &N::created_at), req("read", &N::read));
}

struct OwnerNoticeListResponse {
  std::vector<OwnerNotice> items;
  std::uint32_t page = 0;
  std::uint32_t per_page = 0;
  std::uint64_t total = 0;
};
constexpr auto describe(Tag<OwnerNoticeListResponse>) {
  using L = OwnerNoticeListResponse;
  return table("OwnerNoticeListResponse", req("items", &L::items), req("page", &L::page),
               req("per_page", &L::per_page), req("total", &L::total));
}

struct ReportRequest {
  // Value-initialised to impossible, a real reason, so forgetting to set it goes unnoticed.
  ReportReason reason{};
  std::optional<std::string> note;
};
constexpr auto describe(Tag<ReportRequest>) {
  // An unset note leaves its key out, {"reason":"low_quality"}, where opt would write null.
  return table("ReportRequest", req("reason", &ReportRequest::reason), omit("note", &ReportRequest::note));
}

struct NoticesReadRequest {
  // An empty vector is still a value and not the same as none. A caller with nothing selected must
  // not leave this unset, or all notices are marked.
  std::optional<std::vector<Uuid>> ids;  // none marks every notice read
};
constexpr auto describe(Tag<NoticesReadRequest>) {
  // With no ids the body is {}, which is still sent as JSON.
  return table("NoticesReadRequest", omit("ids", &NoticesReadRequest::ids));
}

}  // namespace tovrin::contract::training
