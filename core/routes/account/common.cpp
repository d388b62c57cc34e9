#include "core/routes/account/common.hpp"

#include "core/state/flash.hpp"

namespace tovrin::core::routes::account {

Task<web::Page> flash_and_show(const AppState& state, std::string_view page, std::string_view flash) {
  state.flash(web::Flash(std::string(flash)));
  co_return http::Response::redirect(page);
}

bool gone(const std::expected<void, contract::ClientError>& removed) {
  return removed || (removed.error().kind() == contract::ClientError::Kind::Api && removed.error().status() == 404);
}

}  // namespace tovrin::core::routes::account
