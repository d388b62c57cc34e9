/*
 * Answers the page scripts' data requests with JSON: the library's current activity, one match's
 * header, and one of its rounds. Each handler turns a signed-out request away with a bare 401
 * before it touches any state. The two match lookups wait on the library and answer 404 when it
 * finds nothing; the activity answer is put together from the library, the pending picker and,
 * where there is one, the downloader.
 */
#include <string>
#include <string_view>

#include "core/matches/decimal.hpp"
#include "core/matches/download/downloads.hpp"
#include "core/matches/matches.hpp"
#include "core/routes/matches/handlers.hpp"
#include "core/routes/matches/shared.hpp"
#include "core/session/session.hpp"

namespace tovrin::core::routes::matches {
namespace {

// "7.json", "+7.json", "007.json": the round number; nothing else.
std::optional<std::uint64_t> round_number(std::string_view file) {
  constexpr std::string_view kSuffix = ".json";
  // A bare ".json" is refused too, so the parser gets at least one character.
  if (file.size() <= kSuffix.size() || !file.ends_with(kSuffix)) return std::nullopt;
  return core::matches::parse_decimal_u64(file.substr(0, file.size() - kSuffix.size()));
}

}  // namespace

Task<web::Page> status(AppState& state, http::Request&) {
  if (!signed_in(state)) co_return http::Response::empty(401);
  const auto library = state.matches->status();
  const bool picking = state.with_pending([](const Pending& pending) { return pending.picking; });
  std::optional<core::matches::download::Progress> download;
  std::size_t downloads_queued = 0;
  if (state.downloads) {
    download = state.downloads->progress();
    downloads_queued = state.downloads->queued();
  }
  // Any one source of work is enough, so a download still waiting its turn keeps the answer busy
  // while the library itself is idle.
  const bool busy = library.reading || library.queued > 0 || picking || download || downloads_queued > 0;
  std::string body = "{\"busy\":";
  body += busy ? "true" : "false";
  body += ",\"picking\":";
  body += picking ? "true" : "false";
  body += ",\"queued\":" + std::to_string(library.queued);
  body += ",\"reading\":" + core::matches::to_json(library.reading);
  body += ",\"revision\":" + std::to_string(library.revision);
  body += ",\"download\":" + core::matches::download::to_json(download);
  body += ",\"downloads_queued\":" + std::to_string(downloads_queued) + "}";
  co_return json(200, std::move(body));
}

Task<web::Page> header(AppState& state, http::Request& request) {
  if (!signed_in(state)) co_return http::Response::empty(401);
  auto found = co_await state.matches->header(id_of(request));
  if (!found) co_return http::Response::empty(404);
  co_return json(200, replay::file::to_json(*found));
}

Task<web::Page> round(AppState& state, http::Request& request) {
  if (!signed_in(state)) co_return http::Response::empty(401);
  // A missing parameter becomes an empty name, which fails the suffix test and ends as the same
  // 404.
  auto number = round_number(request.param("file").value_or(""));
  if (!number) co_return http::Response::empty(404);
  auto found = co_await state.matches->round(id_of(request), *number);
  if (!found) co_return http::Response::empty(404);
  co_return json(200, replay::file::to_json(*found));
}

}  // namespace tovrin::core::routes::matches
