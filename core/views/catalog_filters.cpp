/*
 * Reads the filters of the lists from a page address, writes them back as links and turns them
 * into the service's queries. Reading drops or corrects bad values, so the writers work on trimmed
 * ones. ArenaFilters wraps CatalogFilters but has a sort of its own, because arenas and sets are
 * ordered by different enums. Links leave out page 1 and an order nobody chose, while the
 * service's queries spell out both.
 */
#include "core/views/catalog_filters.hpp"

#include <algorithm>
#include <charconv>

#include "common/url_encoding.hpp"
#include "contract/records/record.hpp"
#include "core/http/extract.hpp"

namespace tovrin::core::views {
namespace {

http::Pairs pairs_of(std::optional<std::string_view> query) {
  // No query and one that cannot be parsed end alike, as a list without filters.
  if (!query) return {};
  auto pairs = http::parse_urlencoded(*query);
  return pairs ? std::move(*pairs) : http::Pairs{};
}

void add_key(std::vector<std::string>& keys, std::string_view value) {
  // joined() separates keys by commas, so a key such as "aim,spray" would reach the service as
  // two.
  if (value.find(',') != std::string_view::npos) return;
  // A repeated key counts once, which keeps it from being written twice into links and queries.
  if (std::find(keys.begin(), keys.end(), value) != keys.end()) return;
  keys.emplace_back(value);
}

void add_pair(std::string& out, std::string_view name, std::string_view value) {
  if (!out.empty()) out += '&';
  out += common::form_encode(name);
  out += '=';
  out += common::form_encode(value);
}

std::optional<std::string> joined(const std::vector<std::string>& keys) {
  if (keys.empty()) return std::nullopt;
  std::string out;
  for (const auto& key : keys) {
    if (!out.empty()) out += ',';
    out += key;
  }
  return out;
}

std::string linked(std::string_view base, const std::string& query) {
  // An unfiltered link is the bare path, without a trailing "?".
  if (query.empty()) return std::string(base);
  return std::string(base) + "?" + query;
}

std::optional<std::string> unless_empty(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

namespace filters {

bool is_map_id(std::string_view text) {
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_';
  });
}

std::optional<std::uint32_t> read_page(std::string_view text) {
  // One sign is dropped and no more: "+3" reads as 3, but "++3" fails the digit check below.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint32_t page = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), page);
  // Ten digits can still be too large: 4294967296 is out of range and counts as absent.
  if (err != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return page;
}

std::vector<Choice> chips(const std::vector<contract::training::DictionaryLabel>& entries,
                          const std::vector<std::string>& chosen) {
  std::vector<Choice> out;
  for (const auto& entry : entries)
    out.push_back({entry.key, entry.label, std::find(chosen.begin(), chosen.end(), entry.key) != chosen.end()});
  // With "aim" and "spray" in the dictionary and "spray" and "old" chosen, the result is aim
  // unticked, spray ticked and old ticked under its bare key.
  for (const auto& key : chosen) {
    bool known = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.key == key; });
    if (!known) out.push_back({key, key, true});
  }
  return out;
}

std::string with_pair(std::string_view link, std::string_view name, std::string_view value) {
  std::string pair;
  add_pair(pair, name, value);
  return std::string(link) + (link.find('?') != std::string_view::npos ? "&" : "?") + pair;
}

}  // namespace filters

// Categories and tags add up over repeated names, while for the other fields a later value
// replaces an earlier one. Empty values are skipped, so "map=" after a good map changes nothing.
CatalogFilters CatalogFilters::from_query(std::optional<std::string_view> query) {
  CatalogFilters f;
  for (const auto& [name, raw] : pairs_of(query)) {
    auto value = http::trim_white_space(raw);
    if (value.empty()) continue;
    if (name == "q") {
      f.q = std::string(http::first_chars(value, kSearchChars));
    } else if (name == "map") {
      // A bad map id is ignored and leaves an earlier good one in place.
      if (filters::is_map_id(value)) f.map = std::string(value);
    } else if (name == "category") {
      add_key(f.categories, value);
    } else if (name == "tag") {
      add_key(f.tags, value);
    } else if (name == "sort") {
      f.sort = contract::enum_from_text<SetSort>(value);
    } else if (name == "page") {
      auto page = filters::read_page(value);
      // After reading, the page is at least 1: zero, text and overflow all end there.
      f.page = page && *page != 0 ? *page : 1;
    }
  }
  return f;
}

