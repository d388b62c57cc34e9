// Reading a set the player may edit and writing it back: the set's document,
// the test of who may edit it, the save guarded by the revision the page
// showed, and the way back to the builder.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "contract/client/api_client.hpp"
#include "contract/records/arenas.hpp"
#include "core/routes/training/sets/actions.hpp"
#include "core/runtime/task.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core {
struct AppState;
}

namespace tovrin::core::routes::training::builder {

using contract::ClientError;
using contract::RequestContext;
using contract::Uuid;
using contract::json::Value;

// "/dashboard/my-sets/<id>", the id in lower case.
std::string builder_path(const Uuid& id);
// A redirect to the builder: to `next` when it is that path, alone or
// followed by "?" and a query; else to the path.
sets::Ending to_builder(const Uuid& id, const std::optional<std::string>& next);

// GET "v1/sets/{id}": the document (an object), or the page failure.
Task<std::expected<Value, web::WebError>> document_of(const AppState& state, RequestContext ctx, Uuid id);
// The document when the player owns it, or else when the set list says the
// player may change it; not found otherwise.
Task<std::expected<Value, web::WebError>> own_set(const AppState& state, RequestContext ctx,
                                                  std::string_view steam_id, Uuid id);

// PUT "v1/sets/{id}" of the document without the service's members, with
// If-Match of `revision`; back to the builder with `success` as the flash.
// A refusal the player can act on comes back as an error flash.
Task<sets::Outcome> save(const AppState& state, RequestContext ctx, Uuid id, Value document, std::int32_t revision,
                         std::optional<std::string> next, std::optional<std::string> success);

}  // namespace tovrin::core::routes::training::builder
