// The filters of the set and arena lists, kept in the page address's query
// so that every filtered view is a plain link: read from the query (never
// failing: a bad value counts as absent), written back as links, and turned
// into the service's list queries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/arenas.hpp"
#include "contract/records/training.hpp"

namespace tovrin::core::views {

using contract::arenas::ArenaSection;
using contract::arenas::ArenaSort;
using contract::arenas::SetSort;

inline constexpr std::size_t kSearchChars = 80;
inline constexpr std::uint32_t kListPageSize = 24;

// One option of a filter bar's select or chip group.
struct Choice {
  std::string value;
  std::string label;
  bool chosen = false;
};

struct CatalogFilters {
  std::string q;
  std::string map;
  std::vector<std::string> categories;
  std::vector<std::string> tags;
  std::optional<SetSort> sort;
  std::uint32_t page = 1;

  static CatalogFilters from_query(std::optional<std::string_view> query);
  std::string to_query() const;
  std::string href(std::string_view base) const;
  contract::arenas::SetListQuery set_query(ArenaSection section) const;
};

// The order a set list asks for: the chosen one, except that "recommended"
// and no choice give the section's default.
SetSort effective_set_sort(ArenaSection section, std::optional<SetSort> chosen);

struct ArenaFilters {
  CatalogFilters filters;  // its sort is always absent
  std::optional<ArenaSort> sort;
  std::optional<ArenaSection> section;       // official or community, from the query
  std::optional<ArenaSection> list_section;  // imposed by the list; never in links

  static ArenaFilters from_query(std::optional<std::string_view> query);
  std::string to_query() const;
  std::string href(std::string_view base) const;
  ArenaFilters on_page(std::uint32_t page) const;
  contract::arenas::ArenaListQuery arena_query() const;
};

namespace filters {

// One choice per dictionary entry, then each chosen key the dictionary does
// not know, so that it can still be unticked.
std::vector<Choice> chips(const std::vector<contract::training::DictionaryLabel>& entries,
                          const std::vector<std::string>& chosen);
// The link with "name=value" appended after "?" or "&".
std::string with_pair(std::string_view link, std::string_view name, std::string_view value);

// A map id: 1 to 64 bytes of digits, lower-case ASCII letters and "_".
bool is_map_id(std::string_view text);
// An unsigned 32-bit decimal page number: one optional "+", digits only.
std::optional<std::uint32_t> read_page(std::string_view text);

}  // namespace filters
}  // namespace tovrin::core::views
