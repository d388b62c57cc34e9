// What the match pages' handlers share, and what the desktop calls of them:
// the return to the list, the signed-in player's Steam id, telling the
// library who is signed in, and starting its reading loop in the
// background; the JSON answers of the data routes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core {
class Runtime;
}

namespace tovrin::core::routes::matches {

inline constexpr std::string_view kList = "/dashboard/matches";

struct BackForm {
  std::optional<std::string> next;
};

struct SettingsForm {
  std::string budget_gb;
  std::optional<std::string> watch_downloads;
  std::optional<std::string> next;
};

// A map name counts when it is 1 to 64 characters of a-z, 0-9 and "_".
bool is_map_name(std::string_view text);

// `next` when it is the list's address, with or without a query; else the list.
std::string back_target(const std::optional<std::string>& next);
// Stores the flash and answers 303 to back_target(next).
http::Response back(const AppState& state, std::string_view flash_key, const std::optional<std::string>& next);

// The Steam id of the player's Steam account, when it reads as an unsigned decimal.
std::optional<std::uint64_t> steam_id(const contract::me::Me& me);

// Starts the library's reading loop as a detached task.
void read_in_background(Runtime& runtime, const AppState& state);
// Tells the library who is signed in; starts reading when that queued matches.
Task<void> for_player(const AppState& state, const contract::me::Me& me);
// The signed-in player without a page: none signed out, the last known one
// when the service cannot say.
Task<std::optional<std::uint64_t>> signed_in_player(const AppState& state);

// Whether the session holds a token: the data routes' only check.
bool signed_in(const AppState& state);
// The path's match id, unchecked.
std::string id_of(const http::Request& request);

// A compact JSON answer.
http::Response json(int status, std::string body);

}  // namespace tovrin::core::routes::matches
