// The builder's routes: its page, the settings, adding, removing, moving and
// grouping arenas, publishing, withdrawing and deleting a set, and adding an
// arena to a set from an arena row. Each edit reads the set afresh, changes
// its document and saves it whole under the revision the page showed.
#pragma once

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"

namespace tovrin::core {
struct AppState;
}
namespace tovrin::core::web {
class Page;
}

namespace tovrin::core::routes::training::builder {

// GET "/dashboard/my-sets/{id}".
Task<web::Page> show(AppState& state, http::Request& request);
// POST "/dashboard/my-sets/{id}".
Task<web::Page> settings(AppState& state, http::Request& request);
// POST "/dashboard/my-sets/{id}/add", "/remove", "/move" and "/group-by-map".
Task<web::Page> add(AppState& state, http::Request& request);
Task<web::Page> remove(AppState& state, http::Request& request);
Task<web::Page> move(AppState& state, http::Request& request);
Task<web::Page> group_by_map(AppState& state, http::Request& request);
// POST "/dashboard/my-sets/{id}/publish", "/unpublish" and "/delete".
Task<web::Page> publish(AppState& state, http::Request& request);
Task<web::Page> unpublish(AppState& state, http::Request& request);
Task<web::Page> delete_set(AppState& state, http::Request& request);
// POST "/dashboard/arenas/{id}/add-to-set".
Task<web::Page> add_to_set(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::training::builder
