// ApiClient: the typed client of the service's HTTP JSON API. Calls are
// synchronous (the program runs them on its blocking pool); clones share one
// HTTP client and its connection pool.
#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "contract/client/error.hpp"
#include "common/try.hpp"
#include "contract/client/paths.hpp"
#include "contract/http/http.hpp"
#include "contract/json/value.hpp"
#include "contract/records/arenas.hpp"
#include "contract/records/auth.hpp"
#include "contract/records/creators.hpp"
#include "contract/records/links.hpp"
#include "contract/records/matches.hpp"
#include "contract/records/me.hpp"
#include "contract/records/record.hpp"
#include "contract/records/support.hpp"
#include "contract/records/teams.hpp"
#include "contract/records/training.hpp"

namespace tovrin::contract::client {

// The caller's context of one call; each member present becomes a header.
struct RequestContext {
  std::optional<std::string> token;  // "Authorization: Bearer ..."
  std::optional<std::string> client_ip;
  std::optional<std::string> client_user_agent;
  std::optional<std::string> request_id;
  std::optional<std::string> accept_language;
  std::optional<std::string> visitor_country;
  // Stops the call at once from another thread; its connection is shut.
  std::shared_ptr<http::Abort> abort = {};
  // The same once requested: the program's end, a caller's own stop.
  std::stop_token stop = {};
};

enum class ClientApp { launcher, editor, gameserver };

struct ClientIdentity {
  std::optional<ClientApp> app;
  std::string version;
};

inline constexpr std::chrono::milliseconds kRequestTimeLimit{10'000};
inline constexpr std::chrono::milliseconds kCopyArenaTimeLimit{120'000};
inline constexpr std::chrono::milliseconds kUploadTimeLimit{120'000};

// A request on its way: headers and body are added before it is sent. A
// header value that cannot be carried is kept as a fault, and sending fails
// with Transport before anything goes out.
class PreparedRequest {
 public:
  PreparedRequest& header(std::string name, std::string value);
  // Compact JSON body; Content-Type application/json unless one is set.
  PreparedRequest& json_body(std::string body);
  PreparedRequest& time_limit(std::chrono::milliseconds limit);

  http::Request& raw() { return request_; }
  const http::Request& raw() const { return request_; }
  const std::optional<TransportError>& fault() const { return fault_; }

 private:
  friend class ApiClient;
  http::Request request_;
  std::optional<TransportError> fault_;
};

// Why an attachment's bytes did not reach the storage: its client could not
// be made, its address was refused (nothing sent), the PUT failed (`text`
// without the address) or the storage answered `status` outside 2xx.
struct StorageFailure {
  enum class Kind { Client, Address, Transport, Status };
  Kind kind = Kind::Transport;
  std::string text;
  std::uint16_t status = 0;
};

// A set read with If-None-Match: unchanged, or the document with its tag.
struct SetNotModified {};
struct SetDocument {
  json::Value document;
  std::optional<std::string> tag;
};
using SetRead = std::variant<SetNotModified, SetDocument>;

struct FiltersNotModified {};
struct FiltersRead {
  training::TrainingFilters filters;
  std::optional<std::string> tag;
};
using TrainingFiltersRead = std::variant<FiltersNotModified, FiltersRead>;

// Turns an answer outside 200 to 299 into Api or UnexpectedStatus.
ClientError decode_error(http::Response response);

// Reads a 2xx answer's whole body as T (failure: Transport); any other
// status gives decode_error's error.
template <class T>
std::expected<T, ClientError> decode(http::Response response) {
  if (response.status < 200 || response.status > 299) return std::unexpected(decode_error(std::move(response)));
  if (response.body_error) return std::unexpected(ClientError::transport(std::move(*response.body_error)));
  auto value = read_body<T>(response.body);
  if (!value)
    return std::unexpected(ClientError::transport(
        {TransportError::Kind::Decode, "error decoding response body: " + value.error().message}));
  return std::move(*value);
}

// How the content calls read their answers and write their bodies: with this
// library's record codec, unless the records' own library specializes it
// (the content pages keep their records and readers apart from this one).
template <class T>
struct ContentCodec {
  static std::expected<T, std::string> read(std::string_view body) {
    auto value = read_body<T>(body);
    if (!value) return std::unexpected(std::move(value.error().message));
    return std::move(*value);
  }
  static std::string write(const T& value) { return to_json(value); }
};

// decode, with ContentCodec<T>::read for the body.
template <class T>
std::expected<T, ClientError> decode_content(http::Response response) {
  if (response.status < 200 || response.status > 299) return std::unexpected(decode_error(std::move(response)));
  if (response.body_error) return std::unexpected(ClientError::transport(std::move(*response.body_error)));
  auto value = ContentCodec<T>::read(response.body);
  if (!value)
    return std::unexpected(
        ClientError::transport({TransportError::Kind::Decode, "error decoding response body: " + value.error()}));
  return std::move(*value);
}

// Paths of calls whose answer records live with the content pages. Slugs
// are checked before anything is sent (404 with the code given beside).
std::string content_pages_path(content::PageSection section);
std::expected<std::string, ClientError> lesson_path(std::string_view course, std::string_view lesson);
// "page.not_found"
std::expected<std::string, ClientError> content_page_path(content::PageSection section, std::string_view slug);
inline constexpr std::string_view kCoursesPath = "v1/content/courses";
// "course.not_found"
std::expected<std::string, ClientError> course_path(std::string_view slug);
std::string progress_path(const Uuid& lesson);

class ApiClient {
 public:
  static std::expected<ApiClient, ClientError> build(std::string_view base, std::optional<std::string> internal_key,
                                                     std::optional<ClientIdentity> identity);
  // The program's own client: no key, the launcher's user agent and version.
  static std::expected<ApiClient, ClientError> public_client(std::string_view base, std::string_view version);

  // A copy with another request time limit (tests; the default is kRequestTimeLimit, 10 s).
  ApiClient with_time_limit(std::chrono::milliseconds limit) const;

  const std::string& base() const { return base_; }

  std::expected<PreparedRequest, ClientError> request(http::Method method, std::string_view path,
                                                      const RequestContext& ctx) const;

  // Sends and gives the answer, whatever its status.
  std::expected<http::Response, ClientError> send(PreparedRequest request) const;
  template <class T>
  std::expected<T, ClientError> send_json(PreparedRequest request) const {
    auto response = TRY(send(std::move(request)));
    return decode<T>(std::move(response));
  }
  std::expected<void, ClientError> send_empty(PreparedRequest request) const;

  // Account and sign-in.
  std::expected<me::Me, ClientError> me(const RequestContext& ctx) const;
  std::expected<me::Me, ClientError> update_me(const RequestContext& ctx, const me::UpdateMeRequest& body) const;
  std::expected<me::CheckInboxResponse, ClientError> change_email(const RequestContext& ctx,
                                                                  const me::ChangeEmailRequest& body) const;
  std::expected<auth::SessionResponse, ClientError> launcher_redeem(const RequestContext& ctx,
                                                                    const auth::LauncherRedeemRequest& body) const;
  // POST v1/auth/logout with no body: the service forgets the token.
  std::expected<void, ClientError> logout(const RequestContext& ctx) const;
  std::expected<gameserver::GameServerTokenResponse, ClientError> gameserver_token(const RequestContext& ctx) const;

  // Catalogue.
  std::expected<contract::arenas::SetListResponse, ClientError> sets(const RequestContext& ctx,
                                                           const contract::arenas::SetListQuery& query) const;
  std::expected<contract::arenas::ArenaListResponse, ClientError> arenas(const RequestContext& ctx,
                                                               const contract::arenas::ArenaListQuery& query) const;
  std::expected<training::LineupListResponse, ClientError> lineups(const RequestContext& ctx,
                                                                   const training::LineupListQuery& query) const;
  std::expected<std::vector<contract::arenas::RunSummary>, ClientError> my_runs(const RequestContext& ctx,
                                                                      const contract::arenas::RunListQuery& query) const;
  std::expected<SetRead, ClientError> set(const RequestContext& ctx, const Uuid& id,
                                          std::optional<std::string> tag) const;
  std::expected<contract::arenas::SetSaved, ClientError> save_set(const RequestContext& ctx, const Uuid& id,
                                                        const json::Value& document, std::int32_t revision) const;
  std::expected<contract::arenas::SetSaved, ClientError> create_set(const RequestContext& ctx, const json::Value& document) const;
  std::expected<contract::arenas::SetSaved, ClientError> create_team_set(const RequestContext& ctx, const Uuid& team,
                                                               const json::Value& document) const;
  std::expected<contract::arenas::SetSaved, ClientError> copy_set(const RequestContext& ctx, const Uuid& id,
                                                        const contract::arenas::SetCopyRequest& body) const;
  // The player's saved sets: PUT and DELETE "v1/me/saved-sets/{id}", no body.
  // The storage link of a content picture: GET "v1/content/media/{id}",
  // answered with a redirect whose Location is the link (any other answer
  // is a failure; a 2xx one the unexpected status).
  std::expected<std::string, ClientError> content_media_url(const RequestContext& ctx, const Uuid& id) const;
  std::expected<void, ClientError> saved_set_add(const RequestContext& ctx, const Uuid& id) const;
  std::expected<void, ClientError> saved_set_remove(const RequestContext& ctx, const Uuid& id) const;
  std::expected<contract::arenas::SetSummary, ClientError> publish_set(const RequestContext& ctx, const Uuid& id) const;
  std::expected<contract::arenas::SetSummary, ClientError> unpublish_set(const RequestContext& ctx, const Uuid& id) const;
  // DELETE "v1/sets/{id}": any 2xx is success, its body unread.
  std::expected<void, ClientError> delete_set(const RequestContext& ctx, const Uuid& id) const;
  std::expected<contract::arenas::ArenaSaved, ClientError> copy_arena(const RequestContext& ctx, std::string_view slug,
                                                            const contract::arenas::ArenaCopyRequest& body) const;
  std::expected<contract::arenas::VoteState, ClientError> vote_arena(const RequestContext& ctx, std::string_view slug,
                                                           contract::arenas::VoteValue value) const;
  std::expected<contract::arenas::VoteState, ClientError> withdraw_arena_vote(const RequestContext& ctx,
                                                                    std::string_view slug) const;
  std::expected<contract::arenas::VoteState, ClientError> vote_set(const RequestContext& ctx, const Uuid& id,
                                                         contract::arenas::VoteValue value) const;
  std::expected<contract::arenas::VoteState, ClientError> withdraw_set_vote(const RequestContext& ctx, const Uuid& id) const;
  std::expected<void, ClientError> report_set(const RequestContext& ctx, const Uuid& id,
                                              const training::ReportRequest& body) const;
  std::expected<void, ClientError> report_arena(const RequestContext& ctx, std::string_view slug,
                                                const training::ReportRequest& body) const;
  std::expected<TrainingFiltersRead, ClientError> training_filters(const RequestContext& ctx,
                                                                   std::optional<std::string> tag) const;
  std::expected<training::OwnerNoticeListResponse, ClientError> training_notices(const RequestContext& ctx,
                                                                                 std::uint32_t page) const;
  std::expected<void, ClientError> mark_notices_read(const RequestContext& ctx,
                                                     const training::NoticesReadRequest& body) const;

  // Account overviews and links.
  std::expected<valve::ValveOverview, ClientError> valve_overview(const RequestContext& ctx) const;
  std::expected<valve::ValveOverview, ClientError> valve_link(const RequestContext& ctx,
                                                              const valve::ValveLinkRequest& body) const;
  std::expected<void, ClientError> valve_unlink(const RequestContext& ctx) const;
  std::expected<faceit::FaceitOverview, ClientError> me_faceit(const RequestContext& ctx) const;
  std::expected<faceit::FaceitOverview, ClientError> faceit_link(const RequestContext& ctx) const;
  std::expected<void, ClientError> faceit_unlink(const RequestContext& ctx) const;
  std::expected<creators::CreatorOverview, ClientError> creator_overview(const RequestContext& ctx) const;
  std::expected<creators::ConnectStartResponse, ClientError> creator_connect_start(
      const RequestContext& ctx, creators::CreatorPlatform platform) const;
  std::expected<creators::CreatorConnection, ClientError> creator_connect_complete(
      const RequestContext& ctx, creators::CreatorPlatform platform,
      const creators::ConnectCompleteRequest& body) const;
  std::expected<void, ClientError> creator_disconnect(const RequestContext& ctx,
                                                      creators::CreatorPlatform platform) const;
  std::expected<creators::CreatorApplication, ClientError> creator_apply(const RequestContext& ctx,
                                                                         const creators::ApplyRequest& body) const;

  // Teams. An invite code that is_valid_invite_code refuses is answered
  // locally with 404 "team.invite_invalid".
  std::expected<teams::MyTeams, ClientError> my_teams(const RequestContext& ctx) const;
  std::expected<void, ClientError> remove_from_team(const RequestContext& ctx, const Uuid& team,
                                                    const Uuid& user) const;
  std::expected<me_access::TeamInvite, ClientError> team_invite(const RequestContext& ctx,
                                                                std::string_view code) const;
  std::expected<void, ClientError> accept_team_invite(const RequestContext& ctx, std::string_view code,
                                                      const teams::TeamInviteAccept& body) const;
  std::expected<me_access::InviteLink, ClientError> team_invite_link(const RequestContext& ctx,
                                                                     const Uuid& team) const;
  std::expected<void, ClientError> delete_team_invite_link(const RequestContext& ctx, const Uuid& team) const;
  std::expected<void, ClientError> rename_team(const RequestContext& ctx, const Uuid& team,
                                               const teams::TeamRename& body) const;
  std::expected<void, ClientError> set_team_member_role(const RequestContext& ctx, const Uuid& team,
                                                        const Uuid& user, const teams::TeamRoleChange& body) const;
  std::expected<void, ClientError> hand_over_team(const RequestContext& ctx, const Uuid& team,
                                                  const teams::TeamOwnerChange& body) const;

  // Support desk.
  std::expected<support::SupportTicketList, ClientError> support_tickets(const RequestContext& ctx) const;
  std::expected<support::SupportTicket, ClientError> support_ticket(const RequestContext& ctx, const Uuid& id) const;
  std::expected<support::SupportTicket, ClientError> create_support_ticket(
      const RequestContext& ctx, const support::NewSupportTicket& body) const;
  std::expected<support::SupportMessage, ClientError> add_support_message(
      const RequestContext& ctx, const Uuid& id, const support::NewSupportMessage& body) const;
  std::expected<support::SupportUpload, ClientError> announce_support_attachment(
      const RequestContext& ctx, const support::NewSupportAttachment& body) const;
  // PUT "v1/me/support/tickets/{id}/seen", no body.
  std::expected<void, ClientError> support_ticket_seen(const RequestContext& ctx, const Uuid& id) const;
  // PUTs the bytes to the announced address with a client of their own (120 s,
  // none of the API's headers, no token, no redirects). Only an address that
  // is_safe_upload_url admits is asked, loopback ones while this client's
  // base is loopback; any other gets nothing. The transfer ends once stop
  // is requested.
  std::expected<void, StorageFailure> upload_support_attachment(const support::SupportUpload& upload,
                                                                std::string_view content_type,
                                                                std::string_view bytes,
                                                                std::stop_token stop = {}) const;

  // Help sections and lessons; their answer records (the page tree, the
  // lesson view) are the content pages' own. The lesson's slugs are checked
  // first, the course's before the lesson's, and nothing is sent when either
  // fails.
  template <class PageTree>
  std::expected<PageTree, ClientError> content_pages(const RequestContext& ctx, content::PageSection section) const {
    return content_get<PageTree>(ctx, content_pages_path(section));
  }
  template <class LessonView>
  std::expected<LessonView, ClientError> lesson(const RequestContext& ctx, std::string_view course,
                                                std::string_view lesson) const {
    return content_get<LessonView>(ctx, TRY(lesson_path(course, lesson)));
  }
  // GET "v1/content/pages/{section}/{slug}".
  template <class ContentPage>
  std::expected<ContentPage, ClientError> content_page(const RequestContext& ctx, content::PageSection section,
                                                       std::string slug) const {
    return content_get<ContentPage>(ctx, TRY(content_page_path(section, slug)));
  }
  // GET "v1/content/courses".
  template <class CourseCatalog>
  std::expected<CourseCatalog, ClientError> courses(const RequestContext& ctx) const {
    return content_get<CourseCatalog>(ctx, kCoursesPath);
  }
  // GET "v1/content/courses/{slug}".
  template <class CourseDetail>
  std::expected<CourseDetail, ClientError> course(const RequestContext& ctx, std::string slug) const {
    return content_get<CourseDetail>(ctx, TRY(course_path(slug)));
  }
  // PUT "v1/content/lessons/{id}/progress" with the request as JSON.
  template <class ProgressView, class ProgressRequest>
  std::expected<ProgressView, ClientError> save_progress(const RequestContext& ctx, Uuid lesson,
                                                         ProgressRequest body) const {
    auto prepared = TRY(request(http::Method::Put, progress_path(lesson), ctx));
    prepared.json_body(ContentCodec<ProgressRequest>::write(body));
    return decode_content<ProgressView>(TRY(send(std::move(prepared))));
  }

  // The player's matches.
  std::expected<matches::PlayerMatchList, ClientError> my_matches(const RequestContext& ctx,
                                                                  const matches::PlayerMatchQuery& query) const;
  std::expected<matches::MatchDemo, ClientError> match_demo(const RequestContext& ctx, const Uuid& id) const;

 private:
  ApiClient() = default;
  template <class T>
  std::expected<T, ClientError> get(const RequestContext& ctx, std::string_view path) const;
  template <class T, class B>
  std::expected<T, ClientError> with_body(http::Method method, const RequestContext& ctx, std::string_view path,
                                          const B& body) const;
  template <class B>
  std::expected<void, ClientError> empty_with_body(http::Method method, const RequestContext& ctx,
                                                   std::string_view path, const B& body) const;
  std::expected<void, ClientError> empty(http::Method method, const RequestContext& ctx, std::string_view path) const;
  template <class T>
  std::expected<T, ClientError> content_get(const RequestContext& ctx, std::string_view path) const {
    return decode_content<T>(TRY(send(TRY(request(http::Method::Get, path, ctx)))));
  }

  std::shared_ptr<const http::Client> http_;
  std::string base_;
  std::optional<std::string> internal_key_;
  std::chrono::milliseconds time_limit_ = kRequestTimeLimit;
};

}  // namespace tovrin::contract::client

namespace tovrin::contract {
using client::ApiClient;
using client::RequestContext;
}  // namespace tovrin::contract
