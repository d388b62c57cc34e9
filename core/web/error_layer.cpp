/*
 * Runs the inner page handler, then looks in its response for a WebError and answers according to
 * its kind. What that answer needs is copied from the request first, because the handler consumes
 * the request. A refused session goes through end_refused_session, which separates a session that
 * really ended from one renewed in the meantime. The remaining kinds are drawn by error_page,
 * which keeps finished not-found pages in a list per thread.
 */
#include "core/web/error_layer.hpp"

#include <memory>
#include <vector>

#include "common/log.hpp"
#include "common/url_encoding.hpp"
#include "core/server/shutdown.hpp"
#include "core/session/session.hpp"
#include "core/state/flash.hpp"
#include "core/web/error_page.hpp"
#include "core/web/lang.hpp"
#include "core/web/request.hpp"
#include "core/web/web_error.hpp"
#include "i18n/localizer.hpp"
#include "templates/error-page.hpp"

namespace tovrin::core::web {
namespace {

constexpr std::string_view kLayerTarget = "tovrin_launcher_core::web::error";

// What an error's answer needs of the request, taken before the request
// goes to the handler.
struct Taken {
  std::optional<std::string> request_id;
  std::string method;
  std::string target;
  std::optional<std::string> token;  // the session token the request started with

  std::string back() const { return back_path(method, target); }
  std::optional<std::string> return_to() const { return return_path(method, target); }
};

// An empty path is stored too, so it replaces a path kept by an earlier request.
void keep_return_path(const AppState& state, std::optional<std::string> path) {
  state.with_pending([&](Pending& pending) { pending.return_path = std::move(path); });
}

// A request that started without a token has no session to end, so it goes straight to sign-in
// with its path kept.
Task<http::Response> session_rejected(const AppState& state, Taken taken) {
  if (!taken.token) {
    keep_return_path(state, taken.return_to());
    co_return http::Response::redirect("/login");
  }
  const bool ended = co_await end_refused_session(state, *taken.token);
  // The player holds a newer session, so the page is simply asked for again; a request with no
  // path to return to goes to the dashboard.
  if (!ended) co_return http::Response::redirect(taken.return_to().value_or("/dashboard"));
  keep_return_path(state, taken.return_to());
  co_return http::Response::redirect("/login");
}

http::Response offline(const std::string& back) {
  return http::Response::redirect("/offline?back=" + common::form_encode(back));
}

http::Response update_required(const std::optional<std::string>& min_version) {
  if (!min_version || min_version->empty()) return http::Response::redirect("/update-required");
  return http::Response::redirect("/update-required?min=" + common::form_encode(*min_version));
}

// The request and the handler pointer are taken by value so that the coroutine's frame owns them
// across suspension; the lambda that starts it has returned by then. The state is a plain pointer
// and must outlive every running request.
Task<http::Response> render_step(AppState* state, http::Request request, std::shared_ptr<const http::Handler> next) {
  // This must come before the request is moved into the handler. The token is also read now, since
  // the session may hold another one by the time the handler finishes.
  Taken taken{request_id(request.headers), request.method, request.target, state->session->token()};
  http::Response response = co_await (*next)(std::move(request));
  auto error = take_web_error(response);
  if (!error) co_return response;
  switch (error->kind) {
    case WebError::Kind::SignedOut:
      co_return co_await session_rejected(*state, std::move(taken));
    case WebError::Kind::Unreachable:
      co_return offline(taken.back());
    case WebError::Kind::UpdateRequired:
      co_return update_required(error->min_version);
    case WebError::Kind::NotFound:
    case WebError::Kind::Unavailable:
    case WebError::Kind::Internal:
      break;
  }
  co_return error_page(*error, std::move(taken.request_id), Lang::of(*state));
}

// The not-found page carries no request id: for one language over one text
// snapshot it is the same bytes every time, so each thread draws it once.
struct DrawnPage {
  // Holding the text set and localizer keeps their addresses from being reused, so the pointer
  // comparison in is_for cannot mistake a new snapshot for the one this page was drawn from.
  std::shared_ptr<const i18n::TextSet> texts;
  std::shared_ptr<const i18n::Localizer> localizer;
  std::string code;
  std::string prefix;
  bool preview = false;
  std::string body;

