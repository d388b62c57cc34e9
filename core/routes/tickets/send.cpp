/*
 * Previews and sends a support ticket with its files. A preview builds the ticked parts into a
 * bundle and keeps it as a draft under the session token; create() takes a fresh draft, builds
 * what is lacking, uploads the parts and only then creates the ticket with their ids. Each file
 * goes through upload(), which announces it to the service before putting the bytes into storage.
 * Screenshots are posted on their own, and their ids come back in the form's attachment_ids.
 * Building, compressing and storing run inside blocking().
 */
#include "core/routes/tickets/send.hpp"

#include <zstd.h>

#include <exception>
#include <stop_token>
#include <utility>

#include "common/ascii.hpp"
#include "common/json.hpp"
#include "common/log.hpp"
#include "common/white_space.hpp"
#include "core/game_art/game_art.hpp"
#include "core/http/extract.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/tickets/form.hpp"
#include "core/routes/tickets/refusal.hpp"
#include "core/session/session.hpp"
#include "core/state/flash.hpp"
#include "core/support/draft.hpp"
#include "core/web/extractors.hpp"
#include "core/web/form_errors.hpp"
#include "core/web/lang.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::tickets {
namespace {

using contract::support::SupportAttachmentKind;

// Thirty minutes; past that age a kept preview is not used and the ticked parts are built anew.
constexpr auto kDraftAge = std::chrono::seconds(1800);
// The route's body limit is 1 KiB higher, so a body of 5242881 bytes still reaches the handler and
// gets its JSON refusal.
constexpr std::size_t kScreenshotBytes = 5 * 1024 * 1024;
constexpr int kZstdLevel = 3;

struct PreviewQuery {
  std::string logs, diagnostics;
};
const http::Fields<PreviewQuery> kPreviewQuery{http::text("logs", &PreviewQuery::logs),
                                               http::text("diagnostics", &PreviewQuery::diagnostics)};

// The text without Unicode white space at its end.
std::string_view trim_end(std::string_view text) {
  // The end of the last character that is not white space. Scanning forward keeps the decoding on
  // character boundaries; a text of white space alone gives an empty view.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto d = common::decode_utf8(text, i);
    i += d.length;
    if (!common::is_white_space(d.cp)) kept = i;
  }
  return text.substr(0, kept);
}

// ZSTD_compressBound gives the worst-case size, so the output fits in one call; the buffer is then
// cut to what was written.
std::optional<std::string> compressed(const std::string& text) {
  std::string out(ZSTD_compressBound(text.size()), '\0');
  const std::size_t n = ZSTD_compress(out.data(), out.size(), text.data(), text.size(), kZstdLevel);
  // The same number carries either the size or an error code, so it must be tested before it is
  // used as a length.
  if (ZSTD_isError(n)) return std::nullopt;
  out.resize(n);
  return out;
}

// The names do not match one to one: Staging is reported as nightly. A value outside the enum
// counts as dev.
contract::support::SupportChannel channel_of(Channel channel) {
  switch (channel) {
    case Channel::Dev: return contract::support::SupportChannel::dev;
    case Channel::Staging: return contract::support::SupportChannel::nightly;
    case Channel::Stable: return contract::support::SupportChannel::stable;
  }
  return contract::support::SupportChannel::dev;
}

// "image/png" or "image/jpeg" when the header is exactly one of them, after
// trimming and in any letter case; parameters are refused.
std::optional<std::string> screenshot_type(const http::Headers& headers) {
  const auto value = headers.get("content-type");
  if (!value || !http::is_visible_ascii(*value)) return std::nullopt;
  std::string type = common::ascii_lower(common::ascii_trim(*value));
  if (type == "image/png" || type == "image/jpeg") return type;
  return std::nullopt;
}

// The kind is tested first, so the problem is read for Api errors alone.
bool attachments_disabled(const contract::ClientError& error) {
  return error.kind() == contract::ClientError::Kind::Api && error.status() == 503 &&
         error.problem()->code == "support.attachments_disabled";
}

}  // namespace

