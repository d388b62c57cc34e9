#include "core/routes/account/profile.hpp"

#include "core/http/extract.hpp"
#include "core/routes/account/common.hpp"
#include "core/web/service.hpp"
#include "templates/account/profile.hpp"

namespace tovrin::core::routes::account {
namespace {

using contract::ClientError;

struct EmailForm {
  std::string email;
  std::string current_password;
};
const http::Fields<EmailForm> kEmailForm{http::text("email", &EmailForm::email),
                                         http::text("current_password", &EmailForm::current_password)};

}  // namespace

ProfilePage ProfilePage::load(web::PlayerPage page) {
  ProfilePage model;
  model.localizer = page.shell.lang.localizer;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  return model;
}

Task<web::Page> profile(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  co_return CO_TRY(web::render_page<templates::account::profile>(ProfilePage::load(std::move(page))));
}

Task<web::Page> change_email(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto form = CO_TRY(http::read_form(request, kEmailForm));
  contract::me::ChangeEmailRequest body{form.email, std::nullopt};
  if (!form.current_password.empty()) body.current_password = std::move(form.current_password);
  auto sent = co_await web::ask(state, &contract::ApiClient::change_email, page.context, std::move(body));
  if (sent) co_return co_await flash_and_show(state, "/dashboard/profile", "flash-email-sent");
  const ClientError& error = sent.error();
  const auto status = error.status().value_or(0);
  if (error.kind() != ClientError::Kind::Api || (status != 422 && status != 429)) co_return error;
  auto model = ProfilePage::load(std::move(page));
  static constexpr std::string_view kFields[] = {"email", "current_password"};
  model.errors = web::FormErrors::from_problem(*error.problem(), error.retry_after(), *model.localizer, kFields);
  model.email = std::move(form.email);
  auto response = CO_TRY(web::render_page<templates::account::profile>(model));
  response.status = status;
  co_return response;
}

}  // namespace tovrin::core::routes::account
