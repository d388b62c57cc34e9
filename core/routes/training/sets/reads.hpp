// What pages that show arena rows read beside their own list: the player's
// progress on arenas, the sets offered in add-to-set menus, a set's arenas
// in the set's order and one set's summary. The row is views::ArenaRow.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contract/client/api_client.hpp"
#include "core/runtime/task.hpp"
#include "core/views/arena_row.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core {
struct AppState;
}
namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::training::sets {

using contract::ClientError;
using contract::arenas::ArenaSummary;

// The service refused the player's token (401).
bool refused_session(const ClientError& error);

inline constexpr std::uint32_t kRunsLimit = 500;
inline constexpr std::uint32_t kOwnSetsPage = 200;
inline constexpr std::size_t kArenasAsked = 200;

// None (logged) when the runs cannot be read; a refused session fails.
Task<std::expected<std::optional<views::Progress>, web::WebError>> cleared_arenas(const AppState& state,
                                                                           contract::RequestContext ctx);
// The player's own sets, then the team sets the player may change. A
// failed own list fails the call; a failed team list counts as empty
// (logged), except a refused session.
Task<std::expected<std::vector<views::OwnSet>, ClientError>> own_sets(const AppState& state, contract::RequestContext ctx);
// The arenas of the first 200 ids, in the ids' order, each once.
Task<std::expected<std::vector<ArenaSummary>, ClientError>> arenas_in_order(const AppState& state,
                                                                            contract::RequestContext ctx,
                                                                            std::vector<std::string> ids);
Task<std::expected<std::optional<contract::arenas::SetSummary>, ClientError>> summary_of(
    const AppState& state, contract::RequestContext ctx, contract::Uuid id);

}  // namespace tovrin::core::routes::training::sets
