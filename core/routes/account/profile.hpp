// The profile: GET "/dashboard/profile" with the account's e-mail addresses,
// and POST "/dashboard/profile/email", which asks the service to send a
// confirmation to a new address. The current password never enters a page
// or a log line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/extractors.hpp"
#include "core/web/form_errors.hpp"
#include "core/web/page.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::account {

struct ProfilePage {
  web::Shell shell;
  contract::me::Me me;
  std::string email;  // the new-address input, as typed after a refusal
  web::FormErrors errors;
  std::shared_ptr<const i18n::Localizer> localizer;
  std::string_view active_nav = "profile";

  static ProfilePage load(web::PlayerPage page);
};

Task<web::Page> profile(AppState& state, http::Request& request);
Task<web::Page> change_email(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::account
