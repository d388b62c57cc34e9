/*
 * Answers the overlay's requests and maps failures to notice pages. list and connect look up the
 * player through viewer before they touch the subscriptions, return its notice directly when that
 * fails, and otherwise fill a page model and render it. A WebError that a handler returns travels
 * inside the response to render_step, which swaps it for a notice. The layer keeps a pointer to
 * the app state, so the state must outlive the router.
 */
#include "core/routes/overlay/overlay.hpp"

#include <string>
#include <utility>

#include "common/log.hpp"
#include "core/http/extract.hpp"
#include "core/overlay/mock.hpp"
#include "core/routes/overlay/cards.hpp"
#include "i18n/localizer.hpp"
#include "templates/overlay/connect.hpp"
#include "templates/overlay/list.hpp"
#include "templates/overlay/notice.hpp"

namespace tovrin::core::routes::overlay {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::routes::overlay";

struct ListQuery {
  std::optional<std::string> tab;
};
const http::Fields<ListQuery> kListQuery{http::field("tab", &ListQuery::tab)};

struct Notice {
  std::string_view title;
  std::string_view body;
  std::string_view icon;
};

// Title and body are localizer keys, not the shown text. All three views point at literals, so a
// Notice can be copied and kept freely.
Notice notice_of(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::SignedOut: return {"overlay-signed-out-title", "overlay-signed-out", "user"};
    case NoticeKind::Offline: return {"overlay-offline-title", "overlay-offline", "server"};
    case NoticeKind::Update: return {"overlay-update-title", "overlay-update", "bolt"};
    case NoticeKind::NotFound: return {"overlay-not-found-title", "overlay-not-found", "info"};
    case NoticeKind::Error: return {"overlay-error-title", "overlay-error", "life-buoy"};
  }
  // Reached only by a value outside the enumerators, as the switch names each kind and has no
  // default.
  return {"overlay-error-title", "overlay-error", "life-buoy"};
}

// The kind and status that a page error shows as.
std::pair<NoticeKind, int> shown_as(const web::WebError& error) {
  // NotFound keeps its own notice here because it stands for a path that names nothing; viewer
  // treats the same kind as a plain error.
  switch (error.kind) {
    case web::WebError::Kind::SignedOut: return {NoticeKind::SignedOut, 200};
    case web::WebError::Kind::NotFound: return {NoticeKind::NotFound, 404};
    case web::WebError::Kind::Unreachable:
    case web::WebError::Kind::Unavailable: return {NoticeKind::Offline, 200};
    case web::WebError::Kind::UpdateRequired: return {NoticeKind::Update, 200};
    case web::WebError::Kind::Internal: break;
  }
  return {NoticeKind::Error, 500};
}

// Takes its arguments by value because the coroutine outlives the call that made it; its copy of
// `next` keeps the handler alive across the wait.
Task<http::Response> render_step(AppState* state, http::Request request, std::shared_ptr<const http::Handler> next,
                                 std::chrono::nanoseconds limit) {
  auto answered = co_await with_timeout((*next)(std::move(request)), limit);
  if (!answered) {
    common::log::warn(kTarget, "overlay page timed out");
    co_return notice_with(*state, web::Lang::of(*state), NoticeKind::Error, 408);
  }
  http::Response response = std::move(*answered);
  // A response without a web error goes out unchanged. That covers drawn pages, the notices that
  // list and connect return themselves and the query reader's 400.
  auto error = web::take_web_error(response);
  if (!error) co_return response;
  auto [kind, status] = shown_as(*error);
  co_return notice_with(*state, web::Lang::of(*state), kind, status);
}

}  // namespace

int lookup_status(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::NotFound: return 404;
    case NoticeKind::Error: return 500;
    default: return 200;
  }
}

std::expected<std::unique_ptr<web::WebSession>, NoticeKind> viewer(std::expected<web::WebSession, web::WebError> session) {
  if (session) return std::make_unique<web::WebSession>(std::move(*session));
  switch (session.error().kind) {
    case web::WebError::Kind::SignedOut: return std::unexpected(NoticeKind::SignedOut);
    case web::WebError::Kind::Unreachable:
    case web::WebError::Kind::Unavailable: return std::unexpected(NoticeKind::Offline);
    case web::WebError::Kind::UpdateRequired: return std::unexpected(NoticeKind::Update);
    // A 404 from the player lookup does not mean a missing overlay page, so it becomes the error
    // notice, which lookup_status answers with 500.
    case web::WebError::Kind::NotFound:
    case web::WebError::Kind::Internal: break;
  }
  return std::unexpected(NoticeKind::Error);
}

