/*
 * Builds the page of one training set in a single coroutine. The set document is read first,
 * because its owner and arena ids steer the reads that then run together. Their results fill a
 * SetPage, which the template renders. Posters are asked for last, since the request is made from
 * the finished rows, and one answer feeds both the stage and the rows. A failed poster call leaves
 * the page without a stage instead of failing it.
 */
#include "core/routes/training/sets/show.hpp"

#include <algorithm>

#include "common/uuid.hpp"
#include "core/caches/filters_cache.hpp"
#include "core/routes/training/copies.hpp"
#include "core/views/labels.hpp"
#include "core/views/poster_fill.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/training/set.hpp"

namespace tovrin::core::routes::training::sets {

// Pairs rows and states by index, so states[i] must belong to rows[i]. Arenas stop at kStageArenas
// while total stays the full count: 35 rows and a total of 35 give 20 arenas, still captioned as
// part of 35.
showcase::SetStage set_stage(const std::vector<views::ArenaRow>& rows, std::vector<showcase::ShowcaseState> states,
                             std::string maps, std::size_t total) {
  showcase::SetStage stage;
  for (std::size_t i = 0; i < rows.size() && i < kStageArenas; ++i)
    stage.arenas.push_back({rows[i].id, rows[i].name, rows[i].map, rows[i].revision});
  stage.states = std::move(states);
  // Surplus states are cut so that none stands without an arena. Fewer states than arenas are
  // allowed, as showcase::set works with the shorter of the two lists.
  if (stage.states.size() > stage.arenas.size()) stage.states.resize(stage.arenas.size());
  stage.title = std::move(maps);
  stage.total = total;
  return stage;
}

Task<web::Page> show(AppState& state, web::PlayerPage page, std::string_view id, const http::Request& request) {
  const auto uuid = contract::Uuid::parse_any(id);
  if (!uuid) co_return web::WebError::not_found();
  const auto& l10n = page.shell.l10n();
  const std::optional<std::string> no_tag;
  auto read = CO_TRY(co_await web::ask(state, &contract::ApiClient::set, page.context, *uuid, no_tag));
  const auto* document = std::get_if<contract::client::SetDocument>(&read);
  if (document == nullptr) co_return web::WebError::internal();
  const auto& doc = document->document;

  // A copy, because page.me is moved into the model below while the rows and the vote still need
  // the id.
  const std::string player = page.me.steam.steam_id64;
  const auto owner = views::text_of(doc, "Owner");
  const bool owned = owner && *owner == player;
  const std::vector<std::string> ids = views::arena_ids(doc);

  // None of these reads needs another's result, so they are awaited together. The checks below run
  // in a fixed order, so if several reads fail, the first one checked decides the error. The
  // dictionaries have no such check and go on as a plain pointer.
  auto [dictionaries, summary, arenas, progress, own, libraries] =
      co_await when_all(state.filters->get(*state.api, page.context), summary_of(state, page.context, *uuid),
                        arenas_in_order(state, page.context, ids), cleared_arenas(state, page.context),
                        own_sets(state, page.context), copies::open_libraries(state, page.context, l10n, owned));
  CO_TRY(summary);
  CO_TRY(arenas);
  CO_TRY(progress);
  CO_TRY(own);
  CO_TRY(libraries);

  SetPage model;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  const auto* filters = dictionaries.get();
  // Two layers: the expected was checked above, and the optional inside it is empty when the runs
  // could not be read. The rows then get a null pointer.
  const auto* cleared = *progress ? &**progress : nullptr;
  std::vector<std::string> labels;
  for (const auto& arena : *arenas) {
    auto label = views::map_label(filters, arena.map);
    // Keeps the first appearance of a label, so arenas on maps A, B, A give the text A, B in the
    // set's order.
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(std::move(label));
    model.rows.push_back(views::ArenaRow::make(model.shell.lang.prefix, l10n, arena, filters, cleared, player));
  }
  // Ids for which no arena came back: 12 ids and 10 rows give 2. arenas_in_order takes the first
  // 200 ids, so the rest of a larger set counts here too. The comparison keeps the unsigned
  // subtraction from wrapping.
  const std::size_t missing = ids.size() > model.rows.size() ? ids.size() - model.rows.size() : 0;

  const auto& set = *summary;
  // The order decides: a team set the player owns is "my-sets", not "team". Without a summary, a
  // set the player does not own falls to "sets".
  if (owned) model.section = "my-sets";
  else if (set && set->team) model.section = "team";
  else if (set && !set->official) model.section = "community";
  else model.section = "sets";
  model.nav = dashboard::nav_item(model.section);
  if (model.nav == nullptr) co_return web::WebError::not_found();

  model.next = request.path;
  model.id = uuid->text();
  model.name = views::text_of(doc, "Name").value_or("");
  model.description = views::text_of(doc, "Description");
  model.maps = views::maps_text(labels);
  const std::string base = "/dashboard/sets/" + model.id;
  model.save_href = base + "/save";
  model.unsave_href = base + "/unsave";
  model.copy_href = base + "/copy";
  model.teams = std::move(*libraries);
  model.copy_to_team_href = base + "/copy-to-team";
  model.edit_href = "/dashboard/my-sets/" + model.id;
  model.report_href = model.shell.lang.href(base + "/report");
  model.arenas_text = l10n.tn("set-arenas", {{"count", ids.size()}});
  if (missing > 0) model.missing_text = l10n.tn("set-arenas-missing", {{"count", missing}});
  model.how = views::SetPlay::of(doc).lines(l10n);
  model.own_sets = std::move(*own);
  model.owned = owned;
  model.can_edit = owned;
  if (set) {
    if (!set->official && set->owner_name) model.owner_name = set->owner_name;
    if (set->team) model.team = set->team->name && views::not_blank(*set->team->name) ? *set->team->name : l10n.t("team-title");
    model.saves_text = l10n.tn("set-saves", {{"count", set->saves}});
    model.vote = views::VoteView::set(*set, player);
    model.official = set->official;
    model.can_edit = owned || set->may_change;
    model.saved = set->saved;
  }
  // One states call for the stage (its first arenas, part lead) and the
  // rows' posters.
  std::optional<views::posters::Posters> answered;
  // answered stays empty when posters cannot be rendered, when there are no rows or when the call
  // fails.
  if (views::posters::can_render(state) && !model.rows.empty()) {
    std::vector<views::SetCard> no_cards;
    std::vector<views::LineupRow> no_lineups;
    auto wanted = views::posters::retain_first(views::posters::asks(model.rows, kStageArenas, no_lineups, no_cards));
    auto states = co_await views::posters::ask_states(state, page.context, wanted);
    if (states) answered = views::posters::Posters::pair(wanted, std::move(*states));
  }
  if (answered) {
    std::vector<showcase::ShowcaseState> states;
    for (std::size_t i = 0; i < model.rows.size() && i < kStageArenas; ++i) {
      const auto& row = model.rows[i];
      const auto* found = answered->find({row.id, std::nullopt, row.revision, showcase::Part::lead});
      // An arena without an answer gets a bare preparing state instead of being skipped, since
      // skipping it would shift the later states onto the wrong arenas.
      states.push_back(found ? *found
                             : showcase::ShowcaseState::bare(row.id, std::nullopt, showcase::Status::preparing));
    }
    model.stage = showcase::set(l10n, set_stage(model.rows, std::move(states), model.maps, ids.size()),
                                showcase::view_of(http::query_of(request)), "/dashboard/game");
  }
  // Slots count from 1, the same numbers the stage puts on its picks.
  if (model.stage)
    for (std::size_t i = 0; i < model.rows.size(); ++i) model.rows[i].slot = static_cast<std::uint32_t>(i + 1);
  if (answered) {
    std::vector<views::SetCard> no_cards;
    std::vector<views::LineupRow> no_lineups;
    views::posters::hand_out(*answered, no_cards, model.rows, no_lineups);
  }
  model.shell.showcase = model.stage.has_value() || answered.has_value();
  co_return CO_TRY(web::render_page<templates::training::set>(model));
}

}  // namespace tovrin::core::routes::training::sets
