// Copies into a library the player can edit: a new set in a team's
// library, a set into a team's library, an arena into the player's own
// arenas or a team's library; and the team libraries a page offers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/client/api_client.hpp"
#include "core/routes/training/sets/actions.hpp"
#include "core/runtime/task.hpp"
#include "core/views/catalog_filters.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::training::copies {

using sets::Outcome;

inline constexpr std::size_t kNameChars = 80;

// A refusal the player can read, as an error flash and the way back;
// anything else the page failure of its status.
Outcome refused(const contract::ClientError& error, const std::optional<std::string>& next,
                std::string_view fallback);

Task<Outcome> new_team_set(const AppState& state, contract::RequestContext ctx, std::string_view team,
                           std::string_view name);
Task<Outcome> copy_set_to_team(const AppState& state, contract::RequestContext ctx, std::string_view id,
                               std::string_view team, std::optional<std::string> next);
Task<Outcome> copy_arena_to_mine(const AppState& state, contract::RequestContext ctx, std::string_view id,
                                 std::optional<std::string> next);
Task<Outcome> copy_arena_to_team(const AppState& state, contract::RequestContext ctx, std::string_view id,
                                 std::string_view team, std::optional<std::string> next);

// The player's teams as choices, owned teams first; nothing is asked when
// `wanted` is false. A failed read counts as no teams (logged), except a
// refused session or a required update.
Task<std::expected<std::vector<views::Choice>, web::WebError>> open_libraries(const AppState& state,
                                                                       contract::RequestContext ctx,
                                                                       const i18n::Localizer& l10n, bool wanted);

}  // namespace tovrin::core::routes::training::copies
