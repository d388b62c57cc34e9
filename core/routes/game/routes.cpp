#include "core/routes/game/routes.hpp"

#include "core/routes/game/data.hpp"
#include "core/routes/game/editor.hpp"
#include "core/routes/game/game.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::game {

http::Router game_pages(AppState& state) {
  http::Router pages;
  pages.get("/dashboard/game", web::page(state, show));
  pages.get("/dashboard/game/status", web::page(state, status));
  pages.post("/dashboard/game/launch", web::page(state, launch));
  pages.post("/dashboard/game/server/start", web::page(state, start));
  pages.post("/dashboard/game/server/stop", web::page(state, stop));
  pages.post("/dashboard/game/server/test", web::page(state, test));
  pages.post("/dashboard/game/server/check", web::page(state, check));
  pages.post("/dashboard/game/repair", web::page(state, repair));
  pages.post("/dashboard/game/reset", web::page(state, reset));
  pages.post("/dashboard/game/autostart", web::page(state, autostart));
  pages.post("/dashboard/game/showcase", web::page(state, showcase));
  pages.post("/dashboard/game/showcase/clear", web::page(state, showcase_clear));
  pages.post("/editor/open", web::page(state, open_editor));
  return pages;
}

http::Router folder_pick(AppState& state) {
  http::Router pages;
  pages.post("/dashboard/game/cs2/pick", web::page(state, pick_cs2));
  return pages;
}

http::Router game_data(AppState& state) {
  http::Router data;
  data.get("/media/{id}", web::page(state, media));
  data.get("/game/maps/{map}/art.png", web::page(state, map_art));
  data.get("/game/maps/{map}/radar.png", web::page(state, radar));
  data.get("/game/maps/{map}/radar.json", web::page(state, radar_info));
  return data;
}

}  // namespace tovrin::core::routes::game
