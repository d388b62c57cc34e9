// GET "/dashboard": the page a signed-in player lands on. The first three
// official sets with their posters and play buttons, beside the game card,
// the coach panel and the news, which come from the page frame or are fixed.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/views/cards.hpp"
#include "core/web/page.hpp"
#include "core/web/shell.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::account {

struct OverviewPage {
  web::Shell shell;
  contract::me::Me me;
  std::vector<views::SetCard> sets;  // at most three; none when the list could not be read
  std::shared_ptr<const i18n::Localizer> localizer;
  std::string_view active_nav = "";
};

// The set list the overview asks for: section=official&sort=recommended&page=1&per_page=3.
contract::arenas::SetListQuery overview_sets_query();

Task<web::Page> overview(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::account