http::Response notice_with(const AppState& state, const web::Lang& lang, NoticeKind kind, int status) {
  const Notice notice = notice_of(kind);
  // The last field turns off the launcher button for NotFound alone.
  NoticePage page{lang, state.overlay_fullscreen(), notice.icon, lang.l10n().t(notice.title), lang.l10n().t(notice.body),
                  lang.href("/overlay"), kind != NoticeKind::NotFound};
  auto body = web::render<templates::overlay::notice>(page);
  if (!body) {
    // With the notice itself undrawable no further page is tried: the failure is logged and the
    // status goes out with an empty body.
    web::detail::log_template_failure(body.error());
    return http::Response::empty(status);
  }
  return http::Response::html(std::move(*body), status);
}

Task<web::Page> list(AppState& state, http::Request& request) {
  const web::Lang lang = web::Lang::of(state);
  // Read before the player lookup, so a refused query, such as one with a repeated tab, returns at
  // once and sends no request for the player.
  auto query = CO_TRY(http::read_query(request, kListQuery));
  auto player = viewer(co_await web::WebSession::from(state, request));
  // Returned as a finished response, not as a WebError, so render_step leaves the notice and its
  // status alone.
  if (!player) co_return notice_with(state, lang, player.error(), lookup_status(player.error()));

  const auto subscriptions = core::overlay::mock::subscriptions();
  const auto& l10n = lang.l10n();
  std::vector<RoutineCard> routines;
  for (std::size_t i = 0; i < subscriptions.routines.size(); ++i)
    routines.push_back(routine_card(l10n, i, subscriptions.routines[i]));
  std::vector<BootcampCard> bootcamps;
  for (const auto& bootcamp : subscriptions.bootcamps) bootcamps.push_back(bootcamp_card(l10n, bootcamp));
  // An absent tab, an empty one or "Bootcamps" compares unequal to "bootcamps" and leaves the
  // routines open. The counts come from the subscriptions because the card vectors have already
  // been moved from when those fields are filled.
  ListPage page{lang,
                state.overlay_fullscreen(),
                query.tab == "bootcamps",
                greeting(l10n, (*player)->me),
                lang.href("/overlay") + "?tab=routines",
                lang.href("/overlay") + "?tab=bootcamps",
                std::move(routines),
                std::move(bootcamps),
                subscriptions.routines.size(),
                subscriptions.bootcamps.size()};
  co_return CO_TRY(web::render_page<templates::overlay::list>(page));
}

Task<web::Page> connect(AppState& state, http::Request& request) {
  const web::Lang lang = web::Lang::of(state);
  // Copied into the coroutine's own strings before its first suspension.
  const std::string kind(request.param("kind").value_or(""));
  const std::string id(request.param("id").value_or(""));
  auto player = viewer(co_await web::WebSession::from(state, request));
  if (!player) co_return notice_with(state, lang, player.error(), lookup_status(player.error()));

  // Must stay alive until the page is built, because `routine` points into it.
  const auto subscriptions = core::overlay::mock::subscriptions();
  const auto& l10n = lang.l10n();
  const core::overlay::Routine* routine = nullptr;
  std::string title;
  std::string kind_label;
  if (kind == "routine") {
    for (const auto& r : subscriptions.routines)
      if (r.id == id) {
        routine = &r;
        title = r.title;
        break;
      }
    kind_label = l10n.t("overlay-connect-kind-routine");
  } else if (kind == "bootcamp") {
    for (const auto& b : subscriptions.bootcamps)
      if (b.id == id) {
        // A bootcamp starts today's routine, so the meta text and the art come from that routine
        // while the title stays the bootcamp's.
        routine = &b.today;
        title = b.title;
        break;
      }
    kind_label = l10n.t("overlay-connect-kind-bootcamp");
  }
  // Null for an unknown kind as well as an unknown id. The player was checked first, so a
  // signed-out visitor gets the sign-in notice even for such a path.
  if (!routine) co_return notice_with(state, lang, NoticeKind::NotFound, 404);

  ConnectPage page{lang,
                   state.overlay_fullscreen(),
                   std::move(kind_label),
                   std::move(title),
                   routine->title,
                   routine_meta(l10n, *routine),
                   l10n.ts("overlay-server", {{"region", "Frankfurt"}, {"ping", "18"}, {"tick", "128"}}),
                   art(routine->id),
                   lang.href("/overlay")};
  co_return CO_TRY(web::render_page<templates::overlay::connect>(page));
}

// Relies on the layer: the error returned here becomes the 404 notice in render_step.
Task<web::Page> not_found(AppState&, http::Request&) { co_return web::WebError::not_found(); }

http::Layer render_errors(AppState& state, std::chrono::nanoseconds limit) {
  return [state = &state, limit](http::Handler inner) -> http::Handler {
    // The shared pointer lets copies of this closure use one handler, and each request's coroutine
    // takes its own reference to it.
    return [state, limit, next = std::make_shared<const http::Handler>(std::move(inner))](http::Request&& request) {
      return render_step(state, std::move(request), next, limit);
    };
  };
}

}  // namespace tovrin::core::routes::overlay
