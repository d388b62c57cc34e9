/*
 * Binds the showcase paths to their handlers, each wrapped by web::page with the shared state.
 * Frames and stills differ by the gameplay segment in the path, and the states route alone sets
 * its own body limit.
 */
#include "core/routes/showcase/routes.hpp"

#include "core/routes/showcase/showcase.hpp"

namespace tovrin::core::routes::showcase {

// A page script sends at most 60 asks a time.
constexpr std::size_t kStatesBodyLimit = 65536;

http::Router showcase_routes(AppState& state) {
  http::Router routes;
  routes.post("/showcase/states", web::page(state, states), kStatesBodyLimit);
  routes.get("/showcase/arena/{arena}/{key}/gameplay/{file}", web::page(state, arena_frame));
  routes.get("/showcase/arena/{arena}/{key}/{file}", web::page(state, arena_still));
  routes.get("/showcase/lineup/{arena}/{lineup}/{key}/gameplay/{file}", web::page(state, lineup_frame));
  routes.get("/showcase/lineup/{arena}/{lineup}/{key}/{file}", web::page(state, lineup_still));
  return routes;
}

}  // namespace tovrin::core::routes::showcase
