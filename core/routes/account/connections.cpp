#include "core/routes/account/connections.hpp"

#include <cstdlib>

#include "common/log.hpp"
#include "common/white_space.hpp"
#include "core/http/extract.hpp"
#include "core/routes/account/common.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/account/connections.hpp"

namespace tovrin::core::routes::account {
namespace {

using contract::ClientError;
using contract::faceit::FaceitOverview;
using contract::faceit::FaceitSyncStatus;
using contract::valve::ValveLinkStatus;
using contract::valve::ValveOverview;

constexpr std::string_view kConnectionsPage = "/dashboard/connections";

// The two codes live only in this record and the body sent from it; the
// share code also in the page that refuses them.
struct ValveForm {
  std::string auth_code;
  std::string share_code;
};
const http::Fields<ValveForm> kValveForm{http::text("auth_code", &ValveForm::auth_code),
                                         http::text("share_code", &ValveForm::share_code)};

bool refused_session(const ClientError& error) {
  return error.kind() == ClientError::Kind::Api && error.status() == 401;
}

// One link read: the overview, none after a logged failure, or the
// signed-out error for a refused session.
template <class T>
std::expected<std::optional<T>, web::WebError> link_state(std::expected<T, ClientError> read, std::string_view warning) {
  if (read) return std::optional<T>(std::move(*read));
  if (refused_session(read.error())) return std::unexpected(web::WebError::signed_out());
  common::log::warn(kLogTarget, warning, {{"error", read.error().display()}});
  return std::optional<T>();
}

std::string checked_line(const i18n::Localizer& l10n, contract::Timestamp at, std::chrono::system_clock::time_point now) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - at).count();
  if (elapsed < 60) return l10n.t("connections-valve-checked-now");
  if (elapsed < 3600)
    return l10n.tn("connections-valve-checked-minutes", {{"count", static_cast<std::uint64_t>(elapsed / 60)}});
  if (elapsed < 86400)
    return l10n.tn("connections-valve-checked-hours", {{"count", static_cast<std::uint64_t>(elapsed / 3600)}});
  return l10n.ts("connections-valve-checked-date", {{"date", l10n.date(at)}});
}

std::optional<std::string_view> faceit_refusal(const ClientError& error) {
  if (error.kind() != ClientError::Kind::Api || error.problem() == nullptr) return std::nullopt;
  const std::string& code = error.problem()->code;
  switch (*error.status()) {
    case 409:
      if (code == "faceit.account_taken") return "flash-error-faceit-taken";
      if (code == "faceit.already_linked") return "flash-error-faceit-already-linked";
      return std::nullopt;
    case 422:
      if (code == "faceit.account_not_found") return "flash-error-faceit-not-found";
      return std::nullopt;
    case 429: return "flash-error-rate-limited";
    case 502: return "flash-error-faceit-upstream";
    case 503: return "flash-error-faceit-unavailable";
    default: return std::nullopt;
  }
}

}  // namespace

SteamCard SteamCard::make(const contract::me::Me& me) {
  return {me.steam.nickname, me.steam.steam_id64, me.steam.profile_url ? profile_link(*me.steam.profile_url) : std::nullopt};
}

FaceitCard FaceitCard::make(const i18n::Localizer& l10n, const std::optional<FaceitOverview>& overview) {
  FaceitCard card;
  if (!overview) {
    card.state = "error";
    return card;
  }
  if (!overview->account) {
    card.state = overview->available ? "unlinked" : "unavailable";
    return card;
  }
  const auto& account = *overview->account;
  switch (account.status) {
    case FaceitSyncStatus::active: card.state = account.last_synced_at ? "active" : "syncing"; break;
    case FaceitSyncStatus::steam_mismatch: card.state = "steam_mismatch"; break;
    case FaceitSyncStatus::not_found: card.state = "not_found"; break;
  }
  if (account.skill_level && account.elo)
    card.level = l10n.tn("connections-faceit-level",
                         {{"level", magnitude(*account.skill_level)}, {"elo", magnitude(*account.elo)}});
  if (account.last_synced_at)
    card.facts = l10n.t("connections-faceit-synced") + " " + l10n.number(account.matches_synced) + " " +
                 l10n.tn("connections-faceit-matches", {{"count", magnitude(account.matches_synced)}}) + " · " +
                 l10n.t("connections-faceit-last") + " " + l10n.date(*account.last_synced_at);
  card.nickname = account.nickname;
  card.profile_url = profile_link(account.profile_url);
  return card;
}