  bool is_for(const Lang& lang) const {
    return texts == lang.texts && localizer == lang.localizer && preview == lang.preview && code == lang.code &&
           prefix == lang.prefix;
  }
};

// A handful of languages at most; pages of an older snapshot are dropped.
constexpr std::size_t kDrawnPages = 16;
// One list per thread, so no lock is needed. A pointer from drawn_not_found is good until
// keep_not_found next changes the list.
thread_local std::vector<DrawnPage> t_not_found_pages;

const DrawnPage* drawn_not_found(const Lang& lang) {
  for (const auto& page : t_not_found_pages)
    if (page.is_for(lang)) return &page;
  return nullptr;
}

void keep_not_found(const Lang& lang, const std::string& body) {
  auto& pages = t_not_found_pages;
  std::erase_if(pages, [&](const DrawnPage& page) { return page.texts != lang.texts; });
  // Pages of other snapshots are already gone here. If 16 still remain, the list starts afresh, so
  // it never holds more than 16.
  if (pages.size() >= kDrawnPages) pages.clear();
  pages.push_back({lang.texts, lang.localizer, lang.code, lang.prefix, lang.preview, body});
}

}  // namespace

http::Response error_page(const WebError& error, std::optional<std::string> request_id, Lang lang) {
  if (error.kind == WebError::Kind::NotFound) {
    if (const DrawnPage* drawn = drawn_not_found(lang)) {
      // The stored page is copied because the response takes its body by move, while the entry has
      // to serve later requests.
      std::string body = http::reusable_body(drawn->body.size());
      body.assign(drawn->body);
      return http::Response::html(std::move(body), 404);
    }
  }
  std::string_view title = "status-internal-title";
  std::string_view text = "status-internal";
  if (error.kind == WebError::Kind::NotFound) {
    title = "status-not-found-title";
    text = "status-not-found";
    // The id must go before drawing: the page is stored below, and one request's id would
    // otherwise appear in the answers to others.
    request_id.reset();
  } else if (error.kind == WebError::Kind::Unavailable) {
    title = "status-unavailable-title";
    text = "status-unavailable";
  }
  // Any status other than 503 and 404 is answered as 500.
  const int status = error.status() == 503 || error.status() == 404 ? error.status() : 500;
  ErrorPage page{Shell::bare(std::move(lang)), "", "", std::move(request_id)};
  page.title = page.shell.l10n().t(title);
  page.message = page.shell.l10n().t(text);
  auto body = render<templates::error_page>(page);
  if (!body) {
    static common::log::Limited limited;  // once per request while the cause lasts
    limited.error(kLayerTarget, "error page failed to render", {{"render_error", body.error().message}});
    return http::Response::empty(status);
  }
  // The language was moved into the shell above, so it is read back from there.
  if (error.kind == WebError::Kind::NotFound) keep_not_found(page.shell.lang, *body);
  return http::Response::html(std::move(*body), status);
}

Task<bool> end_refused_session(const AppState& state, const std::string& token) {
  // A true result here means the token is no longer the current one, so the game server of the
  // newer session is left running.
  if (state.session->expired(token)) co_return false;
  co_await server::shutdown(state.game_server, state.showcase);
  // The message is kept after the shutdown has finished, and not at all when the session was
  // already replaced.
  state.flash(Flash("flash-session-expired"));
  co_return true;
}

http::Layer render_errors(AppState& state) {
  return [state = &state](http::Handler inner) -> http::Handler {
    // Shared by the calls: each copies a pointer, not the chain beneath.
    return [state, next = std::make_shared<const http::Handler>(std::move(inner))](http::Request&& request) {
      return render_step(state, std::move(request), next);
    };
  };
}

}  // namespace tovrin::core::web
