/*
 * Serves the ticket list, a single ticket with its thread, and the posted answer. Each handler
 * obtains the player page, asks the service and fills a view model with text already localized.
 * The shell holds the localizer, so it moves into the model only after the texts are made. A
 * failed read goes to refused(); a failed answer is sorted by classify(), and a rejection or an
 * outage brings the form back with the typed text. List and show change the shared badge before
 * copying its value into the shell, so the page being rendered already shows the new count.
 */
#include "core/routes/tickets/pages.hpp"

#include "common/log.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "core/http/extract.hpp"
#include "core/routes/tickets/refusal.hpp"
#include "core/session/session.hpp"
#include "core/state/flash.hpp"
#include "core/support/badge.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/tickets/list.hpp"
#include "templates/tickets/show.hpp"

namespace tovrin::core::routes::tickets {
namespace {

using contract::support::SupportAttachmentKind;
using contract::support::SupportAuthor;
using contract::support::SupportKind;
using contract::support::SupportStatus;

constexpr std::string_view kHttps = "https://";

// Where a link candidate ends: white space, a double quote, "<" or ">".
bool ends_link(char32_t c) { return common::is_white_space(c) || c == '"' || c == '<' || c == '>'; }

// linkify() strips these from the end of a link, so one closed by ")." loses both characters.
// Testing single bytes is enough: the whole set is ASCII, and no byte of a multi-byte UTF-8
// character can match it.
bool trailing_punctuation(char c) {
  return std::string_view(".,;:!?)]}'*").find(c) != std::string_view::npos;
}

std::string attachment_label(SupportAttachmentKind kind, const i18n::Localizer& l10n) {
  switch (kind) {
    case SupportAttachmentKind::screenshot: return l10n.t("tickets-attachment-screenshot");
    case SupportAttachmentKind::logs: return l10n.t("tickets-attachment-logs");
    case SupportAttachmentKind::diagnostics: return l10n.t("tickets-attachment-diagnostics");
  }
  return {};
}

// Copies the badge's value as it stands at the call, so it has to run after set_for() or
// read_one_for().
void show_badge(const AppState& state, web::Shell& shell) { shell.show_tickets(state.ticket_badge->value()); }

std::string messages_path(const common::Uuid& id) { return "/dashboard/tickets/" + id.text() + "/messages"; }

}  // namespace

std::string kind_label(SupportKind kind, const i18n::Localizer& l10n) {
  switch (kind) {
    case SupportKind::bug: return l10n.t("tickets-kind-bug");
    case SupportKind::idea: return l10n.t("tickets-kind-idea");
    case SupportKind::account: return l10n.t("tickets-kind-account");
    case SupportKind::question: return l10n.t("tickets-kind-question");
  }
  return {};
}

// The unknown status leaves the switch and shares the last return with values outside the enum, so
// a status text is looked up in every case.
std::string status_label(SupportStatus status, const i18n::Localizer& l10n) {
  switch (status) {
    case SupportStatus::open: return l10n.t("tickets-status-open");
    case SupportStatus::in_progress: return l10n.t("tickets-status-in_progress");
    case SupportStatus::waiting_for_player: return l10n.t("tickets-status-waiting_for_player");
    case SupportStatus::resolved: return l10n.t("tickets-status-resolved");
    case SupportStatus::closed: return l10n.t("tickets-status-closed");
    case SupportStatus::unknown: break;
  }
  return l10n.t("tickets-status-unknown");
}

// The initializers follow the field order of TicketRow. Kind and status are both strings, so
// swapping them would still compile and show the wrong text in each column.
TicketRow TicketRow::make(contract::support::SupportTicketSummary ticket, const i18n::Localizer& l10n) {
  return {"/dashboard/tickets/" + ticket.id.text(),
          std::move(ticket.title),
          kind_label(ticket.kind, l10n),
          status_label(ticket.status, l10n),
          std::move(ticket.fixed_in),
          l10n.date(ticket.updated_at),
          ticket.has_unread};
}

// Plain text gathers in pending and is flushed just before a link, so two text pieces never stand
// side by side and no piece is empty. An empty body gives no pieces.
std::vector<Piece> linkify(std::string_view body) {
  std::vector<Piece> pieces;
  std::string pending;
  std::size_t pos = 0;
  while (true) {
    const std::size_t at = body.find(kHttps, pos);
    if (at == std::string_view::npos) break;
    pending.append(body.substr(pos, at - pos));
    std::size_t end = at;
    while (end < body.size()) {
      // Advances by whole characters, so that white space beyond ASCII also ends the link.
      const auto d = common::decode_utf8(body, end);
      if (ends_link(d.cp)) break;
      end += d.length;
    }
    while (end > at && trailing_punctuation(body[end - 1])) --end;
    // Something must remain after the 8 bytes of the prefix. The prefix followed by "..." trims
    // back to 8 bytes and stays text.
    if (end - at > kHttps.size()) {
      if (!pending.empty()) pieces.push_back({false, std::exchange(pending, {})});
      pieces.push_back({true, std::string(body.substr(at, end - at))});
      // Resumes at the trimmed end, so punctuation cut from the link opens the next text piece and
      // nothing of the body is lost.
      pos = end;
    } else {
      pending.append(kHttps);
      // Steps past the prefix; searching again from the same place would find it forever.
      pos = at + kHttps.size();
    }
  }
  pending.append(body.substr(pos));
  if (!pending.empty()) pieces.push_back({false, std::move(pending)});
  return pieces;
}

// Zero bytes still read "1 KB", and 1025 bytes round up to "2 KB".
std::string size_text(std::uint64_t bytes) {
  constexpr std::uint64_t kKiB = 1024, kMiB = 1024 * 1024;
  if (bytes < kMiB) return std::to_string(std::max<std::uint64_t>(1, (bytes + kKiB - 1) / kKiB)) + " KB";
  const std::uint64_t whole = bytes / kMiB;
  // The remainder is below one mebibyte, so the tenth stays within 0 to 9. For 2097151 bytes the
  // whole is 1 and the tenth 9, giving "1.9 MB".
  const std::uint64_t tenth = (bytes % kMiB) * 10 / kMiB;
  return std::to_string(whole) + "." + std::to_string(tenth) + " MB";
}

// Skips just the CR; the next turn of the loop adds the LF. CR CR LF therefore becomes CR LF, as
// the first CR has no LF right after it.
std::string lf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

ShowPage ShowPage::make(web::PlayerPage page, contract::support::SupportTicket ticket) {
  // The texts are looked up through this local, not through page.shell, which is moved into the
  // model further down.
  const auto localizer = page.shell.lang.localizer;
  const auto& l10n = *localizer;
  ShowPage model;
  model.messages.reserve(ticket.messages.size());
  for (auto& message : ticket.messages) {
    const bool staff = message.author == SupportAuthor::staff;
    model.messages.push_back({l10n.t(staff ? "tickets-author-staff" : "tickets-author-player"),
                              l10n.date(message.created_at), linkify(message.body), staff});
  }
  model.attachments.reserve(ticket.attachments.size());
  for (const auto& attachment : ticket.attachments)
    model.attachments.push_back({attachment_label(attachment.kind, l10n), size_text(attachment.size_bytes)});
  // The qualifier is needed: inside ShowPage the bare name finds the string member, not the
  // function.
  model.kind_label = tickets::kind_label(ticket.summary.kind, l10n);
  model.status_label = tickets::status_label(ticket.summary.status, l10n);
  model.action = messages_path(ticket.summary.id);
  model.title = std::move(ticket.summary.title);
  model.fixed_in = std::move(ticket.summary.fixed_in);
  model.can_answer = ticket.can_answer;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  return model;
}

// Leaves can_answer at its default of true, so the answer box is offered although nothing is known
// of the ticket. The title is looked up before the shell moves away.
ShowPage ShowPage::answer_only(web::PlayerPage page, const common::Uuid& id) {
  ShowPage model;
  model.title = page.shell.l10n().t("tickets-title");
  model.action = messages_path(id);
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  return model;
}

Task<web::Page> list(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto answer = co_await web::ask(state, &contract::ApiClient::support_tickets, page.context);
  if (!answer) co_return refused(state, std::move(answer.error()), std::move(page));
  // The count is stored together with the token this request asked under, not as a bare number.
  state.ticket_badge->set_for(*state.session, page.context.token, answer->unread_count);
  show_badge(state, page.shell);
  ListPage model;
  model.rows.reserve(answer->tickets.size());
  for (auto& ticket : answer->tickets) model.rows.push_back(TicketRow::make(std::move(ticket), page.shell.l10n()));
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  co_return CO_TRY(web::render_page<templates::tickets::list>(model));
}

Task<web::Page> show(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  const auto id = common::Uuid::parse_any(request.param("id").value_or(""));
  // An id that does not parse is answered as not found without asking the service.
  if (!id) co_return web::WebError::not_found();
  auto ticket = co_await web::ask(state, &contract::ApiClient::support_ticket, page.context, *id);
  if (!ticket) co_return refused(state, std::move(ticket.error()), std::move(page));
  // Marked as seen only after the read succeeded. The ticket in hand still has the has_unread
  // value from before the mark, which decides whether the badge changes; a failed mark is logged
  // and the page is shown anyway.
  auto seen = co_await web::ask(state, &contract::ApiClient::support_ticket_seen, page.context, *id);
  if (!seen) {
    static common::log::Limited limited;  // once per page while the cause lasts
    limited.warn(kLogTarget, "marking a ticket as seen failed", {{"error", seen.error().display()}});
  } else if (ticket->summary.has_unread)
    state.ticket_badge->read_one_for(*state.session, page.context.token);
  show_badge(state, page.shell);
  auto model = ShowPage::make(std::move(page), std::move(*ticket));
  co_return CO_TRY(web::render_page<templates::tickets::show>(model));
}

// Success redirects, so reloading the next page does not post the answer again. Off and Other end
// here as well; Rejected and Unavailable go on to show the form again.
Task<web::Page> answer(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  const auto id = common::Uuid::parse_any(request.param("id").value_or(""));
  if (!id) co_return web::WebError::not_found();
  // A body that cannot be read counts as no pairs. The text is then empty and is still sent,
  // leaving the verdict to the service.
  const auto pairs = http::parse_urlencoded(request.body).value_or(http::Pairs{});
  std::string text;
  for (const auto& [key, value] : pairs)
    if (key == "body") {
      text = lf(value);
      break;
    }
  // The text is not moved, because a failed send puts it back into the answer box.
  contract::support::NewSupportMessage message{text};
  auto sent = co_await web::ask(state, &contract::ApiClient::add_support_message, page.context, *id, message);
  if (sent) {
    state.flash(web::Flash("flash-tickets-answered"));
    co_return http::Response::redirect("/dashboard/tickets/" + id->text());
  }
  auto sorted = classify(std::move(sent.error()));
  if (std::holds_alternative<refusal::Off>(sorted)) co_return off(state, std::move(page));
  if (auto* other = std::get_if<refusal::Other>(&sorted)) co_return other->error;

  // Stands for an outage; a rejection replaces it below.
  int status = 503;
  web::FormErrors errors;
  if (auto* rejected = std::get_if<refusal::Rejected>(&sorted)) {
    static constexpr std::string_view kFields[] = {"body"};
    errors = web::FormErrors::from_problem(rejected->problem, rejected->retry_after, page.shell.l10n(), kFields);
    // classify() makes a Rejected of 409, 413, 415, 422 and 429 alone, so the page carries the
    // service's own status.
    status = rejected->status >= 100 && rejected->status <= 999 ? rejected->status : 422;
  } else {
    common::log::warn(kLogTarget, "sending an answer failed",
                      {{"error", std::get<refusal::Unavailable>(sorted).error.display()}});
    errors.message = page.shell.l10n().t("status-unavailable");
  }
  // Reads the ticket again so the form comes back under its current thread. If that fails too, an
  // outage falls back to the answer form alone, while after a rejection the read's own error
  // decides the page.
  auto again = co_await web::ask(state, &contract::ApiClient::support_ticket, page.context, *id);
  ShowPage model;
  if (again) {
    model = ShowPage::make(std::move(page), std::move(*again));
  } else if (std::holds_alternative<refusal::Rejected>(sorted)) {
    co_return refused(state, std::move(again.error()), std::move(page));
  } else {
    model = ShowPage::answer_only(std::move(page), *id);
  }
  // Set after the model is built, since both builders return a fresh one with no errors and an
  // empty box.
  model.errors = std::move(errors);
  model.body = std::move(text);
  auto rendered = CO_TRY(web::render_page<templates::tickets::show>(model));
  rendered.status = status;
  co_return rendered;
}

}  // namespace tovrin::core::routes::tickets
