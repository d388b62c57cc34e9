/*
 * Connects the paths of the training section to their handlers. A form action establishes the
 * session, reads its form and awaits an action elsewhere, whose outcome ended turns into the
 * answer; reading notices is the one that redirects by itself. A page handler builds a PlayerPage
 * instead and moves it into the function that renders the list or page. CO_TRY ends a handler
 * early with the error of the step that failed, so the order of the steps decides which error the
 * player sees. training_sections registers these handlers, along with those for search, my sets
 * and the builder, which need no wrapper here.
 */
#include "core/routes/training/routes.hpp"

#include "common/uuid.hpp"
#include "core/caches/notice_cache.hpp"
#include "core/http/extract.hpp"
#include "core/routes/training/arenas/lists.hpp"
#include "core/routes/training/arenas/show.hpp"
#include "core/routes/training/builder/actions.hpp"
#include "core/routes/training/copies.hpp"
#include "core/routes/training/lineups/lists.hpp"
#include "core/routes/training/lineups/show.hpp"
#include "core/routes/training/my_sets/my_sets.hpp"
#include "core/routes/training/play/play.hpp"
#include "core/routes/training/search/search.hpp"
#include "core/routes/training/sets/actions.hpp"
#include "core/routes/training/sets/lists.hpp"
#include "core/routes/training/sets/show.hpp"
#include "core/routes/training/team_tabs.hpp"
#include "core/web/extractors.hpp"
#include "core/web/lang.hpp"
#include "core/web/page.hpp"
#include "core/web/request.hpp"
#include "core/web/service.hpp"

namespace tovrin::core::routes::training {
namespace {

// The ending of a form action: the flash stored, then the redirect.
web::Page ended(const AppState& state, sets::Outcome outcome) { return sets::answer(state, std::move(outcome)); }

// Copies the path's {id} segment into a string of its own. A missing parameter becomes an empty
// string and not an error, and the text is not checked here, so the receiving function has to cope
// with an id that is no UUID.
std::string id_of(const http::Request& request) { return std::string(request.param("id").value_or("")); }

// The form of actions that need nothing but the way back. next is passed on as it was sent; the
// actions get it as an optional and decide on the redirect themselves.
struct NextForm {
  std::optional<std::string> next;
};
// These tables tie a field's name in the submitted form to a member. http::field fills the
// optional members and http::text the plain strings, so changing a member's type means changing
// the helper too. The quoted names must match the inputs in the page's markup.
const http::Fields<NextForm> kNextForm{http::field("next", &NextForm::next)};

// Shared by the votes on sets and on arenas. value is handed over as raw text, so which votes are
// valid is not decided in this file.
struct VoteForm {
  std::string value;
  std::optional<std::string> next;
};
const http::Fields<VoteForm> kVoteForm{http::text("value", &VoteForm::value), http::field("next", &VoteForm::next)};

// Shared by the reports on sets and on arenas. Both texts are passed on as they were sent, without
// trimming or a length check at this level.
struct ReportForm {
  std::string reason;
  std::string note;
  std::optional<std::string> next;
};
const http::Fields<ReportForm> kReportForm{http::text("reason", &ReportForm::reason),
                                           http::text("note", &ReportForm::note),
                                           http::field("next", &ReportForm::next)};

// id is a plain string because blank has a meaning of its own in read_notices: no single notice
// was picked.
struct ReadForm {
  std::string id;
  std::optional<std::string> next;
};
const http::Fields<ReadForm> kReadForm{http::text("id", &ReadForm::id), http::field("next", &ReadForm::next)};

// Every field is optional, so a missing one reaches play::start as none, where the combination is
// judged: a set alone, or an arena with or without a lineup.
const http::Fields<play::PlayForm> kPlayForm{
    http::field("set", &play::PlayForm::set), http::field("arena", &play::PlayForm::arena),
    http::field("lineup", &play::PlayForm::lineup), http::field("launch", &play::PlayForm::launch),
    http::field("next", &play::PlayForm::next)};

// POST "/dashboard/sets/{id}/save" and "/unsave".
Task<web::Page> save(AppState& state, http::Request& request) {
  // The session comes before the form, so a request without a valid session gets the session's
  // error even when its body is malformed too. The handlers below that use WebSession keep this
  // order, and only play_start holds the session's error back.
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kNextForm));
  // The string made by id_of lives until the whole expression ends, suspension included, so the
  // action can refer to it while it is awaited. session and form are locals of the coroutine and
  // last as long.
  co_return ended(state, co_await sets::save(state, session.context, id_of(request), form.next));
}
Task<web::Page> unsave(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kNextForm));
  // Differs from save only in the action it awaits, so a change to the steps of one usually
  // belongs in both.
  co_return ended(state, co_await sets::unsave(state, session.context, id_of(request), form.next));
}

