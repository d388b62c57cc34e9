// The showcase's routes on the page server: the states that page scripts
// ask for, and the pictures of an entry (stills, thumbnails, clip frames),
// served only for the player's arenas and the current picture key.
#pragma once

#include <optional>
#include <string_view>

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/showcase/account.hpp"
#include "core/showcase/showcase.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::showcase {

using core::showcase::Account;
using core::showcase::Picture;

// The signed-in player's account, with the request's id; none signed out.
std::optional<Account> account(const AppState& state, const http::Headers& headers);
// The body is declared "application/json" (any case, parameters allowed).
bool is_json(const http::Headers& headers);
// "37.jpg" and "000037.jpg" are frame 37.
std::optional<Picture> frame(std::string_view file);
// "start.jpg" is the still, "start.thumb.jpg" its thumbnail.
std::optional<Picture> still(std::string_view file);

// POST /showcase/states
Task<web::Page> states(AppState& state, http::Request& request);
// GET /showcase/arena/{arena}/{key}/gameplay/{file} and /{file}
Task<web::Page> arena_frame(AppState& state, http::Request& request);
Task<web::Page> arena_still(AppState& state, http::Request& request);
// GET /showcase/lineup/{arena}/{lineup}/{key}/gameplay/{file} and /{file}
Task<web::Page> lineup_frame(AppState& state, http::Request& request);
Task<web::Page> lineup_still(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::showcase
