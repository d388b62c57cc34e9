// The calls of the support desk, and the attachment upload.
#include "contract/client/request_forms.hpp"

namespace tovrin::contract::client {

using http::Method;

std::expected<support::SupportTicketList, ClientError> ApiClient::support_tickets(const RequestContext& ctx) const {
  return get<support::SupportTicketList>(ctx, "v1/me/support/tickets");
}

std::expected<support::SupportTicket, ClientError> ApiClient::support_ticket(const RequestContext& ctx,
                                                                             const Uuid& id) const {
  return get<support::SupportTicket>(ctx, "v1/me/support/tickets/" + id.text());
}

std::expected<support::SupportTicket, ClientError> ApiClient::create_support_ticket(
    const RequestContext& ctx, const support::NewSupportTicket& body) const {
  return with_body<support::SupportTicket>(Method::Post, ctx, "v1/me/support/tickets", body);
}

std::expected<support::SupportMessage, ClientError> ApiClient::add_support_message(
    const RequestContext& ctx, const Uuid& id, const support::NewSupportMessage& body) const {
  return with_body<support::SupportMessage>(Method::Post, ctx, "v1/me/support/tickets/" + id.text() + "/messages",
                                            body);
}

std::expected<support::SupportUpload, ClientError> ApiClient::announce_support_attachment(
    const RequestContext& ctx, const support::NewSupportAttachment& body) const {
  return with_body<support::SupportUpload>(Method::Post, ctx, "v1/me/support/attachments", body);
}

std::expected<void, ClientError> ApiClient::upload_support_attachment(const support::SupportUpload& upload,
                                                                      std::string_view content_type,
                                                                      std::string_view bytes) const {
  if (!support::is_safe_upload_url(upload.upload_url))
    return std::unexpected(ClientError::transport(
        {TransportError::Kind::Builder, "builder error: the upload address is not an https address"}));
  PreparedRequest prepared;
  prepared.request_.method = Method::Put;
  prepared.request_.url = upload.upload_url;
  prepared.request_.timeout = kCopyArenaTimeLimit;
  prepared.header("Content-Type", std::string(content_type));
  prepared.request_.body = std::string(bytes);
  auto response = TRY(send(std::move(prepared)));
  if (response.status >= 200 && response.status <= 299) return {};
  return std::unexpected(ClientError::unexpected_status(response.status));
}

}  // namespace tovrin::contract::client
