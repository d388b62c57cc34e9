/*
 * Carries out the form actions on sets and arenas and turns what the service says into an Outcome.
 * An action checks its input first, asks the service, and lets ended sort the result into a
 * redirect or a page failure; answer then applies that outcome to the response. The code lists
 * handed to ended decide which refusals bring the player back with a message. copy differs in
 * making two calls, where the second sends a body built from the first one's document.
 */
#include "core/routes/training/sets/actions.hpp"

#include <algorithm>

#include "common/uuid.hpp"
#include "core/http/extract.hpp"
#include "core/views/form.hpp"
#include "core/views/labels.hpp"
#include "core/web/page.hpp"
#include "core/web/request.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::training::sets {
namespace {

using contract::ApiClient;
using contract::ClientError;
using contract::Uuid;

// A refusal the player can read becomes a flash; anything else a page failure.
template <class T>
Outcome ended(const std::expected<T, ClientError>& result, std::optional<std::string> success,
              std::span<const std::string_view> codes, const std::optional<std::string>& next,
              std::string_view fallback) {
  // Actions without a success key, such as votes, go back without a flash.
  if (result) return back(std::move(success), next, fallback);
  // No key means that this refusal is not one the action explains to the player, so it falls
  // through to the page failure.
  if (auto key = views::refusal(result.error(), codes)) return back(std::move(key), next, fallback);
  return std::unexpected(web::WebError::from(result.error()));
}

// "set.own" is listed for saving only; unsaving and the read in copy use the shorter list below.
constexpr std::string_view kSaveCodes[] = {"set.not_found", "set.own"};
constexpr std::string_view kSetMissing[] = {"set.not_found"};
// Refusals of the creating call in copy; the read before it has its own list.
constexpr std::string_view kCopyCodes[] = {"set.invalid", "set.unknown_arenas"};

}  // namespace

Ending back(std::optional<std::string> key, const std::optional<std::string>& next, std::string_view fallback) {
  Ending ending;
  if (key) ending.flash = web::Flash(std::move(*key));
  ending.location = web::back_or(next, fallback);
  return ending;
}

// Taken by value so that the flash can be moved out. A failed outcome returns before the flash is
// touched, so an error page stores none.
web::Page answer(const AppState& state, Outcome outcome) {
  if (!outcome) return outcome.error();
  if (outcome->flash) state.flash(std::move(*outcome->flash));
  return http::Response::redirect(outcome->location);
}

common::json::Value saved_body(common::json::Value document) {
  // A value that is not an object has no members to remove and goes back unchanged.
  if (!document.is_object()) return document;
  auto& members = document.members;
  for (std::string_view key : {"Id", "Revision", "Owner", "Arenas", "Mode"}) {
    auto found = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.name == key; });
    if (found == members.end()) continue;
    // The last member fills the gap, so the order of the rest can change: Id, Name, Mode becomes
    // Mode, Name after "Id" is removed, and then just Name after "Mode". The test keeps a last
    // member from being moved onto itself.
    if (found != members.end() - 1) *found = std::move(members.back());
    members.pop_back();
  }
  return document;
}

// Trimming comes before cutting, so leading spaces do not use up the 80 characters.
std::string set_name(std::string_view text) {
  return std::string(http::first_chars(http::trim_white_space(text), kSetNameChars));
}

common::json::Value copy_body(const common::json::Value& document, const i18n::Localizer& l10n) {
  using common::json::Value;
  // A document without a name still gets the localized text, with an empty name in it. The length
  // limit is applied below to the finished text, because the localized wording can make it longer
  // than the original name.
  std::string name = l10n.ts("set-copy-name", {{"name", views::text_of(document, "Name").value_or("")}});
  std::vector<Value> ids;
  for (auto& id : views::arena_ids(document)) ids.push_back(Value::from_string(std::move(id)));
  std::vector<common::json::Member> members;
  members.push_back({"Name", Value::from_string(set_name(name))});
  members.push_back({"ArenaIds", Value::array(std::move(ids))});
  // Settings the source document lacks are not sent as null, so the service sees them as absent.
  for (std::string_view key : {"RandomOrder", "Repeat", "Endless", "AutoSkipAfter"}) {
    const Value* value = document.find(key);
    if (value != nullptr && !value->is_null()) members.push_back({std::string(key), *value});
  }
  return Value::object(std::move(members));
}

std::optional<contract::training::ReportRequest> read_report(std::string_view reason, std::string_view note,
                                                             bool arena) {
  auto named = contract::enum_from_text<contract::training::ReportReason>(reason);
  // An unknown reason and a category complaint about a set are refused here, before a service call
  // is made.
  if (!named || (*named == contract::training::ReportReason::wrong_category && !arena)) return std::nullopt;
  auto trimmed = http::trim_white_space(note);
  // The trimmed text is measured, so blanks around a note of 280 characters do no harm. A longer
  // note is refused rather than cut, so the player's words are not shortened unnoticed.
  if (http::field_chars(trimmed) > kNoteChars) return std::nullopt;
  contract::training::ReportRequest request{*named, std::nullopt};
  if (!trimmed.empty()) request.note = std::string(trimmed);
  return request;
}

Task<Outcome> save(const AppState& state, contract::RequestContext ctx, std::string_view id,
                   std::optional<std::string> next) {
  auto uuid = Uuid::parse_any(id);
  // An id that does not parse ends as a not-found page without asking the service. A set the
  // service itself does not know is reported as "set.not_found", which is in kSaveCodes.
  if (!uuid) co_return std::unexpected(web::WebError::not_found());
  auto done = co_await web::ask(state, &ApiClient::saved_set_add, std::move(ctx), *uuid);
  co_return ended(done, "set-flash-saved", kSaveCodes, next, kSetsFallback);
}

