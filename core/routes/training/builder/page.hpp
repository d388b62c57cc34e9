// The set builder's page: the set's arenas in order, the arena finder, the
// settings form and the publishing and delete actions. One page builder
// answers the page's visit and the posts that show it again (a refused
// settings form, a refused publish).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contract/records/arenas.hpp"
#include "contract/records/me.hpp"
#include "contract/records/training.hpp"
#include "core/routes/training/builder/edits.hpp"
#include "core/routes/training/builder/search.hpp"
#include "core/runtime/task.hpp"
#include "core/views/filter_bar.hpp"
#include "core/views/pager.hpp"
#include "core/web/form_errors.hpp"
#include "core/web/shell.hpp"
#include "i18n/plural_form.hpp"

namespace tovrin::core {
struct AppState;
}
namespace tovrin::core::web {
struct PlayerPage;
class Page;
}  // namespace tovrin::core::web

namespace tovrin::core::routes::training::builder {

// What a caller hands the page builder besides the request.
struct View {
  std::vector<std::string> blocked;  // arena ids to mark as blocking a publish
  web::FormErrors errors;            // under the settings form's fields
  std::optional<Typed> typed;        // the settings form's values; the stored ones when absent
  std::optional<std::string> notice; // a message key shown above the page
  int status = 200;
};

struct ItemRow {
  std::size_t index = 0;
  std::string id;
  std::string name;
  std::string map_label;
  std::optional<std::string> category_label;
  bool missing = false;
  bool blocked = false;
  bool can_up = false;
  std::size_t up_to = 0;
  bool can_down = false;
  std::size_t down_to = 0;
};

struct TeamLink {
  std::string title;
  std::string href;  // without the language's prefix
};

struct BuilderPage {
  web::Shell shell;
  contract::me::Me me;
  std::string_view nav;  // "my-sets", or "team" for a team's set
  std::optional<TeamLink> team;
  std::string next;      // the page's path and its query (the finder's search)
  std::string name;
  bool published = false;
  bool changes_required = false;
  std::string view_href;
  std::string set_href;
  std::int32_t revision = 0;
  std::optional<std::string> notice;
  std::vector<ItemRow> items;
  std::string arena_count;
  std::optional<std::string> map_changes;
  bool can_group = false;
  Typed typed;
  std::optional<Typed> stored;  // the stored settings, when `typed` shows a refused post's
  std::string description_count;
  std::vector<i18n::PluralForm> description_count_forms;  // the same by plural category, "{count}" for the number
  web::FormErrors errors;
  views::filters::FilterBar finder;  // the search text, the selects and whether the filters are missing
  std::vector<FoundArena> found;
  std::optional<views::Pager> pager;
};

// Each id with the map of the first summary of that id, or "".
std::vector<std::pair<std::string, std::string>> with_maps(const std::vector<std::string>& ids,
                                                           const std::vector<contract::arenas::ArenaSummary>& arenas);
std::vector<ItemRow> item_rows(const std::vector<std::string>& ids,
                               const std::vector<contract::arenas::ArenaSummary>& arenas,
                               const contract::training::TrainingFilters* filters,
                               const std::vector<std::string>& blocked);
// How often the map changes along the set, arenas without a map left out.
std::size_t map_changes(const std::vector<std::pair<std::string, std::string>>& pairs);

// The page in two stages of reads: the set and its summary, then the
// filters, the set's arenas and the finder's page. A set the service no
// longer has (deleted, or a staff notice's old link) leads to My sets,
// which says so.
Task<web::Page> render(const AppState& state, web::PlayerPage page, contract::Uuid id,
                       std::optional<std::string_view> query, View view);

}  // namespace tovrin::core::routes::training::builder
