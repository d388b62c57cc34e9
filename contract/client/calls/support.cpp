// The calls of the support desk, and the attachment upload.
#include "contract/client/request_forms.hpp"

#include <stop_token>
#include <utility>

namespace tovrin::contract::client {

using http::Method;

std::expected<support::SupportTicketList, ClientError> ApiClient::support_tickets(const RequestContext& ctx) const {
  return get<support::SupportTicketList>(ctx, "v1/me/support/tickets");
}

// A Uuid supplies the path segment, so no slug check is needed here or in the other calls that
// take a ticket id.
std::expected<support::SupportTicket, ClientError> ApiClient::support_ticket(const RequestContext& ctx,
                                                                             const Uuid& id) const {
  return get<support::SupportTicket>(ctx, "v1/me/support/tickets/" + id.text());
}

std::expected<support::SupportTicket, ClientError> ApiClient::create_support_ticket(
    const RequestContext& ctx, const support::NewSupportTicket& body) const {
  return with_body<support::SupportTicket>(Method::Post, ctx, "v1/me/support/tickets", body);
}

// The message is posted below its ticket and the answer is only the new message. A caller that
// needs the whole ticket has to read it with support_ticket.
std::expected<support::SupportMessage, ClientError> ApiClient::add_support_message(
    const RequestContext& ctx, const Uuid& id, const support::NewSupportMessage& body) const {
  return with_body<support::SupportMessage>(Method::Post, ctx, "v1/me/support/tickets/" + id.text() + "/messages",
                                            body);
}

// Comes before upload_support_attachment: the SupportUpload returned here holds the upload_url
// that the bytes are then sent to.
std::expected<support::SupportUpload, ClientError> ApiClient::announce_support_attachment(
    const RequestContext& ctx, const support::NewSupportAttachment& body) const {
  return with_body<support::SupportUpload>(Method::Post, ctx, "v1/me/support/attachments", body);
}

std::expected<void, ClientError> ApiClient::support_ticket_seen(const RequestContext& ctx, const Uuid& id) const {
  return empty(Method::Put, ctx, "v1/me/support/tickets/" + id.text() + "/seen");
}

// Sends the bytes straight to the announced address with an HTTP client of its own. No
// RequestContext is involved, and errors are StorageFailure rather than ClientError. Only
// Kind::Status carries a real status; the other kinds report 0.
std::expected<void, StorageFailure> ApiClient::upload_support_attachment(const support::SupportUpload& upload,
                                                                         std::string_view content_type,
                                                                         std::string_view bytes,
                                                                         std::stop_token stop) const {
  using Kind = StorageFailure::Kind;
  // Checked before a client exists, so a refused address opens no connection. The second argument
  // tells the check whether the API base itself is a loopback address.
  if (!support::is_safe_upload_url(upload.upload_url, support::is_loopback_url(base_)))
    return std::unexpected(StorageFailure{Kind::Address, "the upload address is refused", 0});
  http::Settings settings;
  settings.timeout = kUploadTimeLimit;
  auto client = http::Client::create(std::move(settings));
  if (!client) return std::unexpected(StorageFailure{Kind::Client, client.error().text, 0});
  http::Request request;
  request.method = Method::Put;
  request.url = upload.upload_url;
  request.headers = {{"Content-Type", std::string(content_type)},
                     {"Content-Length", std::to_string(bytes.size())}};
  request.body = std::string(bytes);
  // Only the status matters here. On a 2xx answer perform cuts the transfer at the first body
  // bytes and still returns a response.
  request.skip_success_body = true;
  // A stop request makes perform shut the connection, which ends a long upload early instead of
  // waiting for the time limit.
  request.stop = std::move(stop);
  auto response = (*client)->perform(request);
  // Reached when no complete answer head arrived. If the head came but the body failed, perform
  // returns a response and the status below decides.
  if (!response) return std::unexpected(StorageFailure{Kind::Transport, response.error().text, 0});
  // Both ends are included: 200, 204 and 299 pass, while 304 and 403 are reported with their
  // number.
  if (response->status < 200 || response->status > 299)
    return std::unexpected(StorageFailure{Kind::Status, {}, response->status});
  return {};
}

}  // namespace tovrin::contract::client
