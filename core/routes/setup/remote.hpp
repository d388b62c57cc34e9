// The self-hosted server's set-up pages: GET "/setup/server/remote", POST
// "/setup/server/remote/test" (check and test, nothing saved) and POST
// "/setup/server/remote" (check, test, and save when the test succeeds).
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "core/ports/records.hpp"
#include "core/routes/setup/pages.hpp"
#include "core/runtime/task.hpp"
#include "core/server/off_runtime.hpp"
#include "core/state/app_state.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::setup {

struct RemoteForm {
  std::string host;
  std::string port;
  std::string rcon;
  std::string join;
  std::optional<std::string> public_ack;  // any value: the box was ticked
};

struct Checked {
  std::string host;
  std::uint16_t port = 0;
  ports::RemoteSecret secret;  // the join password only when one was typed
};

// The first failing rule decides: the join password's characters, the
// address, a missing RCON password.
std::expected<Checked, web::FormErrors> check(const RemoteForm& form, const i18n::Localizer& l10n);
// One test of the server on the blocking pool; a failure is logged with its code.
Task<std::expected<TestResult, server::JobFailed>> ask(AppState& state, const Checked& checked,
                                                       const i18n::Localizer& l10n);
std::expected<http::Response, web::WebError> render(AppState& state, web::SetupPage page, const RemoteForm& form,
                                                    web::FormErrors errors, std::optional<TestResult> test);

Task<web::Page> remote_show(AppState& state, http::Request& request);
Task<web::Page> remote_test(AppState& state, http::Request& request);
Task<web::Page> remote_save(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::setup
