#include "core/routes/training/lineups/show.hpp"

#include <algorithm>
#include <memory>

#include "core/caches/filters_cache.hpp"
#include "core/routes/training/lineups/lists.hpp"
#include "core/routes/training/lineups/summary.hpp"
#include "core/showcase/account.hpp"
#include "core/showcase/showcase.hpp"
#include "core/views/form.hpp"
#include "core/views/labels.hpp"
#include "core/views/poster_fill.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/training/lineup.hpp"

namespace tovrin::core::routes::training::lineups {

using arena_format::parts::Lineup;
using contract::arenas::ArenaSummary;
using core::showcase::documents::DocumentError;
using contract::training::LineupSummary;

namespace {

bool shown(const Lineup& lineup) { return lineup.enabled.value_or(true); }

std::string_view click_key(const Lineup& lineup) {
  switch (lineup.click.value_or(arena_format::motion::ThrowClick::Left)) {
    case arena_format::motion::ThrowClick::Right: return "lineup-click-right";
    case arena_format::motion::ThrowClick::Both: return "lineup-click-both";
    default: return "lineup-click-left";
  }
}

// The page's one throw on its map's radar, always the chosen one; none
// without both points or a radar.
Task<std::optional<radar::MapView>> throw_on_radar(const AppState& state, const i18n::Localizer& l10n,
                                                   const std::string& prefix, const LineupSummary& lineup,
                                                   const std::string& href) {
  if (!lineup.stand || !lineup.target) co_return std::nullopt;
  const std::optional<std::string> key = radar::key_of(lineup);
  const radar::MapView::Link link = [&](const LineupSummary&, std::string_view) { return prefix + href; };
  co_return co_await map_view(state, l10n, prefix, lineup.map, std::span<const LineupSummary>(&lineup, 1), key, link);
}

// The stage of the lineup: none unless the showcase can render for this
// player and answers a state.
Task<std::optional<showcase::StageView>> lineup_stage(const AppState& state, const contract::RequestContext& ctx,
                                                      const i18n::Localizer& l10n, const ArenaSummary& arena,
                                                      std::string_view lineup_id, const views::LineupRow& row,
                                                      const std::optional<std::string>& view,
                                                      const std::optional<std::string>& landing) {
  if (!views::posters::can_render(state)) co_return std::nullopt;
  std::vector<views::posters::Ask> asks{{arena.id, std::string(lineup_id), arena.revision, views::posters::Part::all}};
  auto states = co_await views::posters::ask_states(state, ctx, std::move(asks));
  if (!states || states->empty()) co_return std::nullopt;
  const showcase::LineupTexts texts{row.map, {row.grenade, row.technique}};
  co_return showcase::lineup(l10n, states->front(), arena.revision, texts, view, landing, "/dashboard/game");
}

}  // namespace

std::optional<std::string> note_of(const Lineup& lineup) {
  if (!lineup.note || !views::not_blank(*lineup.note)) return std::nullopt;
  return lineup.note;
}

std::optional<std::string> landing_caption(const i18n::Localizer& l10n, const Lineup& lineup) {
  if (lineup.target) return std::nullopt;
  return l10n.t(note_of(lineup) ? "showcase-landing-by-hand" : "showcase-landing-unchecked");
}

Task<std::expected<LineupPage, web::WebError>> page_of(AppState& state, web::PlayerPage page, const ArenaSummary& arena,
                                                       const ArenaDocument& document, std::string_view lineup_id,
                                                       const contract::training::TrainingFilters* filters,
                                                       std::optional<std::string_view> query) {
  const auto& l10n = page.shell.l10n();
  const Lineup* found = document.lineup(lineup_id);
  if (found == nullptr) co_return std::unexpected(web::WebError::not_found());
  const auto summary = summary_of(arena, *found);
  if (!summary) co_return std::unexpected(web::WebError::not_found());
  const auto row = views::LineupRow::make(*summary, filters);

  LineupPage model;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  if (const auto& lineups = document.arena.lineups)
    for (const auto& other : *lineups) {
      if (other.id == lineup_id || !shown(other)) continue;
      if (auto made = summary_of(arena, other)) model.others.push_back(views::LineupRow::make(*made, filters));
    }
  const std::string& prefix = model.shell.lang.prefix;
  model.map_view = co_await throw_on_radar(state, l10n, prefix, *summary, row.href);
  model.note = note_of(*found);
  model.landing = landing_caption(l10n, *found);
  const auto view = showcase::view_of(query);
  model.stage = co_await lineup_stage(state, page.context, l10n, arena, lineup_id, row, view, model.landing);
  if (arena.category) model.category = views::category_label(filters, *arena.category);
  model.click = l10n.t(click_key(*found));
  model.arena_href = "/dashboard/arenas/" + views::segment(arena.id);
  std::vector<views::SetCard> no_cards;
  std::vector<views::ArenaRow> no_rows;
  const bool answered = co_await views::posters::fill(state, page.context, no_cards, no_rows, model.others);
  model.shell.showcase = model.stage.has_value() || answered;
  model.nav_item = dashboard::nav_item(model.nav);
  if (model.nav_item == nullptr) co_return std::unexpected(web::WebError::not_found());

  model.arena_id = arena.id;
  model.lineup_id = std::string(lineup_id);
  model.title = row.title;
  model.map = row.map;
  model.grenade = row.grenade;
  model.technique = row.technique;
  model.arena_name = arena.name;
  model.official = arena.official;
  co_return model;
}

}  // namespace tovrin::core::routes::training::lineups

namespace tovrin::core::routes::training::lineups {
namespace {

// The arena's document from the showcase's store, for the page's player.
Task<std::expected<std::shared_ptr<const ArenaDocument>, DocumentError>> document_of(const AppState& state,
                                                                                   core::showcase::Account account,
                                                                                   std::string arena) {
  if (!state.showcase) co_return std::unexpected(DocumentError::Unavailable);
  auto services = views::posters::showcase_services(state);
  co_return co_await state.showcase->document(services, account, std::move(arena));
}

web::WebError page_error(DocumentError error) {
  switch (error) {
    case DocumentError::SessionRefused: return web::WebError::signed_out();
    case DocumentError::Unavailable: return web::WebError::unreachable();
    case DocumentError::NotFound:
    case DocumentError::Unusable: break;
  }
  return web::WebError::not_found();
}

}  // namespace

Task<web::Page> show(AppState& state, web::PlayerPage page, std::string arena_id, std::string lineup_id,
                     std::optional<std::string_view> query) {
  auto account = views::posters::page_account(page.context);
  if (!account) co_return web::WebError::signed_out();
  contract::arenas::ArenaListQuery one;
  one.ids = arena_id;
  one.per_page = 1;
  auto [dictionaries, listed, document] =
      co_await when_all(state.filters->get(*state.api, page.context),
                        web::ask(state, &contract::ApiClient::arenas, page.context, one),
                        document_of(state, std::move(*account), arena_id));
  // The arena is judged before its document.
  CO_TRY(listed);
  auto found = std::find_if(listed->items.begin(), listed->items.end(),
                            [&](const ArenaSummary& a) { return a.id == arena_id; });
  if (found == listed->items.end()) co_return web::WebError::not_found();
  if (!document) co_return page_error(document.error());
  auto model = CO_TRY(co_await page_of(state, std::move(page), *found, **document, lineup_id, dictionaries.get(), query));
  co_return CO_TRY(web::render_page<templates::training::lineup>(model));
}

}  // namespace tovrin::core::routes::training::lineups
