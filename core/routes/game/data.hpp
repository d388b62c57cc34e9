// The data routes of the game area: content pictures through the media
// proxy, and the map art and radars of the game's own files. Signed out
// they answer a bare 401; they are never behind the set-up gate.
#pragma once

#include <string_view>

#include "contract/client/api_client.hpp"
#include "core/content/media_cache.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::game {

// GET "/media/{id}".
Task<web::Page> media(AppState& state, http::Request& request);
// The storage's picture: the service's link, then the download (redirects
// followed), accepted only as a raster picture.
Task<content::Fetched> fetch(const AppState& state, contract::RequestContext ctx, common::Uuid id);
// 200 with the picture's type and a private lifetime of 2700 s.
http::Response image_response(const content::CachedImage& image);
// "image/..." but SVG, parameters and letter case aside.
bool is_raster_image(std::string_view type);

// GET "/game/maps/{map}/art.png", ".../radar.png" (`level`), ".../radar.json".
Task<web::Page> map_art(AppState& state, http::Request& request);
Task<web::Page> radar(AppState& state, http::Request& request);
Task<web::Page> radar_info(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::game
