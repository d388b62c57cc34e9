// The calls of the catalogue: sets, arenas, lineups, runs, votes, reports,
// training filters and notices.
#include "contract/client/request_forms.hpp"

namespace tovrin::contract::client {

using http::Method;

namespace {

// Carries out the catalogue calls, turning ids, slugs, queries and records into requests and
// reading the answers back as typed results. Sets are addressed by Uuid, so their paths are put
// together directly, while arenas are addressed by slug, whose path can fail and end the call
// before a request exists. Reads of a set and of the training filters are conditional: the tag
// given back by one read can be passed to the next, which may then answer that nothing changed.
std::string set_path(const Uuid& id) { return "v1/sets/" + id.text(); }

}  // namespace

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
  // Unlike the other lists here, the result is a bare vector, with no list record around it.
  return get<std::vector<contract::arenas::RunSummary>>(ctx, client::arenas::with_query("v1/me/runs", query));
}

std::expected<SetRead, ClientError> ApiClient::set(const RequestContext& ctx, const Uuid& id,
                                                   std::optional<std::string> tag) const {
  auto prepared = TRY(request(Method::Get, set_path(id), ctx));
  // The tag goes out exactly as given, so pass the one kept from an earlier SetDocument. Without a
  // tag no condition is sent, and the call is a plain read.
  if (tag) prepared.header("If-None-Match", std::move(*tag));
  auto response = TRY(send(std::move(prepared)));
  // Must come before decode: 304 lies outside 200 to 299, so decode would turn an unchanged set
  // into an error.
  if (response.status == 304) return SetNotModified{};
  // Read the header now, because the next step moves the response away. Error statuses also pass
  // through here, but their etag is dropped when decode fails.
  auto etag = client::arenas::header_text(response, "etag");
  // The document stays a generic JSON value rather than a record, the same form that save_set and
  // create_set take.
  auto document = TRY(decode<json::Value>(std::move(response)));
  return SetDocument{std::move(document), std::move(etag)};
}

std::expected<contract::arenas::SetSaved, ClientError> ApiClient::save_set(const RequestContext& ctx, const Uuid& id,
                                                                 const json::Value& document,
                                                                 std::int32_t revision) const {
  auto prepared = TRY(request(Method::Put, set_path(id), ctx));
  // If-Match makes the write conditional on the revision the caller edited from. Under HTTP rules
  // a server whose copy no longer matches refuses the write, so a newer save is not overwritten
  // unseen; the refusal comes back through decode as an error. Pass the revision the document was
  // based on.
  prepared.header("If-Match", client::arenas::revision_tag(revision));
  prepared.json_body(json::write(document));
  return send_json<contract::arenas::SetSaved>(std::move(prepared));
}

std::expected<contract::arenas::SetSaved, ClientError> ApiClient::create_set(const RequestContext& ctx,
                                                                   const json::Value& document) const {
  auto prepared = TRY(request(Method::Post, "v1/sets", ctx));
  // No If-Match here, as a new set has no earlier revision to compare with.
  prepared.json_body(json::write(document));
  return send_json<contract::arenas::SetSaved>(std::move(prepared));
}

std::expected<contract::arenas::SetSaved, ClientError> ApiClient::create_team_set(const RequestContext& ctx, const Uuid& team,
                                                                        const json::Value& document) const {
  // Same endpoint as create_set; the team in the query string is the only difference in the
  // request. The id is appended as text without further escaping.
  auto prepared = TRY(request(Method::Post, "v1/sets?team=" + team.text(), ctx));
  prepared.json_body(json::write(document));
  return send_json<contract::arenas::SetSaved>(std::move(prepared));
}

std::expected<contract::arenas::SetSaved, ClientError> ApiClient::copy_set(const RequestContext& ctx, const Uuid& id,
                                                                 const contract::arenas::SetCopyRequest& body) const {
  return with_body<contract::arenas::SetSaved>(Method::Post, ctx, set_path(id) + "/copy", body);
}

std::expected<void, ClientError> ApiClient::saved_set_add(const RequestContext& ctx, const Uuid& id) const {
  // Adding and removing use the same path and differ only in the method. PUT is idempotent in
  // HTTP, so repeating the call is meant to leave the same state as making it once.
  return empty(Method::Put, ctx, "v1/me/saved-sets/" + id.text());
}

std::expected<void, ClientError> ApiClient::saved_set_remove(const RequestContext& ctx, const Uuid& id) const {
  return empty(Method::Delete, ctx, "v1/me/saved-sets/" + id.text());
}

