/*
 * Translates the search page's address in both directions and into service queries. from_query
 * reads the query string into a SearchQuery, href writes such values back as a link, and sets,
 * arenas and lineups build the list queries. Whether a group is chosen decides page and page size,
 * and the two helpers at the top settle that for all three lists.
 */
#include "core/routes/training/search/search_query.hpp"

#include "common/url_encoding.hpp"
#include "core/http/extract.hpp"
#include "core/views/catalog_filters.hpp"

namespace tovrin::core::routes::training::search {
namespace {

std::uint32_t page_size(const SearchQuery& q) { return q.group ? kGroupPageSize : kPreviewSize; }
// Without a group the page number is ignored: "q=aim&page=3" still asks for page 1 of every group,
// 6 entries each.
std::uint32_t page_of(const SearchQuery& q) { return q.group ? q.page : 1; }

}  // namespace

std::string_view group_text(SearchGroup group) {
  switch (group) {
    case SearchGroup::sets: return "sets";
    case SearchGroup::arenas: return "arenas";
    case SearchGroup::lineups: return "lineups";
  }
  return "sets";
}

SearchQuery SearchQuery::from_query(std::optional<std::string_view> query) {
  SearchQuery s;
  if (!query) return s;
  auto pairs = http::parse_urlencoded(*query);
  // A query that cannot be parsed counts as no query: empty text, page 1, no group.
  if (!pairs) return s;
  // Pairs are applied in order, so the last of a repeated name wins; "group=sets&group=other" ends
  // with no group, since an unknown name resets it.
  for (const auto& [name, raw] : *pairs) {
    auto value = http::trim_white_space(raw);
    if (name == "q") {
      s.q = std::string(http::first_chars(value, views::kSearchChars));
    } else if (name == "page") {
      auto page = views::filters::read_page(value);
      // Page numbers start at 1, so 0 falls back to 1, as does a value that cannot be read.
      s.page = page && *page != 0 ? *page : 1;
    } else if (name == "sort") {
      s.voted = value == "voted";
    } else if (name == "group") {
      if (value == "sets") s.group = SearchGroup::sets;
      else if (value == "arenas") s.group = SearchGroup::arenas;
      else if (value == "lineups") s.group = SearchGroup::lineups;
      else s.group.reset();
    }
  }
  return s;
}

std::string SearchQuery::href(std::optional<SearchGroup> g, std::uint32_t p) const {
  std::string out = "/dashboard/search?q=" + common::form_encode(q);
  if (g) out += "&group=" + std::string(group_text(*g));
  // Defaults are left out of the link: page 2 of arenas for "aim" gives
  // "/dashboard/search?q=aim&group=arenas&page=2", page 1 the same without its last part.
  if (p > 1) out += "&page=" + std::to_string(p);
  if (voted) out += "&sort=voted";
  return out;
}

contract::arenas::SetListQuery SearchQuery::sets() const {
  contract::arenas::SetListQuery query;
  query.section = contract::arenas::ArenaSection::published;
  query.q = q;
  if (voted) query.sort = contract::arenas::SetSort::voted;
  query.page = page_of(*this);
  query.per_page = page_size(*this);
  return query;
}

contract::arenas::ArenaListQuery SearchQuery::arenas() const {
  contract::arenas::ArenaListQuery query;
  query.section = contract::arenas::ArenaSection::published;
  query.q = q;
  if (voted) query.sort = contract::arenas::ArenaSort::voted;
  query.page = page_of(*this);
  query.per_page = page_size(*this);
  return query;
}

contract::training::LineupListQuery SearchQuery::lineups() const {
  contract::training::LineupListQuery query;
  query.q = q;
  query.page = page_of(*this);
  query.per_page = page_size(*this);
  return query;
}

}  // namespace tovrin::core::routes::training::search
