/*
 * Sorts failed service calls into four outcomes and renders those that replace a ticket page.
 * classify() decides by error kind, status and problem code; refused() turns the outcome into an
 * answer for pages without a form. off() disables the shared badge before copying its value to the
 * shell, then hands its texts to notice().
 */
#include "core/routes/tickets/refusal.hpp"

#include "common/log.hpp"
#include "core/support/badge.hpp"
#include "core/web/form_errors.hpp"
#include "i18n/localizer.hpp"
#include "templates/tickets/off.hpp"

namespace tovrin::core::routes::tickets {

Refusal classify(contract::ClientError error) {
  using Kind = contract::ClientError::Kind;
  switch (error.kind()) {
    case Kind::InvalidBaseUrl: return refusal::Other{web::WebError::from(error)};
    case Kind::Transport: return refusal::Unavailable{std::move(error)};
    case Kind::Api: {
      // Relies on an Api error carrying both a status and a problem.
      const auto status = *error.status();
      if (status == 409 || status == 413 || status == 415 || status == 422 || status == 429)
        return refusal::Rejected{status, *error.problem(), error.retry_after()};
      // Must stand before the 5xx test, which would otherwise take it for an outage. A 503 with
      // another code goes on to Unavailable.
      if (status == 503 && error.problem()->code == "support.disabled") return refusal::Off{};
      if (status >= 500 && status <= 599) return refusal::Unavailable{std::move(error)};
      return refusal::Other{web::WebError::from(error)};
    }
    case Kind::UnexpectedStatus: {
      const auto status = *error.status();
      // No problem is read for this kind, so a 422 arriving here becomes Other, not Rejected.
      if (status >= 500 && status <= 599) return refusal::Unavailable{std::move(error)};
      return refusal::Other{web::WebError::from(error)};
    }
  }
  return refusal::Other{web::WebError::internal()};
}

web::Page answered(std::expected<http::Response, web::WebError> rendered) {
  if (!rendered) return rendered.error();
  return std::move(*rendered);
}

web::Page notice(web::PlayerPage page, int status, std::string title, std::string text) {
  OffPage model{std::move(page.shell), std::move(page.me), std::move(title), std::move(text)};
  auto rendered = web::render_page<templates::tickets::off>(model);
  // A failed render keeps its own error; the status applies to a finished page alone.
  if (rendered) rendered->status = status;
  return answered(std::move(rendered));
}

web::Page off(const AppState& state, web::PlayerPage page) {
  state.ticket_badge->disable();
  page.shell.show_tickets(state.ticket_badge->value());
  const auto& l10n = page.shell.l10n();
  // Both texts are made before the page, which owns the localizer's shell, is moved.
  std::string title = l10n.t("tickets-off-title");
  std::string text = l10n.t("tickets-off");
  return notice(std::move(page), 503, std::move(title), std::move(text));
}

web::Page refused(const AppState& state, contract::ClientError error, web::PlayerPage page) {
  auto sorted = classify(std::move(error));
  if (std::holds_alternative<refusal::Off>(sorted)) return off(state, std::move(page));
  if (auto* rejected = std::get_if<refusal::Rejected>(&sorted)) {
    // Of the rejections only 429 gets a notice, worded with the retry time. The rest are logged
    // and become an internal error.
    if (rejected->status == 429) {
      const auto& l10n = page.shell.l10n();
      std::string text = web::problem_message(rejected->problem, rejected->retry_after, l10n);
      std::string title = l10n.t("tickets-title");
      return notice(std::move(page), 429, std::move(title), std::move(text));
    }
    static common::log::Limited limited;  // once per page while the cause lasts
    limited.warn(kLogTarget, "a ticket page was refused",
                 {{"status", std::to_string(rejected->status)}, {"code", rejected->problem.code}});
    return web::WebError::internal();
  }
  if (auto* unavailable = std::get_if<refusal::Unavailable>(&sorted)) return web::WebError::from(unavailable->error);
  return std::get<refusal::Other>(sorted).error;
}

}  // namespace tovrin::core::routes::tickets
