// The search page: one text searched among sets, arenas and lineups at
// once (a preview of each group), or within one group with pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contract/records/me.hpp"
#include "core/routes/training/search/search_query.hpp"
#include "core/routes/training/sets/reads.hpp"
#include "core/runtime/task.hpp"
#include "core/views/cards.hpp"
#include "core/views/pager.hpp"
#include "core/web/page.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core::routes::training::search {

// One group of results as the page shows it.
template <class Row>
struct GroupView {
  std::string title;
  std::string count;
  std::vector<Row> rows;
  std::optional<std::string> more;  // all of the group's results
  bool failed = false;
  bool shown = false;  // searched, with rows or failed
};

struct SearchPage {
  web::Shell shell;
  contract::me::Me me;
  std::string q;
  GroupView<views::SetCard> sets;
  GroupView<views::ArenaRow> arenas;
  GroupView<views::LineupRow> lineups;
  std::vector<views::OwnSet> targets;
  std::optional<std::string> heading;
  std::optional<std::string> empty;
  std::optional<std::string> all_results;
  std::optional<views::Pager> pager;
  bool voted = false;
};

// GET "/dashboard/search".
Task<web::Page> index(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::training::search
