#include "core/routes/academy/soon.hpp"

namespace tovrin::core::routes::academy {

// PENDING: the dashboard's section page (dashboard::soon) goes here once it lands.
std::expected<http::Response, web::WebError> coming_soon(web::PlayerPage, const dashboard::NavItem&) {
  return std::unexpected(web::WebError::internal());
}

}  // namespace tovrin::core::routes::academy
