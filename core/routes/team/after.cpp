/*
 * Turns the outcome of a team action into the player's next page. refusal_code separates refusals
 * a player can be told about from real failures; after flashes the former and returns the latter
 * as the request's own error.
 */
#include "core/routes/team/after.hpp"

#include <algorithm>
#include <array>

#include "core/routes/team/page.hpp"
#include "core/state/flash.hpp"
#include "core/web/lang.hpp"
#include "core/web/page.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::team {
namespace {

constexpr std::array<std::string_view, 6> kTeamRefusals{
    "team.not_found",          "team.not_owner",         "team.already_owner",
    "team.owner_has_team",     "team.member_not_found",  "team.cannot_remove_owner"};

}  // namespace

std::optional<std::string> refusal_code(const contract::ClientError& error) {
  const contract::Problem* problem = error.problem();
  if (error.kind() != contract::ClientError::Kind::Api || problem == nullptr) return std::nullopt;
  // A missing status becomes 0, which matches neither special case, so only the list of team
  // refusals can still apply.
  const auto status = error.status().value_or(0);
  if (status == 422) {
    // A field error is more telling than the general code: a 422 listing "name.invalid" gives
    // that, while one with only other field codes gives the problem's own code.
    for (const auto& [field, codes] : problem->errors)
      for (const auto& code : codes)
        if (code == "name.invalid" || code == "role.invalid") return code;
    return problem->code;
  }
  if (status == 429) return "rate_limited";
  if (std::find(kTeamRefusals.begin(), kTeamRefusals.end(), problem->code) != kTeamRefusals.end())
    return problem->code;
  return std::nullopt;
}

web::Page after(const AppState& state, const std::expected<void, contract::ClientError>& outcome,
                std::string_view success) {
  if (outcome) {
    state.flash(web::Flash(std::string(success)));
    return http::Response::redirect(kTeamPage);
  }
  auto code = refusal_code(outcome.error());
  if (!code) return outcome.error();
  const web::Lang lang = web::Lang::of(state);
  std::string key = i18n::localizer::error_key(*code);
  // A code without a text in the current language would have nothing to show, so the general
  // message replaces it.
  if (!lang.l10n().has(key)) key = "error-unknown";
  state.flash(web::Flash(std::move(key)));
  return http::Response::redirect(kTeamPage);
}

}  // namespace tovrin::core::routes::team