ValveCard ValveCard::make(const i18n::Localizer& l10n, const std::optional<ValveOverview>& overview,
                          web::FormErrors errors, std::chrono::system_clock::time_point now) {
  ValveCard card;
  card.errors = std::move(errors);
  card.pill_tone = "none";
  card.pill_icon = "dots";
  std::string_view pill = "connections-valve-pill-none";
  if (!overview) {
    card.state = "error";
  } else if (!overview->link) {
    card.state = overview->available ? "unlinked" : "unavailable";
    card.show_form = overview->available;
  } else {
    const auto& link = *overview->link;
    card.show_disconnect = true;
    if (link.status == ValveLinkStatus::active) {
      card.state = link.last_synced_at ? "active" : "syncing";
      if (link.last_synced_at) {
        card.pill_tone = "active";
        card.pill_icon = "check";
        pill = "connections-valve-pill-active";
        card.checked = checked_line(l10n, *link.last_synced_at, now);
      } else {
        pill = "connections-valve-pill-syncing";
      }
      card.facts = std::pair(l10n.number(link.matches_found),
                             l10n.tn("connections-valve-found", {{"count", magnitude(link.matches_found)}}));
    } else {
      card.state = link.status == ValveLinkStatus::code_rejected ? "code_rejected" : "share_code_expired";
      card.pill_tone = "attention";
      card.pill_icon = "alert";
      pill = "connections-valve-pill-attention";
      card.show_form = overview->available;
      if (link.matches_found != 0)
        card.kept = l10n.tn("connections-valve-kept", {{"count", magnitude(link.matches_found)}});
    }
  }
  card.pill_label = l10n.t(pill);
  return card;
}

Task<std::expected<http::Response, web::WebError>> render_connections(const AppState& state, web::PlayerPage page,
                                                                     web::FormErrors errors, std::string share_code) {
  auto [faceit_read, valve_read] =
      co_await when_all(web::ask(state, &contract::ApiClient::me_faceit, page.context),
                        web::ask(state, &contract::ApiClient::valve_overview, page.context));
  auto faceit = CO_TRY(link_state(std::move(faceit_read), "reading the FACEIT link failed"));
  auto valve = CO_TRY(link_state(std::move(valve_read), "reading the Valve link failed"));

  ConnectionsPage model;
  model.localizer = page.shell.lang.localizer;
  const auto& l10n = *model.localizer;
  model.faceit = FaceitCard::make(l10n, faceit);
  model.valve = ValveCard::make(l10n, valve, std::move(errors), std::chrono::system_clock::now());
  model.valve.share_code = std::move(share_code);
  model.steam = SteamCard::make(page.me);
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  co_return web::render_page<templates::account::connections>(model);
}

std::optional<std::pair<int, web::FormErrors>> valve_refusal(const ClientError& error, const i18n::Localizer& l10n) {
  if (error.kind() != ClientError::Kind::Api || error.problem() == nullptr) return std::nullopt;
  const auto& problem = *error.problem();
  const int status = *error.status();
  const auto overall = [&] {
    web::FormErrors errors;
    errors.message = web::problem_message(problem, error.retry_after(), l10n);
    return std::optional(std::pair(status, std::move(errors)));
  };
  if (status == 422 && problem.code == "validation.failed") {
    static constexpr std::string_view kFields[] = {"auth_code", "share_code"};
    return std::pair(status, web::FormErrors::from_problem(problem, std::nullopt, l10n, kFields));
  }
  if (status == 422 && problem.code == "valve.code_rejected")
    return std::pair(status, web::FormErrors{}.with_field("auth_code", l10n.error(problem.code)));
  if (status == 422 && problem.code == "valve.share_code_expired")
    return std::pair(status, web::FormErrors{}.with_field("share_code", l10n.error(problem.code)));
  if (status == 429) return overall();
  if (status == 502 && problem.code == "valve.upstream_failed") return overall();
  if (status == 503 && problem.code == "valve.unavailable") return overall();
  return std::nullopt;
}

Task<web::Page> connections(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  web::FormErrors none;
  co_return CO_TRY(co_await render_connections(state, std::move(page), std::move(none)));
}

Task<web::Page> faceit_connect(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto linked = co_await web::ask(state, &contract::ApiClient::faceit_link, page.context);
  if (linked) co_return co_await flash_and_show(state, kConnectionsPage, "flash-faceit-connected");
  if (auto flash = faceit_refusal(linked.error())) co_return co_await flash_and_show(state, kConnectionsPage, *flash);
  co_return linked.error();
}

Task<web::Page> faceit_disconnect(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto unlinked = co_await web::ask(state, &contract::ApiClient::faceit_unlink, page.context);
  if (gone(unlinked)) co_return co_await flash_and_show(state, kConnectionsPage, "flash-faceit-disconnected");
  co_return unlinked.error();
}

Task<web::Page> valve_connect(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto form = CO_TRY(http::read_form(request, kValveForm));
  const contract::valve::ValveLinkRequest body{std::string(common::trim_white_space(form.auth_code)),
                                               std::string(common::trim_white_space(form.share_code))};
  auto linked = co_await web::ask(state, &contract::ApiClient::valve_link, page.context, body);
  if (linked) co_return co_await flash_and_show(state, kConnectionsPage, "flash-valve-connected");
  auto refusal = valve_refusal(linked.error(), page.shell.l10n());
  if (!refusal) co_return linked.error();
  auto response =
      CO_TRY(co_await render_connections(state, std::move(page), std::move(refusal->second), std::move(form.share_code)));
  response.status = refusal->first;
  co_return response;
}

Task<web::Page> valve_disconnect(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto unlinked = co_await web::ask(state, &contract::ApiClient::valve_unlink, page.context);
  if (gone(unlinked)) co_return co_await flash_and_show(state, kConnectionsPage, "flash-valve-disconnected");
  co_return unlinked.error();
}

}  // namespace tovrin::core::routes::account
