#include "core/routes/signed_out.hpp"

#include "core/web/request.hpp"
#include "i18n/texts.hpp"

namespace tovrin::core::routes {

web::Lang page_lang(const AppState& state) { return web::Lang::make(state.texts->current(), state.locale()); }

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