http::Response reply(int status, const ScreenshotReply& body) {
  std::string out = "{";
  auto member = [&out](std::string_view name, std::string_view value) {
    // The opening brace alone has size 1, so the comma is left out before the first member,
    // whichever of the three that is.
    if (out.size() > 1) out += ',';
    common::json::write_string(name, out);
    out += ':';
    common::json::write_string(value, out);
  };
  if (body.id) member("id", body.id->text());
  if (body.code) member("code", *body.code);
  if (body.message) member("message", *body.message);
  out += '}';
  http::Response response;
  response.status = status;
  response.headers.set("content-type", "application/json");
  response.body = std::move(out);
  return response;
}

Task<std::expected<support::Bundle, web::WebError>> build_bundle(const AppState& state, bool logs, bool diagnostics) {
  // With nothing ticked, no scrubber is made and no blocking work is started.
  if (!logs && !diagnostics) co_return support::Bundle{};
  const AppState copy = state;
  support::Bundle bundle;
  std::optional<std::string> failure;
  // The lambda captures by reference, which holds because this coroutine keeps its locals while it
  // waits. Exceptions are turned into a text inside the lambda, so none of them leaves the
  // blocking work.
  co_await blocking([&] {
    try {
      const auto game_build = copy.game_art ? copy.game_art->source().build() : std::nullopt;
      // One scrubber serves both parts, so logs and diagnostics are treated by the same rules.
      const auto scrubber =
          support::bundle::scrubber(*copy.session, *copy.setup, *copy.support_sources, support::bundle::home_folders(),
                                    support::bundle::kept(*copy.config, game_build, *copy.support_sources));
      if (logs) bundle.logs = support::bundle::read_logs(copy.support_sources->log_files(), scrubber);
      if (diagnostics)
        bundle.diagnostics = support::bundle::diagnostics(*copy.config, *copy.setup, *copy.support_sources,
                                                          *copy.game_server, scrubber);
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown failure";
    }
  });
  // A failure in the diagnostics also discards logs already read; the caller gets a whole bundle
  // or an error.
  if (failure) {
    common::log::error(kLogTarget, "building the support bundle failed", {{"error", *failure}});
    co_return std::unexpected(web::WebError::internal());
  }
  co_return bundle;
}

// A refused announcement comes back as Api with the service's error, so the caller can tell it
// from a failure of the storage step. The size announced is that of the bytes then sent, which for
// logs means after compression.
Task<std::expected<common::Uuid, UploadError>> upload(const AppState& state, contract::RequestContext ctx,
                                                      SupportAttachmentKind kind, std::string content_type,
                                                      std::string bytes) {
  const contract::support::NewSupportAttachment announced{kind, content_type, bytes.size()};
  auto slot = co_await web::ask(state, &contract::ApiClient::announce_support_attachment, ctx, announced);
  if (!slot) co_return std::unexpected(upload_error::Api{std::move(slot.error())});
  const contract::ApiClient& api = *state.api;
  std::expected<void, contract::client::StorageFailure> put;
  co_await blocking(
      [&](std::stop_token stop) { put = api.upload_support_attachment(*slot, content_type, bytes, std::move(stop)); });
  // The id was given out at the announcement, but it is returned only once the bytes are stored.
  if (put) co_return slot->id;
  using Kind = contract::client::StorageFailure::Kind;
  switch (put.error().kind) {
    // A client that cannot be built is a local fault and becomes Internal. The other kinds end as
    // Storage, which create() answers by showing the form again with 502.
    case Kind::Client:
      common::log::error(kLogTarget, "the upload client could not be built", {{"error", put.error().text}});
      co_return std::unexpected(upload_error::Internal{});
    case Kind::Address:
    case Kind::Transport:
      common::log::warn(kLogTarget, "uploading a support attachment failed", {{"error", put.error().text}});
      break;
    case Kind::Status: {
      const int status = put.error().status;
      common::log::warn(kLogTarget, "the storage refused a support attachment",
                        {{"status", std::to_string(status) + " " + std::string(http::reason_phrase(status))}});
      break;
    }
  }
  co_return std::unexpected(upload_error::Storage{});
}

