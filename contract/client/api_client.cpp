#include "contract/client/api_client.hpp"

#include <boost/url/parse.hpp>

#include "common/try.hpp"

namespace tovrin::contract::client {

namespace {

using http::Method;

bool header_value_ok(std::string_view value, bool allow_high_bytes) {
  for (unsigned char c : value) {
    if (c == '\t') continue;
    if (c < 0x20 || c == 0x7F) return false;
    if (c >= 0x80 && !allow_high_bytes) return false;
  }
  return true;
}

std::optional<std::uint64_t> retry_after_of(const http::Response& response) {
  const std::string* value = response.header("Retry-After");
  if (!value) return std::nullopt;
  for (unsigned char c : *value)
    if (c != '\t' && (c < 0x20 || c > 0x7E)) return std::nullopt;
  std::string_view v = *value;
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return std::nullopt;
  for (char c : v)
    if (c < '0' || c > '9') return std::nullopt;
  return detail::unsigned_of(v);
}

std::string set_path(const Uuid& id) { return "v1/sets/" + id.text(); }

// RFC 3986 reference resolution on the encoded text; unlike a decoding
// normaliser it keeps escapes such as %2F inside a segment.
std::string remove_dot_segments(std::string_view in) {
  std::string out;
  while (!in.empty()) {
    if (in.starts_with("../")) in.remove_prefix(3);
    else if (in.starts_with("./")) in.remove_prefix(2);
    else if (in.starts_with("/./")) in.remove_prefix(2);
    else if (in == "/.") in = "/";
    else if (in.starts_with("/../") || in == "/..") {
      in = in.size() == 3 ? std::string_view("/") : in.substr(3);
      auto cut = out.rfind('/');
      out.erase(cut == std::string::npos ? 0 : cut);
    } else if (in == "." || in == "..") {
      in = {};
    } else {
      auto next = in.find('/', in.front() == '/' ? 1 : 0);
      out.append(in.substr(0, next));
      in = next == std::string_view::npos ? std::string_view{} : in.substr(next);
    }
  }
  return out;
}

std::optional<std::string> resolve_reference(std::string_view base, std::string_view ref) {
  if (boost::urls::parse_absolute_uri(ref)) return std::string(ref);
  auto b = boost::urls::parse_absolute_uri(base);
  if (!b) return std::nullopt;
  std::string origin = std::string(b->scheme()) + ":";
  if (ref.starts_with("//")) return origin + std::string(ref);
  origin += "//" + std::string(b->encoded_authority());
  auto split = ref.find_first_of("?#");
  std::string_view ref_path = ref.substr(0, split);
  std::string_view ref_rest = split == std::string_view::npos ? std::string_view{} : ref.substr(split);
  std::string merged;
  if (ref_path.empty()) {
    merged = std::string(b->encoded_path());
  } else if (ref_path.front() == '/') {
    merged = std::string(ref_path);
  } else {
    std::string bp(b->encoded_path());
    auto slash = bp.rfind('/');
    merged = (slash == std::string::npos ? std::string("/") : bp.substr(0, slash + 1)) + std::string(ref_path);
  }
  return origin + remove_dot_segments(merged) + std::string(ref_rest);
}

}  // namespace

PreparedRequest& PreparedRequest::header(std::string name, std::string value) {
  // No header may smuggle another line; the value itself never reaches a text.
  if (!fault_ && !header_value_ok(value, name == "Authorization" || name == "authorization"))
    fault_ = TransportError{TransportError::Kind::Builder, "builder error: a header value holds a character that "
                                                           "a header cannot carry"};
  request_.headers.push_back({std::move(name), std::move(value)});
  return *this;
}

PreparedRequest& PreparedRequest::json_body(std::string body) {
  bool has_type = false;
  for (const auto& h : request_.headers) {
    std::string lower = h.name;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    has_type = has_type || lower == "content-type";
  }
  if (!has_type) request_.headers.push_back({"Content-Type", "application/json"});
  request_.body = std::move(body);
  return *this;
}

PreparedRequest& PreparedRequest::time_limit(std::chrono::milliseconds limit) {
  request_.timeout = limit;
  return *this;
}

ClientError decode_error(http::Response response) {
  auto status = response.status;
  auto retry_after = retry_after_of(response);
  if (response.body_error) return ClientError::unexpected_status(status);
  auto problem = read_body<Problem>(response.body);
  if (!problem) return ClientError::unexpected_status(status);
  return ClientError::api(status, std::move(*problem), retry_after);
}

std::expected<ApiClient, ClientError> ApiClient::build(std::string_view base, std::optional<std::string> internal_key,
                                                       std::optional<ClientIdentity> identity) {
  auto parsed = boost::urls::parse_absolute_uri(base);
  if (!parsed || !parsed->has_authority()) return std::unexpected(ClientError::invalid_base_url(std::string(base)));
  std::string path(parsed->encoded_path());
  if (!path.ends_with('/')) path += '/';
  std::string base_text = std::string(parsed->scheme()) + "://" + std::string(parsed->encoded_authority()) + path;
  if (parsed->has_query()) base_text += "?" + std::string(parsed->encoded_query());

  http::Settings settings;
  settings.timeout = kRequestTimeLimit;
  if (identity) {
    if (!header_value_ok(identity->version, true))
      return std::unexpected(ClientError::invalid_base_url(identity->version));
    if (!identity->app) {
      settings.user_agent = "TovrinLauncher/" + identity->version + " (linux)";
      settings.default_headers.push_back({"x-launcher-version", identity->version});
    } else {
      static constexpr const char* kWords[] = {"launcher", "editor", "gameserver"};
      std::string word = kWords[static_cast<int>(*identity->app)];
      settings.user_agent = "qorva-" + word + "/" + identity->version + " (linux)";
      settings.default_headers.push_back({"x-client-app", word});
      if (*identity->app == ClientApp::launcher)
        settings.default_headers.push_back({"x-launcher-version", identity->version});
      settings.default_headers.push_back({"x-client-version", identity->version});
    }
  }
  auto http = http::Client::create(std::move(settings));
  if (!http) return std::unexpected(ClientError::transport(std::move(http.error())));

  ApiClient client;
  client.http_ = std::move(*http);
  client.base_ = std::move(base_text);
  client.internal_key_ = std::move(internal_key);
  return client;
}

std::expected<ApiClient, ClientError> ApiClient::public_client(std::string_view base, std::string_view version) {
  return build(base, std::nullopt, ClientIdentity{std::nullopt, std::string(version)});
}

ApiClient ApiClient::with_time_limit(std::chrono::milliseconds limit) const {
  ApiClient copy = *this;
  copy.time_limit_ = limit;
  return copy;
}

std::expected<PreparedRequest, ClientError> ApiClient::request(http::Method method, std::string_view path,
                                                               const RequestContext& ctx) const {
  auto ref = boost::urls::parse_uri_reference(path);
  if (!ref) return std::unexpected(ClientError::invalid_base_url(std::string(path)));
  auto joined = resolve_reference(base_, path);
  if (!joined || !boost::urls::parse_absolute_uri(*joined))
    return std::unexpected(ClientError::invalid_base_url(std::string(path)));

  PreparedRequest prepared;
  prepared.request_.method = method;
  prepared.request_.url = std::move(*joined);
  prepared.request_.timeout = time_limit_;
  prepared.request_.abort = ctx.abort;
  if (internal_key_) prepared.header("x-internal-key", *internal_key_);
  if (ctx.token) prepared.header("Authorization", "Bearer " + *ctx.token);
  if (ctx.client_ip) prepared.header("x-client-ip", *ctx.client_ip);
  if (ctx.client_user_agent) prepared.header("x-client-user-agent", *ctx.client_user_agent);
  if (ctx.request_id) prepared.header("x-request-id", *ctx.request_id);
  if (ctx.accept_language) prepared.header("accept-language", *ctx.accept_language);
  if (ctx.visitor_country) prepared.header("x-visitor-country", *ctx.visitor_country);
  return prepared;
}

std::expected<http::Response, ClientError> ApiClient::send(PreparedRequest request) const {
  if (request.fault_) return std::unexpected(ClientError::transport(std::move(*request.fault_)));
  auto response = http_->perform(request.request_);
  if (!response) return std::unexpected(ClientError::transport(std::move(response.error())));
  return std::move(*response);
}

std::expected<void, ClientError> ApiClient::send_empty(PreparedRequest request) const {
  request.request_.skip_success_body = true;
  auto response = TRY(send(std::move(request)));
  if (response.status >= 200 && response.status <= 299) return {};
  return std::unexpected(decode_error(std::move(response)));
}

template <class T>
std::expected<T, ClientError> ApiClient::get(const RequestContext& ctx, std::string_view path) const {
  return send_json<T>(TRY(request(Method::Get, path, ctx)));
}

template <class T, class B>
std::expected<T, ClientError> ApiClient::with_body(http::Method method, const RequestContext& ctx,
                                                   std::string_view path, const B& body) const {
  auto prepared = TRY(request(method, path, ctx));
  prepared.json_body(to_json(body));
  return send_json<T>(std::move(prepared));
}

template <class B>
std::expected<void, ClientError> ApiClient::empty_with_body(http::Method method, const RequestContext& ctx,
                                                            std::string_view path, const B& body) const {
  auto prepared = TRY(request(method, path, ctx));
  prepared.json_body(to_json(body));
  return send_empty(std::move(prepared));
}

std::expected<void, ClientError> ApiClient::empty(http::Method method, const RequestContext& ctx,
                                                  std::string_view path) const {
  return send_empty(TRY(request(method, path, ctx)));
}

// Account and sign-in.

std::expected<me::Me, ClientError> ApiClient::me(const RequestContext& ctx) const { return get<me::Me>(ctx, "v1/me"); }

std::expected<me::Me, ClientError> ApiClient::update_me(const RequestContext& ctx,
                                                        const me::UpdateMeRequest& body) const {
  return with_body<me::Me>(Method::Patch, ctx, "v1/me", body);
}

std::expected<me::CheckInboxResponse, ClientError> ApiClient::change_email(const RequestContext& ctx,
                                                                           const me::ChangeEmailRequest& body) const {
  return with_body<me::CheckInboxResponse>(Method::Post, ctx, "v1/me/email", body);
}

std::expected<auth::SessionResponse, ClientError> ApiClient::launcher_redeem(
    const RequestContext& ctx, const auth::LauncherRedeemRequest& body) const {
  return with_body<auth::SessionResponse>(Method::Post, ctx, "v1/auth/launcher/redeem", body);
}

std::expected<void, ClientError> ApiClient::logout(const RequestContext& ctx) const {
  return empty(Method::Post, ctx, "v1/auth/logout");
}

std::expected<gameserver::GameServerTokenResponse, ClientError> ApiClient::gameserver_token(
    const RequestContext& ctx) const {
  return send_json<gameserver::GameServerTokenResponse>(TRY(request(Method::Post, "v1/auth/gameserver/token", ctx)));
}

// Catalogue.

std::expected<contract::arenas::SetListResponse, ClientError> ApiClient::sets(const RequestContext& ctx,
                                                                    const contract::arenas::SetListQuery& query) const {
  return get<contract::arenas::SetListResponse>(ctx, client::arenas::with_query("v1/sets", query));
}

std::expected<contract::arenas::ArenaListResponse, ClientError> ApiClient::arenas(const RequestContext& ctx,
                                                                        const contract::arenas::ArenaListQuery& query) const {
  return get<contract::arenas::ArenaListResponse>(ctx, client::arenas::with_query("v1/arenas", query));
}

std::expected<training::LineupListResponse, ClientError> ApiClient::lineups(
    const RequestContext& ctx, const training::LineupListQuery& query) const {
  return get<training::LineupListResponse>(ctx, client::arenas::with_query("v1/lineups", query));
}

std::expected<std::vector<contract::arenas::RunSummary>, ClientError> ApiClient::my_runs(const RequestContext& ctx,
                                                                               const contract::arenas::RunListQuery& query) const {
  return get<std::vector<contract::arenas::RunSummary>>(ctx, client::arenas::with_query("v1/me/runs", query));
}

std::expected<SetRead, ClientError> ApiClient::set(const RequestContext& ctx, const Uuid& id,
                                                   std::optional<std::string> tag) const {
  auto prepared = TRY(request(Method::Get, set_path(id), ctx));
  if (tag) prepared.header("If-None-Match", std::move(*tag));
  auto response = TRY(send(std::move(prepared)));
  if (response.status == 304) return SetNotModified{};
  auto etag = client::arenas::header_text(response, "etag");
  auto document = TRY(decode<json::Value>(std::move(response)));
  return SetDocument{std::move(document), std::move(etag)};
}

std::expected<contract::arenas::SetSaved, ClientError> ApiClient::save_set(const RequestContext& ctx, const Uuid& id,
                                                                 const json::Value& document,
                                                                 std::int32_t revision) const {
  auto prepared = TRY(request(Method::Put, set_path(id), ctx));
  prepared.header("If-Match", client::arenas::revision_tag(revision));
  prepared.json_body(json::write(document));
  return send_json<contract::arenas::SetSaved>(std::move(prepared));
}

std::expected<contract::arenas::SetSaved, ClientError> ApiClient::create_set(const RequestContext& ctx,
                                                                   const json::Value& document) const {
  auto prepared = TRY(request(Method::Post, "v1/sets", ctx));
  prepared.json_body(json::write(document));
  return send_json<contract::arenas::SetSaved>(std::move(prepared));
}

std::expected<contract::arenas::SetSaved, ClientError> ApiClient::create_team_set(const RequestContext& ctx, const Uuid& team,
                                                                        const json::Value& document) const {
  auto prepared = TRY(request(Method::Post, "v1/sets?team=" + team.text(), ctx));
  prepared.json_body(json::write(document));
  return send_json<contract::arenas::SetSaved>(std::move(prepared));
}

std::expected<contract::arenas::SetSaved, ClientError> ApiClient::copy_set(const RequestContext& ctx, const Uuid& id,
                                                                 const contract::arenas::SetCopyRequest& body) const {
  return with_body<contract::arenas::SetSaved>(Method::Post, ctx, set_path(id) + "/copy", body);
}

std::expected<contract::arenas::SetSummary, ClientError> ApiClient::publish_set(const RequestContext& ctx, const Uuid& id) const {
  return send_json<contract::arenas::SetSummary>(TRY(request(Method::Post, set_path(id) + "/publish", ctx)));
}

std::expected<contract::arenas::SetSummary, ClientError> ApiClient::unpublish_set(const RequestContext& ctx,
                                                                        const Uuid& id) const {
  return send_json<contract::arenas::SetSummary>(TRY(request(Method::Post, set_path(id) + "/unpublish", ctx)));
}

std::expected<contract::arenas::ArenaSaved, ClientError> ApiClient::copy_arena(const RequestContext& ctx, std::string_view slug,
                                                                     const contract::arenas::ArenaCopyRequest& body) const {
  auto path = TRY(client::arenas::arena_path("v1/arenas", slug, "/copy"));
  auto prepared = TRY(request(Method::Post, path, ctx));
  prepared.time_limit(kCopyArenaTimeLimit);
  prepared.json_body(to_json(body));
  return send_json<contract::arenas::ArenaSaved>(std::move(prepared));
}

std::expected<contract::arenas::VoteState, ClientError> ApiClient::vote_arena(const RequestContext& ctx, std::string_view slug,
                                                                    contract::arenas::VoteValue value) const {
  auto path = TRY(client::arenas::arena_path("v1/arenas", slug, "/vote"));
  return with_body<contract::arenas::VoteState>(Method::Put, ctx, path, contract::arenas::VoteRequest{value});
}

std::expected<contract::arenas::VoteState, ClientError> ApiClient::withdraw_arena_vote(const RequestContext& ctx,
                                                                             std::string_view slug) const {
  auto path = TRY(client::arenas::arena_path("v1/arenas", slug, "/vote"));
  return send_json<contract::arenas::VoteState>(TRY(request(Method::Delete, path, ctx)));
}

std::expected<contract::arenas::VoteState, ClientError> ApiClient::vote_set(const RequestContext& ctx, const Uuid& id,
                                                                  contract::arenas::VoteValue value) const {
  return with_body<contract::arenas::VoteState>(Method::Put, ctx, set_path(id) + "/vote", contract::arenas::VoteRequest{value});
}

std::expected<contract::arenas::VoteState, ClientError> ApiClient::withdraw_set_vote(const RequestContext& ctx,
                                                                           const Uuid& id) const {
  return send_json<contract::arenas::VoteState>(TRY(request(Method::Delete, set_path(id) + "/vote", ctx)));
}

std::expected<void, ClientError> ApiClient::report_set(const RequestContext& ctx, const Uuid& id,
                                                       const training::ReportRequest& body) const {
  return empty_with_body(Method::Post, ctx, set_path(id) + "/reports", body);
}

std::expected<void, ClientError> ApiClient::report_arena(const RequestContext& ctx, std::string_view slug,
                                                         const training::ReportRequest& body) const {
  auto path = TRY(client::arenas::arena_path("v1/arenas", slug, "/reports"));
  return empty_with_body(Method::Post, ctx, path, body);
}

std::expected<TrainingFiltersRead, ClientError> ApiClient::training_filters(const RequestContext& ctx,
                                                                            std::optional<std::string> tag) const {
  auto prepared = TRY(request(Method::Get, "v1/training/filters", ctx));
  if (tag) prepared.header("If-None-Match", std::move(*tag));
  auto response = TRY(send(std::move(prepared)));
  if (response.status == 304) return FiltersNotModified{};
  auto etag = client::arenas::header_text(response, "etag");
  auto filters = TRY(decode<training::TrainingFilters>(std::move(response)));
  return FiltersRead{std::move(filters), std::move(etag)};
}

std::expected<training::OwnerNoticeListResponse, ClientError> ApiClient::training_notices(const RequestContext& ctx,
                                                                                          std::uint32_t page) const {
  return get<training::OwnerNoticeListResponse>(ctx, "v1/me/training/notices?page=" + std::to_string(page));
}

std::expected<void, ClientError> ApiClient::mark_notices_read(const RequestContext& ctx,
                                                              const training::NoticesReadRequest& body) const {
  return empty_with_body(Method::Post, ctx, "v1/me/training/notices/read", body);
}

// Account overviews and links.

std::expected<valve::ValveOverview, ClientError> ApiClient::valve_overview(const RequestContext& ctx) const {
  return get<valve::ValveOverview>(ctx, "v1/me/valve");
}

std::expected<valve::ValveOverview, ClientError> ApiClient::valve_link(const RequestContext& ctx,
                                                                       const valve::ValveLinkRequest& body) const {
  return with_body<valve::ValveOverview>(Method::Put, ctx, "v1/me/valve", body);
}

std::expected<void, ClientError> ApiClient::valve_unlink(const RequestContext& ctx) const {
  return empty(Method::Delete, ctx, "v1/me/valve");
}

std::expected<faceit::FaceitOverview, ClientError> ApiClient::me_faceit(const RequestContext& ctx) const {
  return get<faceit::FaceitOverview>(ctx, "v1/me/faceit");
}

std::expected<faceit::FaceitOverview, ClientError> ApiClient::faceit_link(const RequestContext& ctx) const {
  return send_json<faceit::FaceitOverview>(TRY(request(Method::Post, "v1/me/faceit", ctx)));
}

std::expected<void, ClientError> ApiClient::faceit_unlink(const RequestContext& ctx) const {
  return empty(Method::Delete, ctx, "v1/me/faceit");
}

std::expected<creators::CreatorOverview, ClientError> ApiClient::creator_overview(const RequestContext& ctx) const {
  return get<creators::CreatorOverview>(ctx, "v1/me/creator");
}

std::expected<creators::ConnectStartResponse, ClientError> ApiClient::creator_connect_start(
    const RequestContext& ctx, creators::CreatorPlatform platform) const {
  return send_json<creators::ConnectStartResponse>(
      TRY(request(Method::Post, connection_path(platform, "/start"), ctx)));
}

std::expected<creators::CreatorConnection, ClientError> ApiClient::creator_connect_complete(
    const RequestContext& ctx, creators::CreatorPlatform platform, const creators::ConnectCompleteRequest& body) const {
  return with_body<creators::CreatorConnection>(Method::Post, ctx, connection_path(platform, "/complete"), body);
}

std::expected<void, ClientError> ApiClient::creator_disconnect(const RequestContext& ctx,
                                                               creators::CreatorPlatform platform) const {
  return empty(Method::Delete, ctx, connection_path(platform, ""));
}

std::expected<creators::CreatorApplication, ClientError> ApiClient::creator_apply(
    const RequestContext& ctx, const creators::ApplyRequest& body) const {
  return with_body<creators::CreatorApplication>(Method::Post, ctx, "v1/me/creator/application", body);
}

// Teams.

namespace {
std::string team_path(const Uuid& team) { return "v1/me/teams/" + team.text(); }
std::expected<std::string, ClientError> invite_path(std::string_view code, std::string_view rest) {
  if (!is_valid_invite_code(code)) return std::unexpected(ClientError::not_found("team.invite_invalid"));
  return "v1/team-invites/" + std::string(code) + std::string(rest);
}
}  // namespace

std::expected<teams::MyTeams, ClientError> ApiClient::my_teams(const RequestContext& ctx) const {
  return get<teams::MyTeams>(ctx, "v1/me/teams");
}

std::expected<void, ClientError> ApiClient::remove_from_team(const RequestContext& ctx, const Uuid& team,
                                                             const Uuid& user) const {
  return empty(Method::Delete, ctx, team_path(team) + "/members/" + user.text());
}

std::expected<me_access::TeamInvite, ClientError> ApiClient::team_invite(const RequestContext& ctx,
                                                                         std::string_view code) const {
  return get<me_access::TeamInvite>(ctx, TRY(invite_path(code, "")));
}

std::expected<void, ClientError> ApiClient::accept_team_invite(const RequestContext& ctx, std::string_view code,
                                                               const teams::TeamInviteAccept& body) const {
  return empty_with_body(Method::Post, ctx, TRY(invite_path(code, "/accept")), body);
}

std::expected<me_access::InviteLink, ClientError> ApiClient::team_invite_link(const RequestContext& ctx,
                                                                              const Uuid& team) const {
  return send_json<me_access::InviteLink>(TRY(request(Method::Post, team_path(team) + "/invite-link", ctx)));
}

std::expected<void, ClientError> ApiClient::rename_team(const RequestContext& ctx, const Uuid& team,
                                                        const teams::TeamRename& body) const {
  return empty_with_body(Method::Patch, ctx, team_path(team), body);
}

std::expected<void, ClientError> ApiClient::set_team_member_role(const RequestContext& ctx, const Uuid& team,
                                                                 const Uuid& user,
                                                                 const teams::TeamRoleChange& body) const {
  return empty_with_body(Method::Put, ctx, team_path(team) + "/members/" + user.text() + "/role", body);
}

std::expected<void, ClientError> ApiClient::hand_over_team(const RequestContext& ctx, const Uuid& team,
                                                           const teams::TeamOwnerChange& body) const {
  return empty_with_body(Method::Put, ctx, team_path(team) + "/owner", body);
}

// Support desk.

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

// The player's matches.

std::expected<matches::PlayerMatchList, ClientError> ApiClient::my_matches(
    const RequestContext& ctx, const matches::PlayerMatchQuery& query) const {
  return get<matches::PlayerMatchList>(ctx, client::arenas::with_query("v1/me/matches", query));
}

std::expected<matches::MatchDemo, ClientError> ApiClient::match_demo(const RequestContext& ctx, const Uuid& id) const {
  return send_json<matches::MatchDemo>(TRY(request(Method::Post, "v1/me/matches/" + id.text() + "/demo", ctx)));
}

std::string content_pages_path(content::PageSection section) {
  return "v1/content/pages?section=" + std::string(text_of(section));
}

std::expected<std::string, ClientError> lesson_path(std::string_view course, std::string_view lesson) {
  TRY(require_slug(course, "course.not_found"));
  TRY(require_slug(lesson, "lesson.not_found"));
  return "v1/content/courses/" + std::string(course) + "/lessons/" + std::string(lesson);
}

}  // namespace tovrin::contract::client
