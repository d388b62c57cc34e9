/*
 * Builds the form for a new support ticket, checks what was typed and redraws it when a send is
 * refused. A query or a posted body becomes a TicketForm, and NewPage::make turns that into the
 * page model, both for the first view and for form_again. form_refused sorts the outcomes of a
 * failed send and keeps the player's input wherever the form is shown again. The page and form are
 * passed by value and moved along, so whatever is needed from them has to be read before the move.
 */
#include "core/routes/tickets/form.hpp"

#include <array>
#include <cstdint>

#include "common/log.hpp"
#include "common/record.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "core/routes/tickets/pages.hpp"
#include "core/support/draft.hpp"
#include "i18n/localizer.hpp"
#include "templates/tickets/new.hpp"

namespace tovrin::core::routes::tickets {
namespace {

using contract::support::SupportKind;
using contract::support::SupportPage;

// The choices appear on the page in this order.
constexpr std::array<SupportKind, 4> kKinds{SupportKind::bug, SupportKind::idea, SupportKind::account,
                                            SupportKind::question};

const http::Fields<NewQuery> kNewQuery{http::text("kind", &NewQuery::kind), http::text("page", &NewQuery::page),
                                       http::text("arena", &NewQuery::arena), http::text("set", &NewQuery::set)};

bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

// Line breaks a subject may not hold inside it.
bool breaks_line(char32_t c) {
  return c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Steps by the decoded length, so a character of several bytes is tested once as a whole. Empty
// text gives false.
bool any_of_chars(std::string_view text, bool (*test)(char32_t)) {
  for (std::size_t i = 0; i < text.size();) {
    const auto d = common::decode_utf8(text, i);
    if (test(d.cp)) return true;
    i += d.length;
  }
  return false;
}

}  // namespace

std::string snake(SupportKind kind) { return std::string(common::record::text_of(kind)); }
std::string snake(SupportPage page) { return std::string(common::record::text_of(page)); }

// Text that is no known kind, or empty, counts as a bug, which in new_ticket also switches on logs
// and diagnostics.
SupportKind kind_of(std::string_view wire) {
  return common::record::from_text<SupportKind>(wire, false).value_or(SupportKind::bug);
}

// Each part is judged on its own, so one bad value doesn't lose the others. An unknown page
// becomes tickets; an unusable arena or set is left unset.
Origin Origin::parse(std::string_view page, std::string_view arena, std::string_view set) {
  Origin origin;
  origin.page = common::record::from_text<SupportPage>(page, false).value_or(SupportPage::tickets);
  // Counts characters, not bytes: 64 two-byte letters take 128 bytes and still pass, a 65th
  // doesn't.
  const auto length = common::char_count(arena);
  if (length >= 1 && length <= 64 && !any_of_chars(arena, is_control)) origin.arena = std::string(arena);
  origin.set = common::Uuid::parse_any(set);
  return origin;
}

NewPage NewPage::make(web::PlayerPage page, TicketForm form) {
  NewPage model;
  for (const auto kind : kKinds) {
    std::string value = snake(kind);
    const bool selected = value == form.kind;
    model.kinds.push_back({value, page.shell.l10n().t("tickets-kind-" + value), selected});
  }
  // Refers into page.shell, so the shell may be moved into the model just after the last text is
  // made.
  const auto& l10n = page.shell.l10n();
  // What a send keeps: the subject trimmed.
  const auto kept = common::char_count(common::trim_white_space(form.title));
  model.title_count = l10n.tn("tickets-subject-count", {{"count", kept}, {"max", kTitleChars}});
  model.title_count_forms = l10n.plural_forms("tickets-subject-count", "count", "{count}", {{"max", kTitleChars}});
  model.form = std::move(form);
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  return model;
}

// For single fields the first value wins and a missing one is empty. Attachment ids are collected
// from every pair with that name, and those that don't parse are dropped. The two switches need
// exactly "1".
TicketForm ticket_form(const http::Pairs& pairs) {
  TicketForm form;
  auto first = [&pairs](std::string_view key) {
    for (const auto& [name, value] : pairs)
      if (name == key) return value;
    return std::string();
  };
  form.kind = first("kind");
  form.title = first("title");
  form.body = lf(first("body"));
  form.page = first("page");
  form.arena = first("arena");
  form.set = first("set");
  for (const auto& [name, value] : pairs) {
    if (name == "attachment_ids") {
      if (auto id = common::Uuid::parse_any(value)) form.attachment_ids.push_back(*id);
    } else if (name == "logs" && value == "1") {
      form.logs = true;
    } else if (name == "diagnostics" && value == "1") {
      form.diagnostics = true;
    }
  }
  return form;
}

// Gives at most one error per field, the first that applies, and nullopt when there is none. The
// subject is measured trimmed, but the body's length counts its outer spaces: 4999 letters and two
// trailing spaces make 5001 and are too long.
std::optional<web::FormErrors> check_form(const TicketForm& form, const i18n::Localizer& l10n) {
  web::FormErrors errors;
  const auto title = common::trim_white_space(form.title);
  std::optional<std::string_view> title_code;
  if (title.empty()) title_code = "title.empty";
  else if (common::char_count(title) > kTitleChars) title_code = "title.length";
  else if (any_of_chars(title, breaks_line)) title_code = "title.line";
  if (title_code) errors = std::move(errors).with_field("title", l10n.error(*title_code));
  std::optional<std::string_view> body_code;
  if (common::trim_white_space(form.body).empty()) body_code = "body.empty";
  else if (common::char_count(form.body) > 5000) body_code = "body.length";
  if (body_code) errors = std::move(errors).with_field("body", l10n.error(*body_code));
  if (errors.empty()) return std::nullopt;
  return errors;
}

web::Page form_again(web::PlayerPage page, TicketForm form, web::FormErrors errors, int status) {
  auto model = NewPage::make(std::move(page), std::move(form));
  model.errors = std::move(errors);
  auto rendered = web::render_page<templates::tickets::new_>(model);
  // The status can be set just on a page that was drawn; a failed rendering goes on to answered as
  // it is.
  if (rendered) rendered->status = status;
  return answered(std::move(rendered));
}

web::Page form_refused(const AppState& state, web::PlayerPage page, TicketForm form, Refusal refusal) {
  if (std::holds_alternative<refusal::Off>(refusal)) return off(state, std::move(page));
  if (auto* rejected = std::get_if<refusal::Rejected>(&refusal)) {
    // Forgets the attachments the service refused, or the next send would carry the same ids and
    // be refused again.
    if (rejected->problem.code == "support.attachment_invalid") form.attachment_ids.clear();
    static constexpr std::string_view kFields[] = {"title", "body"};
    // Reads the localizer before page is moved into form_again.
    auto errors = web::FormErrors::from_problem(rejected->problem, rejected->retry_after, page.shell.l10n(), kFields);
    // Keeps a status from 100 to 999 and replaces others, so 0 becomes 422.
    const int status = rejected->status >= 100 && rejected->status <= 999 ? rejected->status : 422;
    return form_again(std::move(page), std::move(form), std::move(errors), status);
  }
  // The service couldn't be reached or used: the reason goes to the log, and the player gets a
  // general message with the form still filled in.
  if (auto* unavailable = std::get_if<refusal::Unavailable>(&refusal)) {
    common::log::warn(kLogTarget, "sending a ticket failed", {{"error", unavailable->error.display()}});
    web::FormErrors errors;
    errors.message = page.shell.l10n().t("status-unavailable");
    return form_again(std::move(page), std::move(form), std::move(errors), 503);
  }
  // Relies on the three cases above having returned; std::get throws if the refusal holds
  // something else.
  return std::get<refusal::Other>(refusal).error;
}

Task<web::Page> new_ticket(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto query = CO_TRY(http::read_query(request, kNewQuery));
  // Comes after both reads, so a request that fails there leaves the drafts as they were.
  state.drafts->clear();
  const auto kind = kind_of(query.kind);
  const auto origin = Origin::parse(query.page, query.arena, query.set);
  TicketForm form;
  // Written back from the parsed values, so the form carries the fallbacks and not the raw query.
  // An empty query gives a bug from the tickets page with logs and diagnostics on.
  form.kind = snake(kind);
  form.page = snake(origin.page);
  form.arena = origin.arena.value_or("");
  form.set = origin.set ? origin.set->text() : "";
  form.logs = form.diagnostics = kind == SupportKind::bug;
  auto model = NewPage::make(std::move(page), std::move(form));
  co_return CO_TRY(web::render_page<templates::tickets::new_>(model));
}

}  // namespace tovrin::core::routes::tickets