// POST "/dashboard/sets/{id}/copy".
Task<web::Page> copy(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kNextForm));
  // Held in a named local, so the language outlives the awaited copy that uses its localizer. Of
  // the set actions here, copy is the one that is given a localizer.
  const web::Lang lang = web::Lang::of(state);
  co_return ended(state, co_await sets::copy(state, session.context, lang.l10n(), id_of(request), form.next));
}

// POST "/dashboard/sets/{id}/vote" and "/dashboard/arenas/{id}/vote".
Task<web::Page> vote_set(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kVoteForm));
  // Set and arena votes share the form but not the action, since the id alone does not tell which
  // of the two it names; the route does.
  co_return ended(state, co_await sets::vote_set(state, session.context, id_of(request), form.value, form.next));
}
Task<web::Page> vote_arena(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kVoteForm));
  // The arena counterpart of vote_set. Its {id} comes from the arenas path, so the two handlers
  // must not be swapped in the route table.
  co_return ended(state, co_await sets::vote_arena(state, session.context, id_of(request), form.value, form.next));
}

// POST "/dashboard/sets/{id}/report" and "/dashboard/arenas/{id}/report".
Task<web::Page> report_set(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kReportForm));
  // reason and note are neighbouring texts of the same type, so a swap in this call would compile
  // unnoticed.
  co_return ended(state, co_await sets::report_set(state, session.context, id_of(request), form.reason, form.note,
                                                   form.next));
}
Task<web::Page> report_arena(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kReportForm));
  // Keeps the argument order of report_set: id, reason, note, next.
  co_return ended(state, co_await sets::report_arena(state, session.context, id_of(request), form.reason,
                                                     form.note, form.next));
}

// POST "/dashboard/notices/read": one notice by its id, or all of them.
Task<web::Page> read_notices(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kReadForm));
  // ids stays unset when the form names no notice, and that is how the request stands for all of
  // them.
  contract::training::NoticesReadRequest body;
  // A view into form.id, so form must stay in place while it is used. Trimming makes an id of
  // spaces count as blank, which marks everything read.
  auto id = http::trim_white_space(form.id);
  if (!id.empty()) {
    auto uuid = common::Uuid::parse_any(id);
    // An id that does not parse ends here, before anything is sent. Letting it through with ids
    // unset would mark every notice read instead of one.
    if (!uuid) co_return web::WebError::not_found();
    body.ids = std::vector<contract::Uuid>{*uuid};
  }
  // The result is unused, but CO_TRY still matters: on failure the handler leaves here and the
  // cached notices are kept.
  CO_TRY(co_await web::ask(state, &contract::ApiClient::mark_notices_read, session.context, body));
  // Runs only after the call succeeded, and before the redirect, so the next page does not show
  // the old notices from the cache.
  state.notices->forget();
  // Redirects directly instead of through ended, as there is no flash to store. Without a usable
  // next the player lands on the dashboard.
  co_return http::Response::redirect(web::back_or(form.next, "/dashboard"));
}

// POST "/dashboard/play". The session's failure waits for the early refusals.
Task<web::Page> play_start(AppState& state, http::Request& request) {
  // No CO_TRY here, on purpose for the order of errors: the result is kept whole and taken apart
  // below.
  auto session = co_await web::WebSession::from(state, request);
  // A form that cannot be read still ends the handler at once, so that error comes before the
  // session's own.
  auto form = CO_TRY(http::read_form(request, kPlayForm));
  // The internal error is only a starting value; both branches below replace it, so it does not
  // reach the player.
  std::expected<contract::me::Me, web::WebError> player = std::unexpected(web::WebError::internal());
  // Moves the player out of the session, which is not used again in this handler. The session's
  // context is not passed on either.
  if (session) player = std::move(session->me);
  else player = std::unexpected(session.error());
  co_return ended(state, co_await play::start(state, std::move(player), std::move(form)));
}

// The set lists and the set page, with the copies into libraries.
// GET "/dashboard/sets" and "/dashboard/community".
Task<web::Page> official_sets(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  // The last argument is the team tab, which only the team library has; the official and community
  // lists pass none. sets::list takes the whole request, while the arena and lineup lists get just
  // the query.
  co_return co_await sets::list(state, std::move(page), request, contract::arenas::ArenaSection::official,
                                std::nullopt);
}
Task<web::Page> community_sets(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  // The same list function as for the official sets; the section is what sets the two pages apart.
  co_return co_await sets::list(state, std::move(page), request,
                                contract::arenas::ArenaSection::community, std::nullopt);
}

