/*
 * Holds the steps the match handlers have in common: finding the way back to the list, working out
 * whose matches these are, and setting off the reading of queued demos. A page handler passes the
 * player it already has to for_player, while signed_in_player starts from the session's token and
 * asks the service. Both reduce the player to a Steam id, which may be missing.
 */
#include "core/routes/matches/shared.hpp"

#include <utility>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "core/matches/decimal.hpp"
#include "core/matches/matches.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/state/flash.hpp"
#include "core/web/lang.hpp"
#include "core/web/request.hpp"
#include "core/web/service.hpp"

namespace tovrin::core::routes::matches {

bool is_map_name(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::string back_target(const std::optional<std::string>& next) {
  if (next) {
    if (auto safe = web::safe_back(*next)) {
      // The character after the list's address must be "?", so "/dashboard/matches?map=de_nuke"
      // passes while "/dashboard/matchesx" and "/dashboard/matches/1" fall back to the list.
      if (*safe == kList || (safe->starts_with(kList) && safe->size() > kList.size() && (*safe)[kList.size()] == '?'))
        return std::string(*safe);
    }
  }
  return std::string(kList);
}

http::Response back(const AppState& state, std::string_view flash_key, const std::optional<std::string>& next) {
  state.flash(web::Flash(std::string(flash_key)));
  return http::Response::redirect(back_target(next));
}

std::optional<std::uint64_t> steam_id(const contract::me::Me& me) {
  return core::matches::parse_decimal_u64(me.steam.steam_id64);
}

void read_in_background(Runtime& runtime, const AppState& state) {
  // The library is a parameter and not a capture: parameters are kept in the coroutine's frame,
  // while captures would die with the temporary lambda before the detached task is done.
  runtime.spawn([](std::shared_ptr<core::matches::Matches> library) -> Task<void> {
    co_await library->work();
  }(state.matches));
}

Task<void> for_player(const AppState& state, const contract::me::Me& me) {
  const std::uint64_t queued = co_await state.matches->signed_in(steam_id(me));
  if (queued > 0) {
    Runtime* runtime = co_await current_runtime();
    read_in_background(*runtime, state);
  }
}

Task<std::optional<std::uint64_t>> signed_in_player(const AppState& state) {
  auto token = state.session->token();
  if (!token) co_return std::nullopt;
  const web::Lang lang = web::Lang::of(state);
  auto ctx = web::api_context(lang.code, std::move(token), std::nullopt, state.country);
  auto me = co_await web::ask(state, &contract::ApiClient::me, std::move(ctx));
  if (me) co_return steam_id(*me);
  // A 401 means nobody is signed in; another failure says nothing about the player, so it falls
  // through to the last known one.
  if (me.error().status() == 401) co_return std::nullopt;
  common::log::debug(core::matches::kTarget, "the signed-in player could not be asked for; taking the last known",
                     {{"error", me.error().display()}});
  co_return state.matches->last_player();
}

bool signed_in(const AppState& state) { return state.session->token().has_value(); }

std::string id_of(const http::Request& request) { return std::string(request.param("id").value_or("")); }

http::Response json(int status, std::string body) {
  http::Response r;
  r.status = status;
  r.headers.set("content-type", "application/json");
  r.body = std::move(body);
  return r;
}

}  // namespace tovrin::core::routes::matches
