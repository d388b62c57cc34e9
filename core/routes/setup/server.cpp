// Step 2 of the wizard: the server choice, choosing the local server and
// following its preparation.
#include "core/routes/setup/server.hpp"

#include <utility>
#include <variant>

#include "common/log.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/setup/pages.hpp"
#include "core/state/flash.hpp"
#include "core/web/extractors.hpp"
#include "i18n/localizer.hpp"
#include "templates/setup/progress.hpp"
#include "templates/setup/server.hpp"

namespace tovrin::core::routes::setup {
namespace {

namespace st = server::state;

std::string_view unavailable_key(server::UnavailableReason reason) {
  return reason == server::UnavailableReason::NoLayer ? "setup-server-unavailable-layer"
                                                      : "setup-server-unavailable-soon";
}

constexpr std::string_view kStepKeys[] = {"server-prepare-download", "server-prepare-verify",
                                          "server-prepare-folder", "server-starting"};

// The four rows: the steps before `current` done, `current` under way,
// the rest pending (`current` past the end: all done; none: all pending).
std::vector<Progress> rows(const i18n::Localizer& l10n, std::optional<std::size_t> current) {
  std::vector<Progress> out;
  for (std::size_t i = 0; i < std::size(kStepKeys); ++i) {
    std::string_view state = "pending";
    if (current) state = i < *current ? "done" : i == *current ? "current" : "pending";
    out.push_back({l10n.t(kStepKeys[i]), state});
  }
  return out;
}

}  // namespace

std::string instructions_url(const AppState& state) { return state.config->app_url + "/go/self-hosted-server"; }

std::optional<http::Response> needs_cs2(const AppState& state) {
  if (state.setup->load().cs2_folder) return std::nullopt;
  return http::Response::redirect("/setup/cs2");
}

Task<web::Page> server_show(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::SetupPage::from(state, request));
  if (auto back = needs_cs2(state)) co_return std::move(*back);
  ChoicePage model;
  model.shell = std::move(page.shell);
  model.instructions = instructions_url(state);
  if (auto reason = state.game_server->local_available()) model.local_note = model.shell.l10n().t(unavailable_key(*reason));
  co_return CO_TRY(web::render_page<templates::setup::server>(model));
}

Task<web::Page> choose_local(AppState& state, http::Request&) {
  if (auto back = needs_cs2(state)) co_return std::move(*back);
  if (state.game_server->local_available()) co_return http::Response::redirect("/setup/server");
  const bool kept = state.setup->update([](core::setup::SetupFile& setup) {
    setup.server = core::setup::LocalServer{true};
    setup.done = false;
  });
  if (!kept) {
    common::log::warn("tovrin_launcher_core::routes::setup::server", "setup: the setup file could not be written",
                      {{"code", "write_denied"}});
    state.flash(web::Flash("server-error-write-denied"));
    co_return http::Response::redirect("/setup/server");
  }
  state.setup->clear_remote_secret();
  state.game_server->prepare();
  co_return http::Response::redirect("/setup/server/local");
}

Task<web::Page> progress(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::SetupPage::from(state, request));
  if (auto back = needs_cs2(state)) co_return std::move(*back);
  if (state.setup->load().complete()) co_return http::Response::redirect("/dashboard");
  ProgressPage model;
  model.shell = std::move(page.shell);
  const auto& l10n = model.shell.l10n();
  if (auto reason = state.game_server->local_available()) {
    model.message = l10n.t(unavailable_key(*reason));
    model.unavailable = true;
    co_return CO_TRY(web::render_page<templates::setup::progress>(model));
  }
  const server::ServerState now = state.game_server->state();
  if (const auto* preparing = std::get_if<st::Preparing>(&now)) {
    model.rows = rows(l10n, static_cast<std::size_t>(preparing->step));
  } else if (std::holds_alternative<st::Starting>(now)) {
    model.rows = rows(l10n, 3);
  } else {
    model.rows = rows(l10n, std::nullopt);
    if (const auto* failed = std::get_if<st::PrepareFailed>(&now)) model.message = l10n.t(server::text_key(failed->error));
    if (const auto* failed = std::get_if<st::Failed>(&now)) {
      model.message = l10n.t(server::text_key(failed->error));
      model.lines = failed->lines;
    }
  }
  const bool busy = std::holds_alternative<st::Preparing>(now) || std::holds_alternative<st::Starting>(now);
  model.refresh = busy || !model.message;
  model.retry = !busy;
  co_return CO_TRY(web::render_page<templates::setup::progress>(model));
}

}  // namespace tovrin::core::routes::setup