// GET "/dashboard/sets/{id}".
Task<web::Page> set_page(AppState& state, http::Request& request) {
  // page is moved into show below, so anything needed from it has to be read in between.
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  const std::string id = id_of(request);
  co_return co_await sets::show(state, std::move(page), id, request);
}

// Used by three copy actions. team is read for the copy to the player's own library as well, but
// that handler does not use it.
struct CopyForm {
  std::string team;
  std::optional<std::string> next;
};
const http::Fields<CopyForm> kCopyForm{http::text("team", &CopyForm::team), http::field("next", &CopyForm::next)};

// Has no next field, so the action receives no way back from the form and picks its own ending.
struct NewTeamSetForm {
  std::string team;
  std::string name;
};
const http::Fields<NewTeamSetForm> kNewTeamSetForm{http::text("team", &NewTeamSetForm::team),
                                                   http::text("name", &NewTeamSetForm::name)};

// POST "/dashboard/team/sets/new".
Task<web::Page> new_team_set(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kNewTeamSetForm));
  // The path has no {id}; the team comes from the form and is passed on as unchecked text.
  co_return ended(state, co_await copies::new_team_set(state, session.context, form.team, form.name));
}

// POST "/dashboard/sets/{id}/copy-to-team".
Task<web::Page> copy_set_to_team(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kCopyForm));
  // The id is the set to copy and comes from the path, while the team that receives it comes from
  // the form.
  co_return ended(state,
                  co_await copies::copy_set_to_team(state, session.context, id_of(request), form.team, form.next));
}

// POST "/dashboard/arenas/{id}/copy-to-mine" and "/copy-to-team".
Task<web::Page> copy_arena_to_mine(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kCopyForm));
  // form.team is left out because the copy goes to the player's own library; only next is used.
  co_return ended(state, co_await copies::copy_arena_to_mine(state, session.context, id_of(request), form.next));
}
Task<web::Page> copy_arena_to_team(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kCopyForm));
  // Takes the same arguments as copy_set_to_team, but the id names an arena.
  co_return ended(state,
                  co_await copies::copy_arena_to_team(state, session.context, id_of(request), form.team, form.next));
}

// The team library's tabs: a player in no team is sent to the team page.
Task<web::Page> team_sets(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  // The answer has two layers: CO_TRY leaves on an error, and the value inside may still be none,
  // which means no team. pick uses page, so it must run before page is moved into the list.
  auto tab = CO_TRY(co_await team::pick(state, page, "sets", "/dashboard/team/sets", http::query_of(request)));
  if (!tab) co_return http::Response::redirect("/dashboard/team");
  // The one caller of sets::list that fills in the team tab. Both page and tab are moved away here
  // and must not be used afterwards.
  co_return co_await sets::list(state, std::move(page), request, contract::arenas::ArenaSection::team,
                                std::move(*tab));
}

Task<web::Page> team_arenas(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  // The tab's name and its path go together and must agree with the route in the table below; a
  // copied handler needs both changed.
  auto tab = CO_TRY(co_await team::pick(state, page, "arenas", "/dashboard/team/arenas", http::query_of(request)));
  if (!tab) co_return http::Response::redirect("/dashboard/team");
  co_return co_await arenas::team_list(state, std::move(page), std::move(*tab), http::query_of(request));
}
Task<web::Page> team_lineups(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  // Follows the steps of the two tabs above, including the redirect to the team page when there is
  // no tab.
  auto tab = CO_TRY(co_await team::pick(state, page, "lineups", "/dashboard/team/lineups", http::query_of(request)));
  if (!tab) co_return http::Response::redirect("/dashboard/team");
  co_return co_await lineups::team_list(state, std::move(page), std::move(*tab), http::query_of(request));
}

// The arena lists and the arena page.
Task<web::Page> arena_list(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  // Only the query is handed on, so the list cannot see the path or the body of the request.
  co_return co_await arenas::index(state, std::move(page), http::query_of(request));
}
Task<web::Page> community_arenas(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  co_return co_await arenas::community(state, std::move(page), http::query_of(request));
}
Task<web::Page> arena_page(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  // Takes the id as text, unparsed, together with the query.
  co_return co_await arenas::show(state, std::move(page), id_of(request), http::query_of(request));
}

// The lineup lists and the lineup page.
Task<web::Page> lineup_list(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  co_return co_await lineups::index(state, std::move(page), http::query_of(request));
}
Task<web::Page> community_lineups(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  co_return co_await lineups::community(state, std::move(page), http::query_of(request));
}
Task<web::Page> lineup_page(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  // The names must match the placeholders in the lineup route. A mismatch would compile and give
  // empty strings, as missing parameters fall back to "".
  std::string arena(request.param("arena_id").value_or(""));
  std::string lineup(request.param("lineup_id").value_or(""));
  // The arena comes first and the lineup second. Both are plain strings, so the compiler would not
  // notice a swap.
  co_return co_await lineups::show(state, std::move(page), std::move(arena), std::move(lineup),
                                   http::query_of(request));
}

}  // namespace