// Returns the ids with logs before diagnostics. A failure at either part ends the call with an
// error, never with a partial list.
Task<std::expected<std::vector<common::Uuid>, UploadError>> upload_bundle(const AppState& state,
                                                                         contract::RequestContext ctx,
                                                                         std::optional<support::Bundle> draft,
                                                                         bool logs, bool diagnostics) {
  std::optional<std::string> log_text, diagnostics_text;
  if (draft) {
    if (logs) log_text = std::move(draft->logs);
    if (diagnostics) diagnostics_text = std::move(draft->diagnostics);
  }
  // Builds just the ticked parts the draft lacks. With both ticked and a draft holding logs alone,
  // the logs come from the draft and the diagnostics are built. A part in the draft that is not
  // ticked is ignored.
  const bool build_logs = logs && !log_text, build_diagnostics = diagnostics && !diagnostics_text;
  if (build_logs || build_diagnostics) {
    auto built = co_await build_bundle(state, build_logs, build_diagnostics);
    if (!built) co_return std::unexpected(upload_error::Internal{});
    if (build_logs) log_text = std::move(built->logs);
    if (build_diagnostics) diagnostics_text = std::move(built->diagnostics);
  }
  std::vector<common::Uuid> ids;
  if (log_text) {
    std::optional<std::string> packed;
    // Compression runs off the coroutine like the other heavy steps; log_text and packed stay
    // alive in this frame meanwhile.
    co_await blocking([&] { packed = compressed(*log_text); });
    if (!packed) co_return std::unexpected(upload_error::Internal{});
    auto id = co_await upload(state, ctx, SupportAttachmentKind::logs, "application/zstd", std::move(*packed));
    if (!id) co_return std::unexpected(std::move(id.error()));
    ids.push_back(*id);
  }
  if (diagnostics_text) {
    auto id = co_await upload(state, ctx, SupportAttachmentKind::diagnostics, "application/json",
                              std::move(*diagnostics_text));
    if (!id) co_return std::unexpected(std::move(id.error()));
    ids.push_back(*id);
  }
  co_return ids;
}

Task<web::Page> preview(AppState& state, http::Request& request) {
  const web::Lang lang = web::Lang::of(state);
  auto query = CO_TRY(http::read_query(request, kPreviewQuery));
  const bool logs = query.logs == "1", diagnostics = query.diagnostics == "1";
  if (!logs && !diagnostics) co_return http::Response::text(200, lang.l10n().t("tickets-preview-none"));
  auto bundle = CO_TRY(co_await build_bundle(state, logs, diagnostics));
  // Kept so that a send soon after can attach the very text shown here. Without a session token
  // the preview is still shown, but no draft remains.
  if (auto token = state.session->token()) state.drafts->keep(std::move(*token), bundle);
  std::string body;
  auto section = [&](std::string_view heading, const std::optional<std::string>& part) {
    if (!body.empty()) body += "\n\n";
    body += lang.l10n().t(heading);
    body += '\n';
    // value_or() makes a temporary string that trim_end() only views, so the view has to be used
    // up within this statement. A part that is absent leaves its heading with nothing below it.
    body += trim_end(part.value_or(""));
  };
  if (logs) section("tickets-preview-logs", bundle.logs);
  if (diagnostics) section("tickets-preview-diagnostics", bundle.diagnostics);
  co_return http::Response::text(200, std::move(body));
}

