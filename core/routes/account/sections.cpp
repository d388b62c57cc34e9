#include "core/routes/account/sections.hpp"

#include "common/utf8.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/extractors.hpp"

namespace tovrin::core::routes::account {

Task<web::Page> section(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  const std::string_view slug = request.param("section").value_or("");
  if (!common::is_valid_utf8(slug)) co_return http::Response::text(400, "Invalid URL: the path is not UTF-8");
  const dashboard::NavItem* item = dashboard::section_in_progress(slug);
  if (item == nullptr) co_return web::WebError::not_found();
  co_return CO_TRY(dashboard::soon(std::move(page), *item));
}

}  // namespace tovrin::core::routes::account