std::expected<contract::arenas::SetSummary, ClientError> ApiClient::publish_set(const RequestContext& ctx, const Uuid& id) const {
  // No body is sent, but the answer holds the set's summary, so this uses send_json rather than
  // empty.
  return send_json<contract::arenas::SetSummary>(TRY(request(Method::Post, set_path(id) + "/publish", ctx)));
}

std::expected<contract::arenas::SetSummary, ClientError> ApiClient::unpublish_set(const RequestContext& ctx,
                                                                        const Uuid& id) const {
  return send_json<contract::arenas::SetSummary>(TRY(request(Method::Post, set_path(id) + "/unpublish", ctx)));
}

std::expected<void, ClientError> ApiClient::delete_set(const RequestContext& ctx, const Uuid& id) const {
  return empty(Method::Delete, ctx, set_path(id));
}

std::expected<contract::arenas::ArenaSaved, ClientError> ApiClient::copy_arena(const RequestContext& ctx, std::string_view slug,
                                                                     const contract::arenas::ArenaCopyRequest& body) const {
  // A slug that arena_path refuses ends the call here, before any request is built.
  auto path = TRY(client::arenas::arena_path("v1/arenas", slug, "/copy"));
  auto prepared = TRY(request(Method::Post, path, ctx));
  // Raises the limit for this request alone to 120,000 ms, against the client's default of 10,000
  // ms; other calls keep their own limit.
  prepared.time_limit(kCopyArenaTimeLimit);
  prepared.json_body(to_json(body));
  return send_json<contract::arenas::ArenaSaved>(std::move(prepared));
}

std::expected<contract::arenas::VoteState, ClientError> ApiClient::vote_arena(const RequestContext& ctx, std::string_view slug,
                                                                    contract::arenas::VoteValue value) const {
  auto path = TRY(client::arenas::arena_path("v1/arenas", slug, "/vote"));
  // The bare value is wrapped in a VoteRequest so that the body is a record. PUT sets the caller's
  // vote rather than adding one, so changing it needs no withdrawal first.
  return with_body<contract::arenas::VoteState>(Method::Put, ctx, path, contract::arenas::VoteRequest{value});
}

std::expected<contract::arenas::VoteState, ClientError> ApiClient::withdraw_arena_vote(const RequestContext& ctx,
                                                                             std::string_view slug) const {
  auto path = TRY(client::arenas::arena_path("v1/arenas", slug, "/vote"));
  // Withdrawing is a DELETE that still answers with a VoteState, so the body is decoded instead of
  // being ignored.
  return send_json<contract::arenas::VoteState>(TRY(request(Method::Delete, path, ctx)));
}

std::expected<contract::arenas::VoteState, ClientError> ApiClient::vote_set(const RequestContext& ctx, const Uuid& id,
                                                                  contract::arenas::VoteValue value) const {
  // Same exchange as vote_arena, but a set's path comes from its id and has no slug step that
  // could fail.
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
  // Only success or failure is reported back; the caller gets no record of the report.
  return empty_with_body(Method::Post, ctx, path, body);
}

std::expected<TrainingFiltersRead, ClientError> ApiClient::training_filters(const RequestContext& ctx,
                                                                            std::optional<std::string> tag) const {
  auto prepared = TRY(request(Method::Get, "v1/training/filters", ctx));
  // Same conditional read as set: the tag is optional, and leaving it out asks for the filters in
  // full.
  if (tag) prepared.header("If-None-Match", std::move(*tag));
  auto response = TRY(send(std::move(prepared)));
  // Checked ahead of decode, which accepts only 2xx. The caller then goes on using the filters it
  // holds with that tag.
  if (response.status == 304) return FiltersNotModified{};
  // Taken before the response is moved into decode. The tag is optional in the result, so an
  // answer without one still succeeds, and the next read is then unconditional.
  auto etag = client::arenas::header_text(response, "etag");
  auto filters = TRY(decode<training::TrainingFilters>(std::move(response)));
  return FiltersRead{std::move(filters), std::move(etag)};
}

std::expected<training::OwnerNoticeListResponse, ClientError> ApiClient::training_notices(const RequestContext& ctx,
                                                                                          std::uint32_t page) const {
  // The page number is written in plain decimal, so 3 gives "?page=3". No range is checked here: 0
  // or a page past the end is sent as it is, and the service decides the answer.
  return get<training::OwnerNoticeListResponse>(ctx, "v1/me/training/notices?page=" + std::to_string(page));
}

std::expected<void, ClientError> ApiClient::mark_notices_read(const RequestContext& ctx,
                                                              const training::NoticesReadRequest& body) const {
  return empty_with_body(Method::Post, ctx, "v1/me/training/notices/read", body);
}

}  // namespace tovrin::contract::client