// The order matters: the form is checked before any upload, and the uploads finish before the
// ticket is created, because the ticket names their ids. A failure that brings the form back moves
// page and form into it, so kind, origin and context are taken out beforehand.
Task<web::Page> create(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto form = ticket_form(http::parse_urlencoded(request.body).value_or(http::Pairs{}));
  const auto kind = kind_of(form.kind);
  auto origin = Origin::parse(form.page, form.arena, form.set);
  const contract::RequestContext ctx = page.context;
  if (auto errors = check_form(form, page.shell.l10n()))
    co_return form_again(std::move(page), std::move(form), std::move(*errors), 422);

  std::optional<support::Bundle> draft;
  // The draft is looked up by the current token, so one kept under another token is not meant to
  // match.
  if (auto token = state.session->token()) draft = state.drafts->fresh(*token, kDraftAge);
  std::vector<common::Uuid> ids = form.attachment_ids;
  bool without_files = false;
  auto stored = co_await upload_bundle(state, ctx, std::move(draft), form.logs, form.diagnostics);
  if (stored) {
    ids.insert(ids.end(), stored->begin(), stored->end());
  } else if (auto* api = std::get_if<upload_error::Api>(&stored.error())) {
    // When the service has attachments switched off, the ticket still goes out, without files. The
    // screenshot ids are dropped as well, and the player gets a different flash message. Any other
    // service error goes to form_refused().
    if (!attachments_disabled(api->error))
      co_return form_refused(state, std::move(page), std::move(form), classify(std::move(api->error)));
    ids.clear();
    without_files = true;
  } else if (std::holds_alternative<upload_error::Storage>(stored.error())) {
    web::FormErrors errors;
    errors.message = page.shell.l10n().t("tickets-upload-failed");
    co_return form_again(std::move(page), std::move(form), std::move(errors), 502);
  } else {
    co_return web::WebError::internal();
  }

  contract::support::NewSupportTicket ticket;
  ticket.kind = kind;
  // Subject and body are not moved, since a refused creation shows the form again with them.
  ticket.title = form.title;
  ticket.body = form.body;
  ticket.context = {origin.page,           std::move(origin.arena), origin.set, state.config->version,
                    channel_of(state.config->channel), contract::support::SupportPlatform::linux_};
  ticket.attachment_ids = std::move(ids);
  auto created = co_await web::ask(state, &contract::ApiClient::create_support_ticket, ctx, ticket);
  if (!created) co_return form_refused(state, std::move(page), std::move(form), classify(std::move(created.error())));
  // Reached only after the service took the ticket. A refused creation leaves the draft in place,
  // so a second attempt can still use it.
  state.drafts->clear();
  state.flash(web::Flash(without_files ? "flash-tickets-sent-without-files" : "flash-tickets-sent"));
  co_return http::Response::redirect("/dashboard/tickets/" + created->summary.id.text());
}

// Answers in JSON, failures included, with a code and a localized message. The session result is
// held instead of being passed on at once, so a missing session also becomes a JSON 401.
Task<web::Page> upload_screenshot(AppState& state, http::Request& request) {
  const web::Lang lang = web::Lang::of(state);
  auto session = co_await web::WebSession::from(state, request);
  const auto& l10n = lang.l10n();
  const auto failed = [&](int status, std::string code, std::string_view key) {
    return reply(status, {std::nullopt, std::move(code), l10n.t(key)});
  };
  const auto type = screenshot_type(request.headers);
  // Type, size and emptiness are checked before the session, so an unsuitable file is reported as
  // such even when nobody is signed in.
  if (!type) co_return failed(415, "tickets.screenshot_type", "tickets-shots-type");
  if (request.body.size() > kScreenshotBytes) co_return failed(413, "tickets.screenshot_size", "tickets-shots-size");
  if (request.body.empty()) co_return failed(422, "tickets.screenshot_empty", "tickets-shots-failed");
  if (!session) co_return failed(401, "auth.unauthenticated", "tickets-shots-failed");
  auto id = co_await upload(state, session->context, SupportAttachmentKind::screenshot, *type, request.body);
  if (id) co_return reply(200, {*id, std::nullopt, std::nullopt});
  if (auto* api = std::get_if<upload_error::Api>(&id.error())) {
    const auto* problem = api->error.problem();
    // A refusal with a problem passes on the service's own status, code and message. Other Api
    // errors of upload(), such as a lost connection, have no such answer to repeat and become a
    // 502.
    if (api->error.kind() == contract::ClientError::Kind::Api && problem != nullptr) {
      const int status = *api->error.status();
      co_return reply(status >= 100 && status <= 999 ? status : 502,
                      {std::nullopt, problem->code, web::problem_message(*problem, api->error.retry_after(), l10n)});
    }
    co_return failed(502, "tickets.upload_failed", "tickets-shots-failed");
  }
  if (std::holds_alternative<upload_error::Storage>(id.error()))
    co_return failed(502, "tickets.upload_failed", "tickets-shots-failed");
  // What remains is Internal, the failure on this side, hence 500 and not 502.
  co_return failed(500, "internal", "tickets-shots-failed");
}

}  // namespace tovrin::core::routes::tickets
