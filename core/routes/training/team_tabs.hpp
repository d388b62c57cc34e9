// The team library's tab pages: which of the player's teams a tab shows,
// read from the service, and the tab routes.
#pragma once

#include <expected>
#include <optional>
#include <string_view>

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/views/team.hpp"
#include "core/web/page.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core::web {
struct PlayerPage;
}

namespace tovrin::core::routes::training::team {

// GET "v1/me/teams", then the tab of the chosen team; none when the player
// is in no team. A failed read fails the page.
Task<std::expected<std::optional<views::team::TeamTab>, web::WebError>> pick(const AppState& state, const web::PlayerPage& page,
                                                                std::string_view tab, std::string_view path,
                                                                std::optional<std::string_view> query);

}  // namespace tovrin::core::routes::training::team
