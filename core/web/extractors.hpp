// What a page handler takes before its own work: the signed-in player's
// record and caller context (`WebSession`), the same with the filled page
// shell (`PlayerPage`), the shell of a page without sign-in (`shell_of`) and
// of a set-up wizard page (`SetupPage`); and `render_page`, the one way a
// page model becomes its HTML answer.
//
//   auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
//   co_return web::render_page<templates::training::set_list>(SetListPage{std::move(page.shell), ...});
#pragma once

#include <expected>
#include <string>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/web/html.hpp"
#include "core/web/shell.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core {
struct AppState;
}

namespace tovrin::core::web {

struct WebSession {
  contract::me::Me me;
  contract::RequestContext context;

  // The session token, then GET "v1/me"; SignedOut without a token, with
  // nothing sent.
  static Task<std::expected<WebSession, WebError>> from(const AppState& state, const http::Request& request);
};

struct PlayerPage {
  contract::me::Me me;
  contract::RequestContext context;
  Shell shell;

  // The WebSession, then the shell with the flash, notices, ticket badge,
  // launch label and launch question. A request carrying
  // "x-showcase-redraw" takes neither the flash nor the launch question.
  static Task<std::expected<PlayerPage, WebError>> from(const AppState& state, const http::Request& request);
  // The same for a session already read, so that "v1/me" is asked once.
  static Task<PlayerPage> of(const AppState& state, const http::Request& request, WebSession session);
};

struct SetupPage {
  contract::me::Me me;
  contract::RequestContext context;
  Shell shell;

  static Task<std::expected<SetupPage, WebError>> from(const AppState& state, const http::Request& request);
};

// The shell of a page without sign-in; takes the pending flash.
Shell shell_of(const AppState& state, const http::Request& request);

// The address of the current page as the shell's forms send it back: a GET
// as received, query included; any other method the page of its form.
std::string page_path(const http::Request& request);

namespace detail {
void log_template_failure(const TemplateError& error);
}

// The page model rendered by its template as a 200 HTML answer; a
// template error is logged and gives WebError::Internal.
template <class T, class... Args>
std::expected<http::Response, WebError> render_page(Args&&... args) {
  auto body = render<T>(std::forward<Args>(args)...);
  if (!body) {
    detail::log_template_failure(body.error());
    return std::unexpected(WebError::internal());
  }
  return http::Response::html(std::move(*body));
}

}  // namespace tovrin::core::web
