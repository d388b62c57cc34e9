/*
 * Answers page scripts that ask how far showcase entries are, and serves the entries' pictures.
 * Both paths first build the player's account from the session token and refuse with 401 without
 * one. The picture handlers turn the file name into a Picture and share picture(), while states()
 * parses the asks and passes them on to the showcase. Refusals have an empty body and are not
 * cached, whereas a served picture may be cached for a year.
 */
#include "core/routes/showcase/showcase.hpp"

#include <limits>

#include "common/sha256.hpp"
#include "common/white_space.hpp"
#include "core/http/message.hpp"
#include "core/session/session.hpp"
#include "core/views/poster_fill.hpp"
#include "core/web/error_layer.hpp"
#include "core/web/lang.hpp"
#include "core/web/request.hpp"

namespace tovrin::core::routes::showcase {
namespace {

// At most this many asks in one states request.
constexpr std::size_t kMostAsks = 60;
// The long life relies on the key in the path: a new key gives a new address, so a cached picture
// need not be checked again.
constexpr std::string_view kPictureLife = "private, immutable, max-age=31536000";

// Without no-store a browser could keep a 404 for a picture that is ready a moment later.
http::Response refusal(int status) {
  auto response = http::Response::empty(status);
  response.headers.set("cache-control", "no-store");
  return response;
}

std::string param(const http::Request& request, std::string_view name) {
  return std::string(request.param(name).value_or(""));
}

Task<web::Page> picture(AppState& state, const http::Request& request, std::optional<std::string> lineup,
                        std::optional<Picture> named) {
  // The account comes before the file name, so a signed-out request gets 401 even for a name that
  // cannot be read.
  auto who = account(state, request.headers);
  if (!who) co_return refusal(401);
  if (!named) co_return refusal(404);
  auto arena = param(request, "arena");
  auto key = param(request, "key");
  auto bytes = co_await state.showcase->picture(*who, std::move(arena), std::move(lineup), std::move(key), *named);
  if (!bytes) co_return refusal(404);
  http::Response response;
  response.status = 200;
  response.headers.set("content-type", "image/jpeg");
  response.headers.set("cache-control", std::string(kPictureLife));
  response.body = std::move(*bytes);
  co_return response;
}

}  // namespace

// The token is read once, so the request context and the account are built from the same one.
std::optional<Account> account(const AppState& state, const http::Headers& headers) {
  auto token = state.session->token();
  if (!token) return std::nullopt;
  const auto lang = web::Lang::of(state);
  auto context = web::api_context(lang.code, token, web::request_id(headers), state.country);
  return Account(std::move(context), *token);
}

bool is_json(const http::Headers& headers) {
  auto type = headers.get("content-type");
  if (!type || !http::is_visible_ascii(*type)) return false;
  // Parameters are cut off at the first semicolon; without one, find gives npos and the whole
  // value stays. " Application/JSON ; charset=utf-8" is thus compared as "Application/JSON".
  const auto main = common::trim_white_space(type->substr(0, type->find(';')));
  return common::iequals(main, "application/json");
}

std::optional<Picture> frame(std::string_view file) {
  if (!file.ends_with(".jpg")) return std::nullopt;
  const auto digits = file.substr(0, file.size() - 4);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::uint64_t number = 0;
  for (char c : digits) {
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
    // Checking after each digit keeps the 64-bit number from overflowing however long the name is;
    // 4294967296 is the first value refused.
    if (number > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  return Picture{Picture::Kind::Frame, {}, static_cast<std::uint32_t>(number)};
}

std::optional<Picture> still(std::string_view file) {
  // The thumbnail has to be tried first, since its names end in ".jpg" too. The suffix has 10
  // characters, so ".thumb.jpg" gives an empty id, while "thumb.jpg" is the still "thumb".
  if (file.size() >= 10 && file.ends_with(".thumb.jpg"))
    return Picture{Picture::Kind::Thumbnail, std::string(file.substr(0, file.size() - 10)), 0};
  if (file.ends_with(".jpg")) return Picture{Picture::Kind::Still, std::string(file.substr(0, file.size() - 4)), 0};
  return std::nullopt;
}

Task<web::Page> states(AppState& state, http::Request& request) {
  auto who = account(state, request.headers);
  if (!who) co_return refusal(401);
  if (!is_json(request.headers)) co_return refusal(415);
  auto asks = core::showcase::state::read_items(request.body);
  if (!asks) co_return refusal(400);
  // Checked after parsing, so a body that cannot be read gets 400 and a readable one with 61 asks
  // gets 422.
  if (asks->size() > kMostAsks) co_return refusal(422);
  if (state.showcase->session_refused(*who)) {
    // Only the session these fetches were refused for ends.
    auto token = state.session->token();
    // The token is read anew and its hash compared with the account's digest, so a session that
    // has since got another token is kept. The request is answered with 401 either way.
    if (token && common::Sha256::of(*token) == who->digest) co_await web::end_refused_session(state, *token);
    co_return refusal(401);
  }
  auto services = views::posters::showcase_services(state);
  auto answered = co_await state.showcase->states(services, *who, std::move(*asks), false);
  http::Response response;
  response.status = 200;
  response.headers.set("content-type", "application/json");
  response.headers.set("cache-control", "no-store");
  response.body = core::showcase::state::items_json(answered);
  co_return response;
}

// The four picture routes; the arena routes name no lineup.
Task<web::Page> arena_frame(AppState& state, http::Request& request) {
  std::optional<std::string> lineup;
  auto named = frame(param(request, "file"));
  co_return co_await picture(state, request, lineup, named);
}

Task<web::Page> arena_still(AppState& state, http::Request& request) {
  std::optional<std::string> lineup;
  auto named = still(param(request, "file"));
  co_return co_await picture(state, request, lineup, named);
}

Task<web::Page> lineup_frame(AppState& state, http::Request& request) {
  std::optional<std::string> lineup = param(request, "lineup");
  auto named = frame(param(request, "file"));
  co_return co_await picture(state, request, lineup, named);
}

Task<web::Page> lineup_still(AppState& state, http::Request& request) {
  std::optional<std::string> lineup = param(request, "lineup");
  auto named = still(param(request, "file"));
  co_return co_await picture(state, request, lineup, named);
}

}  // namespace tovrin::core::routes::showcase
