/*
 * Answers the JSON requests for a match's notes and for starting a practise round in the editor.
 * The handlers turn a signed-out caller away with an empty 401 before they touch the library.
 * Reading, adding and deleting notes share notes_reply, so a success is the match's note list and
 * a library error is a status with a code. practise runs its checks from cheap to costly, stops at
 * the first refusal, and starts the editor last.
 */
#include <limits>
#include <string>
#include <utility>

#include "common/log.hpp"
#include "core/matches/decimal.hpp"
#include "core/matches/matches.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/matches/handlers.hpp"
#include "core/routes/matches/shared.hpp"
#include "core/runtime/task.hpp"
#include "core/session/session.hpp"
#include "core/web/lang.hpp"
#include "i18n/localizer.hpp"
#include "replay/json.hpp"
#include "replay/record_dialect.hpp"

namespace tovrin::core::matches::practise {

// A practise request: an object, or the array of its three values.
constexpr auto describe(common::record::Tag<Practise>) {
  using namespace common::record;
  return table("Practise", req("round", &Practise::round), opt("player", &Practise::player),
               opt("grenade", &Practise::grenade));
}

}  // namespace tovrin::core::matches::practise

namespace tovrin::core::routes::matches {
namespace {

using core::matches::notes::NoteError;
using core::matches::practise::Refusal;
using Note = core::matches::notes::Note;

// The code passes through write_string for its quotes and escapes: note.invalid gives
// {"code":"note.invalid"}.
http::Response refusal_body(int status, std::string_view code) {
  std::string body = "{\"code\":";
  common::json::write_string(code, body);
  body += '}';
  return json(status, std::move(body));
}

// Kinds without a case of their own are 422: the request was understood, but its note was refused.
int status_of(NoteError::Kind kind) {
  switch (kind) {
    case NoteError::Kind::no_match:
    case NoteError::Kind::not_found: return 404;
    case NoteError::Kind::io: return 500;
    default: return 422;
  }
}

// An io failure is logged because it is a fault on this side; the other kinds come from the
// request and are just answered.
http::Response notes_reply(const std::expected<std::vector<Note>, NoteError>& result) {
  if (!result) {
    if (result.error().kind() == NoteError::Kind::io)
      common::log::error(core::matches::kTarget, "a match's notes were not written",
                         {{"error", result.error().display()}});
    return refusal_body(status_of(result.error().kind()), result.error().code());
  }
  std::string body = "{\"notes\":";
  core::matches::notes::write_list(body, *result);
  body += '}';
  return json(200, std::move(body));
}

// The note's number as the address writes it: an empty segment reads as 0.
std::optional<std::uint32_t> note_number(std::string_view text) {
  if (text.empty()) return 0;
  // Parsed as 64 bits and then checked, so that a number too large is refused, not wrapped:
  // 4294967295 passes, while 4294967296 would become 0 in the cast below.
  auto value = core::matches::parse_decimal_u64(text);
  if (!value || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

// Bad JSON and JSON of the wrong shape both end as a message. practise drops that message and
// answers an empty 400.
std::expected<core::matches::practise::Practise, std::string> read_practise(std::string_view text) {
  auto value = replay::json::parse(text);
  if (!value) return std::unexpected(value.error().message);
  core::matches::practise::Practise request;
  if (auto read = replay::record::get<replay::record::NoForms>(*value, request); !read)
    return std::unexpected(read.error().message);
  return request;
}

struct Refused {
  int status;
  std::string_view key;
};

// 404 stands for an absent match, 409 for a demo or editor that stands in the way, and 422 for a
// value of the request that does not fit the match. editor_failed leaves the switch and takes the
// last return.
Refused refused(Refusal refusal) {
  switch (refusal) {
    case Refusal::no_match: return {404, "replay-practise-error-match"};
    case Refusal::demo_gone: return {409, "replay-practise-error-demo-gone"};
    case Refusal::demo_unreadable: return {409, "replay-practise-error-demo"};
    case Refusal::round: return {422, "replay-practise-error-round"};
    case Refusal::player: return {422, "replay-practise-error-player"};
    case Refusal::grenade: return {422, "replay-practise-error-grenade"};
    case Refusal::editor_missing: return {409, "launcher-editor-missing"};
    case Refusal::editor_failed: break;
  }
  return {409, "launcher-editor-failed"};
}

// The code is the same in every language, for a script to test; the message is the key's text in
// the current language.
http::Response practise_refusal(const AppState& state, Refusal refusal) {
  const auto [status, key] = refused(refusal);
  const web::Lang lang = web::Lang::of(state);
  std::string body = "{\"started\":false,\"code\":";
  common::json::write_string(core::matches::practise::code(refusal), body);
  body += ",\"message\":";
  common::json::write_string(lang.l10n().t(key), body);
  body += '}';
  return json(status, std::move(body));
}

}  // namespace

Task<web::Page> notes(AppState& state, http::Request& request) {
  if (!signed_in(state)) co_return http::Response::empty(401);
  auto found = co_await state.matches->notes(id_of(request));
  // The outer result is empty when there is no such match. The inner one holds the notes or the
  // error met while getting them.
  if (!found) co_return notes_reply(std::unexpected(NoteError(NoteError::Kind::no_match)));
  co_return notes_reply(std::move(*found));
}

Task<web::Page> add_note(AppState& state, http::Request& request) {
  if (!signed_in(state)) co_return http::Response::empty(401);
  auto note = core::matches::notes::read_new_note(request.body);
  // A body that cannot be read is refused with 400 before the library is asked; a note the library
  // refuses gets its status from status_of.
  if (!note) co_return refusal_body(400, "note.invalid");
  auto done = co_await state.matches->add_note(id_of(request), std::move(*note));
  co_return notes_reply(done);
}

Task<web::Page> delete_note(AppState& state, http::Request& request) {
  if (!signed_in(state)) co_return http::Response::empty(401);
  auto number = note_number(request.param("note").value_or(""));
  // A segment that is no number, or one past 32 bits, cannot name a note, so it is answered as a
  // note that was not found.
  if (!number) co_return refusal_body(404, "note.not_found");
  auto done = co_await state.matches->delete_note(id_of(request), *number);
  co_return notes_reply(done);
}

Task<web::Page> practise(AppState& state, http::Request& request) {
  if (!signed_in(state)) co_return http::Response::empty(401);
  auto asked = read_practise(request.body);
  if (!asked) co_return http::Response::empty(400);
  const std::string id = id_of(request);
  auto header = co_await state.matches->header(id);
  if (!header) co_return practise_refusal(state, Refusal::no_match);
  auto checked = core::matches::practise::checked(*header, *asked);
  if (!checked) co_return practise_refusal(state, checked.error());
  // Grenades are matched by their index field, not by their place in the list. The round is loaded
  // just for this check, and a round that cannot be had refuses the grenade too.
  if (asked->grenade) {
    auto round = co_await state.matches->round(id, asked->round);
    const bool listed = round && std::any_of(round->grenades.begin(), round->grenades.end(),
                                             [&](const auto& row) { return row.index == *asked->grenade; });
    if (!listed) co_return practise_refusal(state, Refusal::grenade);
  }
  auto demo = co_await state.matches->demo_for_editor(id);
  if (!demo) co_return practise_refusal(state, demo.error());
  auto editor = state.editor;
  // The job holds its own copies of all it uses and no reference to the request. Its result is
  // turned round: nullopt means the editor started, a value says why it did not.
  auto job = blocking([editor, path = *demo, round = asked->round, player = checked->player_steam_id,
                                   grenade = asked->grenade]() -> std::optional<ports::EditorError> {
    // An exception is caught inside the job and reported as Failed, so the caller has one path for
    // errors.
    try {
      auto started = editor->open_demo(path, round, player, grenade);
      if (started) return std::nullopt;
      return started.error();
    } catch (...) {
      core::matches::log_panic("the editor could not be started");
      return ports::EditorError::Failed;
    }
  });
  auto opened = co_await job;
  if (opened) co_return practise_refusal(state, *opened == ports::EditorError::Missing ? Refusal::editor_missing
                                                                                       : Refusal::editor_failed);
  co_return json(200, "{\"started\":true,\"code\":null,\"message\":null}");
}

}  // namespace tovrin::core::routes::matches
