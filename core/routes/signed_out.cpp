/*
 * Helpers for pages that need no account: they choose the language, build the shell without a
 * player, turn a rendered template into a response, pick a way back and make the context for web
 * service calls.
 */
#include "core/routes/signed_out.hpp"

#include "common/log.hpp"
#include "core/ports/ports.hpp"
#include "core/web/flash.hpp"
#include "core/web/request.hpp"
#include "core/web/web_error.hpp"
#include "i18n/texts.hpp"

namespace tovrin::core::routes {

web::Lang page_lang(const AppState& state) { return web::Lang::make(state.texts->current(), state.locale()); }

web::Shell signed_out_shell(const AppState& state, const http::Request& request) {
  auto flash = state.take_flash();
  // A GET or HEAD can be repeated from a link, so its target is kept with the query; for other
  // methods the path alone is used.
  std::string path = request.method == "GET" || request.method == "HEAD" ? request.target : request.path;
  return web::Shell::make(page_lang(state), flash ? &*flash : nullptr, std::nullopt, std::move(path),
                          state.config->version, state.updates->available());
}

// A template error goes to the log, and the visitor gets the general internal error without its
// text.
web::Page answer(std::expected<std::string, web::TemplateError> rendered) {
  if (!rendered) {
    common::log::error("tovrin_launcher_core::web::page", "template failed to render",
                       {{"error", rendered.error().message}});
    return web::WebError::internal();
  }
  return http::Response::html(std::move(*rendered));
}

// A candidate that safe_back turns down is treated like a missing one.
std::string back_or(const std::optional<std::string>& candidate, std::string_view fallback) {
  if (candidate)
    if (auto safe = web::safe_back(*candidate)) return std::string(*safe);
  return std::string(fallback);
}

contract::RequestContext api_context(const AppState& state, std::string_view language,
                                     std::optional<std::string> token, const http::Request* request) {
  return web::api_context(language, std::move(token), request ? web::request_id(request->headers) : std::nullopt,
                          state.country);
}

}  // namespace tovrin::core::routes