// Pairs come in a fixed order, so equal filters give equal links. Each category and tag gets a
// pair of its own, unlike the comma lists sent to the service.
std::string CatalogFilters::to_query() const {
  std::string out;
  if (!q.empty()) add_pair(out, "q", q);
  if (!map.empty()) add_pair(out, "map", map);
  for (const auto& c : categories) add_pair(out, "category", c);
  for (const auto& t : tags) add_pair(out, "tag", t);
  if (sort) add_pair(out, "sort", contract::text_of(*sort));
  if (page > 1) add_pair(out, "page", std::to_string(page));
  return out;
}

std::string CatalogFilters::href(std::string_view base) const { return linked(base, to_query()); }

SetSort effective_set_sort(ArenaSection section, std::optional<SetSort> chosen) {
  // "recommended" counts as no choice, so it holds for the official section alone; community falls
  // back to popular and the rest to name.
  if (chosen && *chosen != SetSort::recommended) return *chosen;
  switch (section) {
    case ArenaSection::official: return SetSort::recommended;
    case ArenaSection::community: return SetSort::popular;
    default: return SetSort::name;
  }
}

contract::arenas::SetListQuery CatalogFilters::set_query(ArenaSection section) const {
  contract::arenas::SetListQuery query;
  query.section = section;
  query.q = unless_empty(q);
  query.map = unless_empty(map);
  query.category = joined(categories);
  query.tag = joined(tags);
  query.sort = effective_set_sort(section, sort);
  // The field is open to callers, so zero is caught here again and not only on reading.
  query.page = page == 0 ? 1 : page;
  query.per_page = kListPageSize;
  return query;
}

ArenaFilters ArenaFilters::from_query(std::optional<std::string_view> query) {
  ArenaFilters f;
  f.filters = CatalogFilters::from_query(query);
  // The shared reader has taken "sort" for an order of sets; the loop below reads it again as one
  // of arenas.
  f.filters.sort.reset();
  for (const auto& [name, raw] : pairs_of(query)) {
    // Empty values are not skipped here: "section=official&section=" ends with no section.
    auto value = http::trim_white_space(raw);
    if (name == "sort") {
      f.sort = contract::enum_from_text<ArenaSort>(value);
    } else if (name == "section") {
      // Just these two can come from the address, so "section=team" opens no team list; only
      // list_section can ask for that.
      if (value == "official") f.section = ArenaSection::official;
      else if (value == "community") f.section = ArenaSection::community;
      else f.section.reset();
    }
  }
  return f;
}

std::string ArenaFilters::to_query() const {
  CatalogFilters plain = filters;
  // The inner sort is cleared once more because callers can set it, and the link would otherwise
  // carry "sort" twice.
  plain.sort.reset();
  std::string out = plain.to_query();
  if (section) add_pair(out, "section", contract::text_of(*section));
  if (sort) add_pair(out, "sort", contract::text_of(*sort));
  return out;
}

std::string ArenaFilters::href(std::string_view base) const { return linked(base, to_query()); }

// Works on a copy, so one set of filters can make the links to several pages.
ArenaFilters ArenaFilters::on_page(std::uint32_t page) const {
  ArenaFilters copy = *this;
  copy.filters.page = page == 0 ? 1 : page;
  return copy;
}

contract::arenas::ArenaListQuery ArenaFilters::arena_query() const {
  contract::arenas::ArenaListQuery query;
  // A section imposed by the list beats the one in the address; with neither, all published arenas
  // are asked for.
  const ArenaSection chosen = list_section ? *list_section : section ? *section : ArenaSection::published;
  query.section = chosen;
  // A team's arenas come by name unless an order is chosen, those of other sections by votes.
  // FilterBar::for_arenas repeats this choice, so the two must change together.
  query.sort = sort ? *sort : chosen == ArenaSection::team ? ArenaSort::name : ArenaSort::voted;
  query.map = unless_empty(filters.map);
  query.q = unless_empty(filters.q);
  query.tag = joined(filters.tags);
  query.category = joined(filters.categories);
  query.page = filters.page == 0 ? 1 : filters.page;
  query.per_page = kListPageSize;
  return query;
}

}  // namespace tovrin::core::views
