// The self-hosted server's pages: its address and passwords checked,
// tested over the game-server port, and saved when the test succeeds.
#include "core/routes/setup/remote.hpp"

#include <utility>

#include "common/log.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "core/http/extract.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/setup/pages.hpp"
#include "core/routes/setup/server.hpp"
#include "core/server/off_runtime.hpp"
#include "core/setup/address.hpp"
#include "core/web/extractors.hpp"
#include "i18n/localizer.hpp"
#include "templates/setup/remote.hpp"

namespace tovrin::core::routes::setup {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::routes::setup::remote";

const http::Fields<RemoteForm> kRemoteForm{
    http::text("host", &RemoteForm::host), http::text("port", &RemoteForm::port),
    http::text("rcon", &RemoteForm::rcon), http::text("join", &RemoteForm::join),
    http::field("public_ack", &RemoteForm::public_ack)};

// White space anywhere, a quote or a semicolon: what a console line cannot carry.
bool join_fits(std::string_view join) {
  for (std::size_t i = 0; i < join.size();) {
    const auto d = common::decode_utf8(join, i);
    if (common::is_white_space(d.cp) || d.cp == '"' || d.cp == '\'' || d.cp == ';') return false;
    i += d.length;
  }
  return true;
}

bool public_host(std::string_view host) {
  const std::string_view trimmed = common::trim_white_space(host);
  return !trimmed.empty() && core::setup::address::parse_address(trimmed, "1") &&
         !core::setup::address::is_private_address(trimmed);
}

}  // namespace

std::expected<Checked, web::FormErrors> check(const RemoteForm& form, const i18n::Localizer& l10n) {
  if (!join_fits(form.join)) return std::unexpected(web::FormErrors{}.with_field("join", l10n.t("setup-remote-join-invalid")));
  auto address = core::setup::address::parse_address(form.host, form.port);
  if (!address) {
    web::FormErrors errors;
    errors.message = l10n.t(server::text_key(address.error()));
    return std::unexpected(std::move(errors));
  }
  if (form.rcon.empty()) return std::unexpected(web::FormErrors{}.with_field("rcon", l10n.t("setup-remote-rcon-required")));
  ports::RemoteSecret secret{form.rcon, form.join.empty() ? std::nullopt : std::optional(form.join)};
  return Checked{std::move(address->host), address->port, std::move(secret)};
}

Task<std::expected<TestResult, server::JobFailed>> ask(AppState& state, const Checked& checked,
                                                       const i18n::Localizer& l10n) {
  auto job = [port = state.game_server, checked] { return port->test_remote(checked.host, checked.port, checked.secret); };
  auto answer = CO_TRY(co_await server::off_runtime(std::move(job)));
  if (answer) co_return TestResult{l10n.ts("setup-remote-ok", {{"version", *answer}}), true};
  common::log::info(kTarget, "setup.remote: the test failed", {{"code", std::string(server::code(answer.error()))}});
  co_return TestResult{l10n.t(server::text_key(answer.error())), false};
}

std::expected<http::Response, web::WebError> render(AppState& state, web::SetupPage page, const RemoteForm& form,
                                                    web::FormErrors errors, std::optional<TestResult> test) {
  RemotePage model;
  model.shell = std::move(page.shell);
  model.host = std::string(common::trim_white_space(form.host));
  model.port = std::string(common::trim_white_space(form.port));
  model.rcon = form.rcon;
  model.join = form.join;
  model.errors = std::move(errors);
  model.needs_ack = public_host(form.host);
  model.acknowledged = form.public_ack.has_value();
  model.test_ok = test && test->ok;
  model.test = std::move(test);
  model.instructions_url = instructions_url(state);
  return web::render_page<templates::setup::remote>(model);
}

Task<web::Page> remote_show(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::SetupPage::from(state, request));
  if (auto back = needs_cs2(state)) co_return std::move(*back);
  RemoteForm form;
  form.port = "27015";
  const auto setup = state.setup->load();
  if (const auto* saved = std::get_if<core::setup::RemoteServer>(&setup.server)) {
    form.host = saved->host;
    form.port = std::to_string(saved->port);
  }
  const web::FormErrors none;
  co_return CO_TRY(render(state, std::move(page), form, none, std::nullopt));
}

namespace {

// The test, and with `save` the saving of a server that answered.
Task<web::Page> submit(AppState& state, http::Request& request, bool save) {
  auto page = CO_TRY(co_await web::SetupPage::from(state, request));
  auto form = CO_TRY(http::read_form(request, kRemoteForm));
  if (auto back = needs_cs2(state)) co_return std::move(*back);
  const auto& l10n = page.shell.l10n();
  auto checked = check(form, l10n);
  if (!checked) co_return CO_TRY(render(state, std::move(page), form, std::move(checked.error()), std::nullopt));
  const web::FormErrors none;
  if (!core::setup::address::is_private_address(checked->host) && !form.public_ack)
    co_return CO_TRY(render(state, std::move(page), form, none, std::nullopt));
  auto result = CO_TRY(co_await ask(state, *checked, l10n));
  if (!save || !result.ok) co_return CO_TRY(render(state, std::move(page), form, none, std::move(result)));
  const bool kept = state.setup->save_remote_secret(checked->secret) &&
                    state.setup->update([&](core::setup::SetupFile& setup) {
                      setup.server = core::setup::RemoteServer{checked->host, checked->port};
                      setup.later = false;
                      setup.done = true;
                    });
  if (kept) co_return http::Response::redirect("/dashboard");
  common::log::warn(kTarget, "setup.remote: the setup could not be written", {{"code", "write_denied"}});
  web::FormErrors errors;
  errors.message = l10n.t("server-error-write-denied");
  co_return CO_TRY(render(state, std::move(page), form, std::move(errors), std::move(result)));
}

}  // namespace

Task<web::Page> remote_test(AppState& state, http::Request& request) { co_return co_await submit(state, request, false); }

Task<web::Page> remote_save(AppState& state, http::Request& request) { co_return co_await submit(state, request, true); }

}  // namespace tovrin::core::routes::setup