// Builds the whole table on each call and returns it by value. web::page joins a handler to the
// state, so a handler added here needs the same shape as the others: the state and the request in,
// a Task of a page out.
http::Router training_sections(AppState& state) {
  http::Router router;
  // The placeholder must be called id, because id_of asks for that name. Another name would still
  // compile, but the handler would receive an empty id.
  router.post("/dashboard/sets/{id}/save", web::page(state, save));
  router.post("/dashboard/sets/{id}/unsave", web::page(state, unsave));
  router.post("/dashboard/sets/{id}/copy", web::page(state, copy));
  // Sets and arenas have parallel paths but separate handlers; pairing a path with the wrong one
  // would send an arena's id to a set action.
  router.post("/dashboard/sets/{id}/report", web::page(state, report_set));
  router.post("/dashboard/arenas/{id}/report", web::page(state, report_arena));
  router.post("/dashboard/arenas/{id}/vote", web::page(state, vote_arena));
  router.post("/dashboard/sets/{id}/vote", web::page(state, vote_set));
  router.post("/dashboard/notices/read", web::page(state, read_notices));
  router.post("/dashboard/play", web::page(state, play_start));
  // The set lists and the set page, with the copies into libraries.
  router.get("/dashboard/sets", web::page(state, official_sets));
  router.get("/dashboard/community", web::page(state, community_sets));
  router.get("/dashboard/sets/{id}", web::page(state, set_page));
  // Here new is a fixed segment and not an id, so the handler reads no path parameter.
  router.post("/dashboard/team/sets/new", web::page(state, new_team_set));
  router.post("/dashboard/sets/{id}/copy-to-team", web::page(state, copy_set_to_team));
  router.post("/dashboard/arenas/{id}/copy-to-mine", web::page(state, copy_arena_to_mine));
  router.post("/dashboard/arenas/{id}/copy-to-team", web::page(state, copy_arena_to_team));
  // The search page and the team library's tabs.
  router.get("/dashboard/search", web::page(state, search::index));
  router.get("/dashboard/team/sets", web::page(state, team_sets));
  router.get("/dashboard/team/arenas", web::page(state, team_arenas));
  router.get("/dashboard/team/lineups", web::page(state, team_lineups));
  // The arena and lineup lists and pages.
  router.get("/dashboard/arenas", web::page(state, arena_list));
  // The community arenas and lineups sit below /dashboard/community, while that path itself shows
  // the community sets.
  router.get("/dashboard/community/arenas", web::page(state, community_arenas));
  router.get("/dashboard/arenas/{id}", web::page(state, arena_page));
  router.get("/dashboard/lineups", web::page(state, lineup_list));
  router.get("/dashboard/community/lineups", web::page(state, community_lineups));
  // A lineup is addressed by two ids, its arena's and its own, the same pair that forms its key on
  // the radar.
  router.get("/dashboard/lineups/{arena_id}/{lineup_id}", web::page(state, lineup_page));
  // My sets and the set builder.
  router.get("/dashboard/my-sets", web::page(state, my_sets::index));
  // Shares its path with the list above; the method alone decides between showing the page and
  // creating a set.
  router.post("/dashboard/my-sets", web::page(state, my_sets::create));
  router.get("/dashboard/my-sets/{id}", web::page(state, builder::show));
  // A POST to the set's own path saves its settings; the other changes each have a path of their
  // own below it.
  router.post("/dashboard/my-sets/{id}", web::page(state, builder::settings));
  router.post("/dashboard/my-sets/{id}/add", web::page(state, builder::add));
  router.post("/dashboard/my-sets/{id}/remove", web::page(state, builder::remove));
  router.post("/dashboard/my-sets/{id}/move", web::page(state, builder::move));
  router.post("/dashboard/my-sets/{id}/group-by-map", web::page(state, builder::group_by_map));
  router.post("/dashboard/my-sets/{id}/publish", web::page(state, builder::publish));
  router.post("/dashboard/my-sets/{id}/unpublish", web::page(state, builder::unpublish));
  router.post("/dashboard/my-sets/{id}/delete", web::page(state, builder::delete_set));
  // Belongs to the builder although its path is under arenas: the {id} here is the arena to add,
  // not the set that receives it.
  router.post("/dashboard/arenas/{id}/add-to-set", web::page(state, builder::add_to_set));
  return router;
}

}  // namespace tovrin::core::routes::training
