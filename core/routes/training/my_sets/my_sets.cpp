#include "core/routes/training/my_sets/my_sets.hpp"

#include "core/caches/filters_cache.hpp"
#include "core/http/extract.hpp"
#include "core/routes/training/builder/edits.hpp"
#include "core/routes/training/sets/actions.hpp"
#include "core/routes/training/sets/reads.hpp"
#include "core/views/catalog_filters.hpp"
#include "core/views/form.hpp"
#include "core/views/map_art.hpp"
#include "core/views/poster_fill.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/training/my-sets.hpp"

namespace tovrin::core::routes::training::my_sets {
namespace {

using contract::arenas::ArenaSection;

struct NewSetForm {
  std::string name;
};
const http::Fields<NewSetForm> kNewSetForm{http::text("name", &NewSetForm::name)};

constexpr std::string_view kCreateCodes[] = {"set.invalid"};
constexpr std::string_view kPath = "/dashboard/my-sets";

contract::arenas::SetListQuery whole_list(const views::CatalogFilters& filters, ArenaSection section) {
  auto query = filters.set_query(section);
  query.page = 1;
  query.per_page = sets::kOwnSetsPage;
  return query;
}

}  // namespace

Task<web::Page> render(const AppState& state, web::PlayerPage page, std::optional<std::string_view> query,
                       std::string name, web::FormErrors errors, int status) {
  const auto filters = views::CatalogFilters::from_query(query);
  auto [dictionaries, built, saved] =
      co_await when_all(state.filters->get(*state.api, page.context),
                        web::ask(state, &contract::ApiClient::sets, page.context, whole_list(filters, ArenaSection::mine)),
                        web::ask(state, &contract::ApiClient::sets, page.context, whole_list(filters, ArenaSection::saved)));
  auto own = CO_TRY(web::optional(std::move(built), "own sets"));
  auto kept = CO_TRY(web::optional(std::move(saved), "saved sets"));

  MySetsPage model;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  const auto& l10n = model.shell.l10n();
  const std::string& player = model.me.steam.steam_id64;
  model.built_failed = !own;
  model.saved_failed = !kept;
  if (own)
    for (const auto& set : own->items) model.built.push_back(views::SetCard::make(l10n, set, dictionaries.get(), player));
  if (kept)
    for (const auto& set : kept->items) model.saved.push_back(views::SetCard::make(l10n, set, dictionaries.get(), player));

  // One poster pass over both lists, the own sets first.
  const std::size_t mine = model.built.size();
  std::vector<views::SetCard> cards = std::move(model.built);
  cards.insert(cards.end(), std::make_move_iterator(model.saved.begin()), std::make_move_iterator(model.saved.end()));
  std::vector<views::ArenaRow> no_rows;
  std::vector<views::LineupRow> no_lineups;
  co_await views::with_art(*state.game_art, cards);
  model.shell.showcase = co_await views::posters::fill(state, page.context, cards, no_rows, no_lineups);
  model.saved.assign(std::make_move_iterator(cards.begin() + static_cast<std::ptrdiff_t>(mine)),
                     std::make_move_iterator(cards.end()));
  cards.resize(mine);
  model.built = std::move(cards);

  model.filter_bar =
      views::filters::FilterBar::for_sets(l10n, model.shell.lang.href(kPath), filters, dictionaries.get(), ArenaSection::mine);
  model.filtered = !filters.q.empty() || !filters.map.empty() || !filters.categories.empty() || !filters.tags.empty();
  model.nav_item = dashboard::nav_item("my-sets");
  if (model.nav_item == nullptr) co_return web::WebError::not_found();
  model.next = model.shell.path.substr(0, model.shell.path.find('?'));
  model.name = std::move(name);
  model.errors = std::move(errors);
  auto response = CO_TRY(web::render_page<templates::training::my_sets>(model));
  response.status = status;
  co_return response;
}

Task<web::Page> index(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  web::FormErrors none;
  co_return co_await render(state, std::move(page), http::query_of(request), "", std::move(none), 200);
}

Task<web::Page> create(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kNewSetForm));
  auto name = builder::good_name(form.name);
  if (!name) {
    auto page = co_await web::PlayerPage::of(state, request, std::move(session));
    auto errors = web::FormErrors{}.with_field("name", page.shell.l10n().t("builder-error-name"));
    co_return co_await render(state, std::move(page), std::nullopt, std::move(form.name), std::move(errors), 422);
  }
  std::vector<contract::json::Member> members;
  members.push_back({"Name", contract::json::Value::from_string(std::move(*name))});
  members.push_back({"ArenaIds", contract::json::Value::array()});
  auto created = co_await web::ask(state, &contract::ApiClient::create_set, session.context,
                                   contract::json::Value::object(std::move(members)));
  if (created) co_return http::Response::redirect("/dashboard/my-sets/" + created->id.text());
  if (auto key = views::refusal(created.error(), kCreateCodes))
    co_return sets::answer(state, sets::back(std::move(*key), std::nullopt, kPath));
  co_return web::WebError::from(created.error());
}

}  // namespace tovrin::core::routes::training::my_sets
