// The coming-soon page that an empty help section or an empty academy
// answers with: the one place these pages reach for it.
#pragma once

#include <expected>

#include "core/http/message.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/extractors.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core::routes::academy {

std::expected<http::Response, web::WebError> coming_soon(web::PlayerPage page, const dashboard::NavItem& item);

}  // namespace tovrin::core::routes::academy
