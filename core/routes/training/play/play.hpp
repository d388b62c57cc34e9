// The play hand-over behind every Play button: the form's target, the early
// refusals, and the hand-over to the game starter, or the launch question
// for the next page when the player is away from the game server.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "contract/records/me.hpp"
#include "core/ports/play_target.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/training/sets/actions.hpp"

namespace tovrin::core::routes::training::play {

struct PlayForm {
  std::optional<std::string> set;
  std::optional<std::string> arena;
  std::optional<std::string> lineup;
  std::optional<std::string> launch;
  std::optional<std::string> next;
};

// Each field trimmed, blank counting as absent: a set alone (any UUID
// form), or an arena with an optional lineup; anything else none.
std::optional<ports::PlayTarget> target_from_form(std::optional<std::string_view> set, std::optional<std::string_view> arena,
                                           std::optional<std::string_view> lineup);
// An unsigned 64-bit decimal with one optional leading "+".
std::optional<std::uint64_t> steam_id_of(std::string_view text);

// The refusal when play must not go ahead: not available here, set-up
// incomplete, or the game server's state refuses a press (an error flash);
// none when it may.
std::optional<sets::Ending> turned_away(const AppState& state, const std::string& back);
// Hands the request to the game starter; the flash and the way back by its answer.
sets::Ending begin(const AppState& state, ports::PlayRequest request, std::string key, const std::string& back);

// POST "/dashboard/play". `player` is the signed-in player or the failure
// of establishing the session, looked at only after the early refusals.
Task<sets::Outcome> start(const AppState& state, std::expected<contract::me::Me, web::WebError> player, PlayForm form);

}  // namespace tovrin::core::routes::training::play
