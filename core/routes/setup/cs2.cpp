// GET "/setup", POST "/setup/later" and the CS2 folder step: the scan's
// page, the choice of a found folder, the folder dialog and Steam's
// install link.
#include "core/routes/setup/cs2.hpp"

#include <utility>
#include <variant>

#include "common/log.hpp"
#include "core/http/extract.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/setup/pages.hpp"
#include "core/runtime/task.hpp"
#include "core/server/off_runtime.hpp"
#include "core/setup/folder.hpp"
#include "core/state/flash.hpp"
#include "core/web/extractors.hpp"
#include "core/web/lang.hpp"
#include "i18n/localizer.hpp"
#include "templates/setup/cs2.hpp"

namespace tovrin::core::routes::setup {
namespace {

constexpr std::string_view kCs2Target = "tovrin_launcher_core::routes::setup::cs2";

struct ChooseForm {
  std::string root;
};
const http::Fields<ChooseForm> kChooseForm{http::text("root", &ChooseForm::root)};

http::Response go(std::string_view location) { return http::Response::redirect(location); }

}  // namespace

Task<web::Page> index(AppState& state, http::Request&) {
  const auto saved = state.setup->load();
  if (!saved.cs2_folder) co_return go("/setup/cs2");
  const bool chosen = !std::holds_alternative<core::setup::NoServer>(saved.server);
  if (chosen && saved.done) co_return go("/dashboard");
  if (std::holds_alternative<core::setup::LocalServer>(saved.server)) co_return go("/setup/server/local");
  co_return go("/setup/server");
}

Task<web::Page> later(AppState& state, http::Request&) {
  if (state.setup->update([](core::setup::SetupFile& setup) { setup.later = true; })) co_return go("/dashboard");
  common::log::warn("tovrin_launcher_core::routes::setup", "setup: the setup file could not be written",
                    {{"code", "write_denied"}});
  state.flash(web::Flash(std::string(core::setup::kWriteDenied)));
  co_return go("/setup");
}

Task<web::Page> cs2_show(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::SetupPage::from(state, request));
  auto job = [finder = state.cs2_finder] { return finder->scan(); };
  auto scan = CO_TRY(co_await server::off_runtime(std::move(job)));
  Cs2Page model{std::move(page.shell), {}, static_cast<std::uint8_t>(scan.index())};
  if (const auto* ready = std::get_if<ports::scan::Ready>(&scan))
    for (const auto& install : ready->installs) model.installs.push_back(ports::folder_text(install.folder));
  co_return CO_TRY(web::render_page<templates::setup::cs2>(model));
}

Task<web::Page> cs2_choose(AppState& state, http::Request& request) {
  auto form = CO_TRY(http::read_form(request, kChooseForm));
  // Only a folder a fresh scan still reports ready, and the finder accepts.
  auto job = [finder = state.cs2_finder, root = std::move(form.root)]() -> std::optional<ports::Cs2Install> {
    auto scan = finder->scan();
    const auto* ready = std::get_if<ports::scan::Ready>(&scan);
    if (!ready) return std::nullopt;
    for (const auto& install : ready->installs) {
      if (ports::folder_text(install.folder) != root) continue;
      auto checked = finder->check_folder(install.folder);
      if (!checked) return std::nullopt;
      return std::move(*checked);
    }
    return std::nullopt;
  };
  auto found = CO_TRY(co_await server::off_runtime(std::move(job)));
  if (!found) {
    state.flash(web::Flash(std::string(core::setup::kNotCs2)));
    co_return go("/setup/cs2");
  }
  co_return go(save_folder(state, found->folder) ? "/setup" : "/setup/cs2");
}

Task<web::Page> cs2_pick(AppState& state, http::Request&) {
  auto picked = CO_TRY(co_await pick_folder(state));
  if (const auto* install = std::get_if<ports::Cs2Install>(&picked))
    co_return go(save_folder(state, install->folder) ? "/setup" : "/setup/cs2");
  co_return go("/setup/cs2");
}

Task<web::Page> cs2_install(AppState& state, http::Request&) {
  // Steam's start may take a while: on the blocking pool, not a page's worker.
  auto opened = co_await blocking([opener = state.opener] { return opener->open_steam_install(); });
  if (!opened) {
    common::log::warn(kCs2Target, "failed to open the Steam install link", {{"error", opened.error()}});
    state.flash(web::Flash("launcher-browser-failed"));
  }
  co_return go("/setup/cs2");
}

Task<std::expected<core::setup::Picked, server::JobFailed>> pick_folder(AppState& state) {
  const auto lang = web::Lang::of(state);
  auto texts = core::setup::dialog_texts(lang.l10n(), lang.code);
  auto picked = co_await core::setup::pick_folder(state.folder_dialog, state.cs2_finder, std::move(texts));
  if (picked && std::holds_alternative<ports::FolderProblem>(*picked))
    state.flash(web::Flash(std::string(core::setup::kNotCs2)));
  co_return picked;
}

bool save_folder(AppState& state, const std::filesystem::path& folder) {
  if (core::setup::save_folder(*state.setup, folder)) return true;
  state.flash(web::Flash(std::string(core::setup::kWriteDenied)));
  return false;
}

}  // namespace tovrin::core::routes::setup
