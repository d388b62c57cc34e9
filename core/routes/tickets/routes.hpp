// The routes of the support-ticket area: the pages under the request time
// limit, and ticket creation and screenshot uploads, which are not cut off.
#pragma once

#include <cstddef>

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes::tickets {

// 5 MiB of image and 1 KiB to spare; the handler itself refuses more than 5 MiB.
inline constexpr std::size_t kScreenshotBodyLimit = 5 * 1024 * 1024 + 1024;

http::Router ticket_sections(AppState& state);
http::Router untimed_sections(AppState& state);

}  // namespace tovrin::core::routes::tickets
