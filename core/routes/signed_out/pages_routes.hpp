// The language switch, the status pages and the update pages: none needs a
// signed-in player.
#pragma once

#include <string_view>

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::signed_out {

namespace locale {
// POST "/locale": the chosen language for every page from now on, saved as
// the account's language when signed in.
Task<web::Page> switch_language(AppState& state, http::Request& request);
}  // namespace locale

namespace status {
// GET "/offline": a link that retries the page the player was on.
Task<web::Page> offline(AppState& state, http::Request& request);
// GET "/licences": the notices the libraries' licences ask for.
Task<web::Page> licences(AppState& state, http::Request& request);
// GET "/update-required".
Task<web::Page> update_required(AppState& state, http::Request& request);
}  // namespace status

namespace update {
// GET "/update": the install's progress, or back where the player came from.
Task<web::Page> show(AppState& state, http::Request& request);
// POST "/update": starts the install of the update on offer.
Task<web::Page> install(AppState& state, http::Request& request);
// 303 to "/update?next=<back>".
http::Response progress_page(std::string_view back);
}  // namespace update

}  // namespace tovrin::core::routes::signed_out
