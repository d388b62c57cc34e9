// The My sets page: the sets the player built and the ones they saved, as
// cards under one filter bar, with the form that creates a new set.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/views/cards.hpp"
#include "core/views/filter_bar.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/form_errors.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core {
struct AppState;
}
namespace tovrin::core::web {
struct PlayerPage;
class Page;
}  // namespace tovrin::core::web

namespace tovrin::core::routes::training::my_sets {

struct MySetsPage {
  web::Shell shell;
  contract::me::Me me;
  std::string_view nav = "my-sets";
  const dashboard::NavItem* nav_item = nullptr;
  std::string next;  // the page's path without its query
  views::filters::FilterBar filter_bar;
  std::vector<views::SetCard> built;
  std::vector<views::SetCard> saved;
  std::string name;  // the create form's name field
  web::FormErrors errors;
  bool built_failed = false;
  bool saved_failed = false;
  bool filtered = false;
};

// The page with the create form showing `name` and `errors`.
Task<web::Page> render(const AppState& state, web::PlayerPage page, std::optional<std::string_view> query,
                       std::string name, web::FormErrors errors, int status);

// GET "/dashboard/my-sets".
Task<web::Page> index(AppState& state, http::Request& request);
// POST "/dashboard/my-sets": a new, empty set, then its builder.
Task<web::Page> create(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::training::my_sets