Task<Outcome> unsave(const AppState& state, contract::RequestContext ctx, std::string_view id,
                     std::optional<std::string> next) {
  auto uuid = Uuid::parse_any(id);
  if (!uuid) co_return std::unexpected(web::WebError::not_found());
  auto done = co_await web::ask(state, &ApiClient::saved_set_remove, std::move(ctx), *uuid);
  co_return ended(done, "set-flash-unsaved", kSetMissing, next, kSetsFallback);
}

Task<Outcome> copy(const AppState& state, contract::RequestContext ctx, const i18n::Localizer& l10n,
                   std::string_view id, std::optional<std::string> next) {
  auto uuid = Uuid::parse_any(id);
  if (!uuid) co_return std::unexpected(web::WebError::not_found());
  // The context is copied here because the creating call below still needs it; that second call
  // may move it.
  auto read = co_await web::ask(state, &ApiClient::set, ctx, *uuid, std::optional<std::string>());
  if (!read) co_return ended(read, std::nullopt, kSetMissing, next, kSetsFallback);
  // The answer can hold something other than a full document. There is nothing to copy then, so
  // the action stops before creating a set.
  auto* document = std::get_if<contract::client::SetDocument>(&*read);
  if (document == nullptr) co_return std::unexpected(web::WebError::internal());
  auto created = co_await web::ask(state, &ApiClient::create_set, std::move(ctx), copy_body(document->document, l10n));
  if (!created) co_return ended(created, std::nullopt, kCopyCodes, next, kSetsFallback);
  // Success leads to the new set's own page; next and the fallback serve only the refusals above.
  co_return Ending{web::Flash("set-flash-copied"), "/dashboard/my-sets/" + created->id.text()};
}

namespace {

// Shared by votes on sets and on arenas, so it holds the not-found codes of both.
constexpr std::string_view kVoteCodes[] = {"vote.own", "vote.invalid", "set.not_found",
                                                                "vote.not_played", "arena.not_found"};
constexpr std::string_view kReportCodes[] = {"report.own", "set.not_found", "report.invalid",
                                                                  "arena.not_found"};

// Two results are needed because "none" is a valid choice without a VoteValue: nullopt with known
// true means withdraw the vote, nullopt with known false means the text was not understood.
std::optional<contract::arenas::VoteValue> vote_value(std::string_view value, bool& known) {
  known = value == "up" || value == "down" || value == "none";
  if (value == "up") return contract::arenas::VoteValue::up;
  if (value == "down") return contract::arenas::VoteValue::down;
  return std::nullopt;
}

}  // namespace

Task<Outcome> vote_set(const AppState& state, contract::RequestContext ctx, std::string_view id,
                       std::string_view value, std::optional<std::string> next) {
  auto uuid = Uuid::parse_any(id);
  if (!uuid) co_return std::unexpected(web::WebError::not_found());
  bool known = false;
  auto cast = vote_value(value, known);
  // A value other than "up", "down" or "none" goes back without a flash, and the service is not
  // asked.
  if (!known) co_return back(std::nullopt, next, kVotesFallback);
  // The starting error is a placeholder, since both branches below assign the real answer.
  std::expected<contract::arenas::VoteState, ClientError> answer = std::unexpected(ClientError::not_found(""));
  if (cast) answer = co_await web::ask(state, &ApiClient::vote_set, std::move(ctx), *uuid, *cast);
  else answer = co_await web::ask(state, &ApiClient::withdraw_set_vote, std::move(ctx), *uuid);
  co_return ended(answer, std::nullopt, kVoteCodes, next, kVotesFallback);
}

// Works like vote_set, except that an arena's id is passed on as text and not parsed as a UUID, so
// a malformed id is left to the service to judge.
Task<Outcome> vote_arena(const AppState& state, contract::RequestContext ctx, std::string_view id,
                         std::string_view value, std::optional<std::string> next) {
  bool known = false;
  auto cast = vote_value(value, known);
  if (!known) co_return back(std::nullopt, next, kVotesFallback);
  std::string arena(id);
  std::expected<contract::arenas::VoteState, ClientError> answer = std::unexpected(ClientError::not_found(""));
  if (cast) answer = co_await web::ask(state, &ApiClient::vote_arena, std::move(ctx), arena, *cast);
  else answer = co_await web::ask(state, &ApiClient::withdraw_arena_vote, std::move(ctx), arena);
  co_return ended(answer, std::nullopt, kVoteCodes, next, kVotesFallback);
}

Task<Outcome> report_set(const AppState& state, contract::RequestContext ctx, std::string_view id,
                         std::string_view reason, std::string_view note, std::optional<std::string> next) {
  auto uuid = Uuid::parse_any(id);
  if (!uuid) co_return std::unexpected(web::WebError::not_found());
  // The false marks a set, for which read_report refuses "wrong_category"; the player then gets
  // the invalid-report flash.
  auto report = read_report(reason, note, false);
  if (!report) co_return back("error-report-invalid", next, kSetsFallback);
  auto done = co_await web::ask(state, &ApiClient::report_set, std::move(ctx), *uuid, *report);
  co_return ended(done, "report-sent", kReportCodes, next, kSetsFallback);
}

Task<Outcome> report_arena(const AppState& state, contract::RequestContext ctx, std::string_view id,
                           std::string_view reason, std::string_view note, std::optional<std::string> next) {
  // The true lets "wrong_category" through, which applies to arenas.
  auto report = read_report(reason, note, true);
  if (!report) co_return back("error-report-invalid", next, kSetsFallback);
  auto done = co_await web::ask(state, &ApiClient::report_arena, std::move(ctx), std::string(id), *report);
  co_return ended(done, "report-sent", kReportCodes, next, kSetsFallback);
}

}  // namespace tovrin::core::routes::training::sets
