// Sending a ticket: the support bundle built off the request threads and its
// preview kept as the session's draft, each attachment stored through an
// upload slot of the service, the screenshot route of the page script, and
// the form post that uploads the bundle and creates the ticket.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/uuid.hpp"
#include "contract/client/api_client.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/support/bundle.hpp"
#include "core/web/page.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core::routes::tickets {

// The parts asked for, built on the blocking pool; a failed build is logged
// and is the internal error.
Task<std::expected<support::Bundle, web::WebError>> build_bundle(const AppState& state, bool logs, bool diagnostics);

namespace upload_error {
struct Api {  // the slot was refused or not reached
  contract::ClientError error;
};
struct Storage {};   // the bytes did not reach the storage
struct Internal {};  // no client, no bundle, or the compression failed
}  // namespace upload_error
using UploadError = std::variant<upload_error::Api, upload_error::Storage, upload_error::Internal>;

// Asks the service for a slot, then puts the bytes there.
Task<std::expected<common::Uuid, UploadError>> upload(const AppState& state, contract::RequestContext ctx,
                                                      contract::support::SupportAttachmentKind kind,
                                                      std::string content_type, std::string bytes);

// The wanted parts, taken from the draft where it has them and built
// otherwise: the logs compressed with zstd, then the diagnostics; the ids in
// upload order.
Task<std::expected<std::vector<common::Uuid>, UploadError>> upload_bundle(const AppState& state,
                                                                         contract::RequestContext ctx,
                                                                         std::optional<support::Bundle> draft,
                                                                         bool logs, bool diagnostics);

// GET "/dashboard/tickets/new/preview", POST "/dashboard/tickets" and POST
// "/dashboard/tickets/attachments".
Task<web::Page> preview(AppState& state, http::Request& request);
Task<web::Page> create(AppState& state, http::Request& request);
Task<web::Page> upload_screenshot(AppState& state, http::Request& request);

// The screenshot route's JSON answer: the id, or a code and a message.
struct ScreenshotReply {
  std::optional<common::Uuid> id;
  std::optional<std::string> code;
  std::optional<std::string> message;
};
http::Response reply(int status, const ScreenshotReply& body);

}  // namespace tovrin::core::routes::tickets
