/*
 * Answers requests for content pictures and for a map's art and radar. A content picture is looked
 * up in the media cache first; on a miss the cache runs the fetch, which asks the service for a
 * link and then downloads from it. Map pictures come straight from the game art store and need
 * only a session token. Failures become bare status codes, with details of failed downloads going
 * to the log.
 */
#include "core/routes/game/data.hpp"

#include <algorithm>
#include <utility>

#include "common/ascii.hpp"
#include "common/log.hpp"
#include "common/white_space.hpp"
#include "contract/http/http.hpp"
#include "core/api/ask.hpp"
#include "core/game_art/game_art.hpp"
#include "core/http/extract.hpp"
#include "core/session/session.hpp"
#include "core/web/extractors.hpp"
#include "core/web/service.hpp"

namespace tovrin::core::routes::game {
namespace {

constexpr std::string_view kMediaTarget = "tovrin_launcher_core::routes::media";
constexpr std::string_view kPictureLife = "private, max-age=86400";
constexpr std::string_view kMediaLife = "private, max-age=2700";

// Stricter than header_value below: bytes above 126 are refused too, so a type that passes is
// plain ASCII.
bool visible(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char c) {
    return c == '\t' || (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 126);
  });
}

// Refuses control characters other than tab, such as line breaks, which would split a header.
// Bytes from 128 up pass.
bool header_value(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 32 && c != '\t') || b == 127;
  });
}

http::Response picture(const std::string& png) {
  http::Response r;
  r.status = 200;
  r.headers.set("content-type", "image/png");
  r.headers.set("cache-control", std::string(kPictureLife));
  r.body = png;
  return r;
}

std::string map_of(const http::Request& request) { return std::string(request.param("map").value_or("")); }

struct RadarQuery {
  std::optional<std::string> level;
};
const http::Fields<RadarQuery> kRadarQuery{http::field("level", &RadarQuery::level)};

}  // namespace

bool is_raster_image(std::string_view type) {
  // Without a semicolon find gives npos and substr keeps the whole text. "Image/PNG; q=1" is cut
  // to "Image/PNG" and compared as "image/png".
  const auto main = common::trim_white_space(type.substr(0, type.find(';')));
  if (main.empty()) return false;
  const std::string lower = common::ascii_lower(main);
  return lower.starts_with("image/") && lower != "image/svg+xml";
}

http::Response image_response(const content::CachedImage& image) {
  http::Response r;
  r.status = 200;
  // A type that cannot stand in a header is replaced by the generic binary type, and the picture
  // is still sent.
  r.headers.set("content-type", header_value(image.content_type) ? image.content_type : "application/octet-stream");
  r.headers.set("cache-control", std::string(kMediaLife));
  r.body = *image.body;
  return r;
}

