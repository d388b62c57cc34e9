/*
 * Switches the language of the pages and, for a signed-in player, saves it to the account. The
 * local switch comes first and does not depend on the service: a failed save is at most logged,
 * and the player returns to the same page either way.
 */
#include "common/log.hpp"
#include "core/http/extract.hpp"
#include "core/routes/signed_out/pages_routes.hpp"
#include "core/session/session.hpp"
#include "core/web/lang.hpp"
#include "core/web/request.hpp"
#include "core/web/service.hpp"
#include "i18n/texts.hpp"

namespace tovrin::core::routes::signed_out::locale {
namespace {

constexpr std::string_view kLocaleTarget = "tovrin_launcher_core::routes::locale";

struct SwitchForm {
  std::string locale;
  std::string next;
};
const http::Fields<SwitchForm> kSwitchForm{
    http::text("locale", &SwitchForm::locale),
    http::text("next", "back", &SwitchForm::next),
};

}  // namespace

Task<web::Page> switch_language(AppState& state, http::Request& request) {
  const web::Lang lang = web::Lang::of(state);
  auto form = CO_TRY(http::read_form(request, kSwitchForm));
  const std::string back = web::back_or(form.next, "/");
  // A locale the current texts do not admit changes nothing: neither the state nor the account is
  // touched.
  if (!lang.texts->locales().admits(form.locale, false)) co_return http::Response::redirect(lang.href(back));
  state.set_locale(form.locale);
  auto token = state.session->token();
  if (!token) co_return http::Response::redirect(back);
  // Built on the same texts the form's locale was checked against, so the service call already
  // goes out in the new language.
  const web::Lang chosen = web::Lang::make(lang.texts, form.locale);
  contract::me::UpdateMeRequest body;
  body.locale = form.locale;
  const auto ctx = web::api_context(chosen.code, token, web::request_id(request.headers), state.country);
  auto saved = co_await web::ask(state, &web::ApiClient::update_me, ctx, body);
  // A 401 only says that the session is no longer accepted, so it is left out of the warning
  // below.
  const bool refused = !saved && saved.error().kind() == contract::ClientError::Kind::Api && saved.error().status() == 401;
  if (!saved && !refused)
    common::log::warn(kLocaleTarget, "saving the account language failed; switching anyway",
                      {{"error", saved.error().display()}});
  co_return http::Response::redirect(back);
}

}  // namespace tovrin::core::routes::signed_out::locale