Task<content::Fetched> fetch(const AppState& state, contract::RequestContext ctx, common::Uuid id) {
  const std::string name = id.text();
  auto link = co_await web::ask(state, &contract::ApiClient::content_media_url, std::move(ctx), id);
  if (!link) {
    // Only a 404 from the service itself means that the picture does not exist, and it is not
    // logged. Other failures say nothing about the picture and become Upstream.
    if (link.error().kind() == contract::ClientError::Kind::Api && link.error().status() == 404)
      co_return std::unexpected(content::FetchError::NotFound);
    common::log::warn(kMediaTarget, "content media link failed", {{"other", link.error().display()}, {"id", name}});
    co_return std::unexpected(content::FetchError::Upstream);
  }
  contract::http::Request get;
  get.url = std::move(*link);
  // A picture's body only: anything else stops after its head.
  get.on_head = [](const contract::http::Response& head) {
    // Returning true lets the transfer go on. An error status passes here and is turned into
    // Upstream after the download, where it can be logged with its reason.
    if (head.status < 200 || head.status > 299) return true;
    const std::string* type = head.header("content-type");
    return type && visible(*type) && is_raster_image(*type);
  };
  get.abort = std::make_shared<contract::http::Abort>();
  // Binds the abort handle to this task's stop signal, so a cancelled task also ends the transfer.
  // The binding has to live until the download has returned.
  auto tied = api::abort_on_stop(co_await current_stop(), get.abort);
  const contract::http::Client* client = state.media_client.get();
  // The client call blocks its thread, so it runs on the blocking pool. The lambda may refer to
  // locals because this coroutine waits for it to finish.
  auto answer = co_await blocking([&] { return client->perform(get); });
  if (!answer) {
    common::log::warn(kMediaTarget, "content image download failed", {{"error", answer.error().text}, {"id", name}});
    co_return std::unexpected(content::FetchError::Upstream);
  }
  if (answer->status < 200 || answer->status > 299) {
    common::log::warn(kMediaTarget, "content image storage refused",
                      {{"status", std::to_string(answer->status) + " " + std::string(http::reason_phrase(answer->status))},
                       {"id", name}});
    co_return std::unexpected(content::FetchError::Upstream);
  }
  const std::string* type = answer->header("content-type");
  // The head check only stops the transfer, so the type is tested again before the answer can
  // become a cached picture. This comes before the body error, which a stopped transfer might also
  // carry.
  if (!type || !visible(*type) || !is_raster_image(*type)) co_return std::unexpected(content::FetchError::Upstream);
  if (answer->body_error) {
    common::log::warn(kMediaTarget, "content image body failed", {{"error", answer->body_error->text}, {"id", name}});
    co_return std::unexpected(content::FetchError::Upstream);
  }
  co_return content::CachedImage{*type, std::make_shared<const std::string>(std::move(answer->body))};
}

Task<web::Page> media(AppState& state, http::Request& request) {
  // The session comes before the cache lookup, so a cached picture is not given out to a request
  // without one.
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto id = common::Uuid::parse_any(request.param("id").value_or(""));
  if (!id) co_return http::Response::text(400, "Invalid URL: the picture id is not a UUID");
  const auto now = content::MediaCache::Clock::now();
  if (auto hit = state.media_cache->lookup(*id, now)) co_return image_response(*hit);
  // The context and the id are copied into the closure, which runs only if the cache decides that
  // a fetch is needed.
  std::function<Task<content::Fetched>()> run = [&state, ctx = session.context, id = *id]() {
    return fetch(state, ctx, id);
  };
  auto got = co_await state.media_cache->get_or_fetch(*id, now, run);
  if (got) co_return image_response(*got);
  // A picture known to be absent gives 404; a failure on the way to it gives 502.
  co_return http::Response::empty(got.error() == content::FetchError::NotFound ? 404 : 502);
}

Task<web::Page> map_art(AppState& state, http::Request& request) {
  if (!state.session->token()) co_return http::Response::empty(401);
  std::string map = map_of(request);
  auto png = co_await state.game_art->map_art(std::move(map));
  if (!png) co_return http::Response::empty(404);
  co_return picture(*png);
}

Task<web::Page> radar(AppState& state, http::Request& request) {
  if (!state.session->token()) co_return http::Response::empty(401);
  auto query = CO_TRY(http::read_query(request, kRadarQuery));
  std::string map = map_of(request);
  game_art::Picture png;
  // An empty level counts as none and gives the map's main radar.
  if (query.level && !query.level->empty()) {
    std::string level = std::move(*query.level);
    png = co_await state.game_art->radar_level(std::move(map), std::move(level));
  } else if (auto found = co_await state.game_art->radar(std::move(map))) {
    // Shares ownership of the whole radar record while pointing at its image, so the picture is
    // not copied and the record lives as long as it is used.
    png = game_art::Picture(found, &found->image);
  }
  if (!png) co_return http::Response::empty(404);
  co_return picture(*png);
}

Task<web::Page> radar_info(AppState& state, http::Request& request) {
  if (!state.session->token()) co_return http::Response::empty(401);
  std::string map = map_of(request);
  // The same record that serves the main radar picture, so the information belongs to that image.
  auto found = co_await state.game_art->radar(std::move(map));
  if (!found) co_return http::Response::empty(404);
  http::Response r;
  r.status = 200;
  r.headers.set("content-type", "application/json");
  r.headers.set("cache-control", std::string(kPictureLife));
  r.body = found->info.json();
  co_return r;
}

}  // namespace tovrin::core::routes::game
