#include <string>
#include <utility>

#include "common/uuid.hpp"
#include "common/white_space.hpp"
#include "core/http/extract.hpp"
#include "core/matches/decimal.hpp"
#include "core/matches/download/downloads.hpp"
#include "core/matches/matches.hpp"
#include "core/routes/matches/background.hpp"
#include "core/routes/matches/handlers.hpp"
#include "core/routes/matches/shared.hpp"
#include "core/runtime/runtime.hpp"
#include "core/web/extractors.hpp"

namespace tovrin::core::routes::matches {
namespace {

struct DownloadForm {
  std::string match;
  std::optional<std::string> next;
};

const http::Fields<BackForm> kBackForm{http::field("next", &BackForm::next)};
const http::Fields<SettingsForm> kSettingsForm{http::text("budget_gb", &SettingsForm::budget_gb),
                                               http::field("watch_downloads", &SettingsForm::watch_downloads),
                                               http::field("next", &SettingsForm::next)};
const http::Fields<DownloadForm> kDownloadForm{http::field("match", &DownloadForm::match),
                                               http::field("next", &DownloadForm::next)};

constexpr std::uint64_t kMaxBudgetGb = 100000;

// The match the list remembered from the service, with its game's match id.
std::optional<std::pair<common::Uuid, std::string>> remembered(const AppState& state, const DownloadForm& form) {
  auto id = common::Uuid::parse(common::trim_white_space(form.match));
  if (!id || !state.downloads) return std::nullopt;
  auto game_id = state.downloads->reported(*id);
  if (!game_id) return std::nullopt;
  return std::pair{*id, std::move(*game_id)};
}

}  // namespace

Task<web::Page> pick(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kBackForm));
  const auto player = steam_id(session.me);
  const bool was_picking = state.with_pending([](Pending& pending) { return std::exchange(pending.picking, true); });
  if (!was_picking) {
    Runtime* runtime = co_await current_runtime();
    runtime->spawn(pick_task(state, player));
  }
  co_return http::Response::redirect(back_target(form.next));
}

Task<web::Page> scan(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kBackForm));
  const std::uint64_t found = co_await state.matches->scan(steam_id(session.me));
  Runtime* runtime = co_await current_runtime();
  read_in_background(*runtime, state);
  co_return back(state, found > 0 ? "flash-matches-scanned" : "flash-matches-scanned-none", form.next);
}

Task<web::Page> settings(AppState& state, http::Request& request) {
  CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kSettingsForm));
  auto budget = core::matches::parse_decimal_u64(common::trim_white_space(form.budget_gb));
  if (!budget || *budget > kMaxBudgetGb) co_return back(state, "flash-error-matches-settings", form.next);
  // Saved only when the index was written: a settings change that did not
  // reach the disk is not reported as stored.
  const bool saved = co_await state.matches->set_settings(*budget << 30, form.watch_downloads.has_value());
  co_return back(state, saved ? "flash-matches-settings-saved" : "flash-error-matches-settings", form.next);
}

Task<web::Page> forget(AppState& state, http::Request& request) {
  CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kBackForm));
  const bool forgotten = co_await state.matches->forget(id_of(request));
  if (!forgotten) co_return web::WebError::not_found();
  co_return back(state, "flash-matches-forgotten", form.next);
}

Task<web::Page> download(AppState& state, http::Request& request) {
  CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kDownloadForm));
  auto match = remembered(state, form);
  if (!match) co_return web::WebError::not_found();
  state.downloads->start(match->first, match->second);
  Runtime* runtime = co_await current_runtime();
  runtime->spawn(download_queued(state));
  co_return http::Response::redirect(back_target(form.next));
}

Task<web::Page> cancel_download(AppState& state, http::Request& request) {
  CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kDownloadForm));
  auto match = remembered(state, form);
  if (!match) co_return web::WebError::not_found();
  state.downloads->cancel(match->first, match->second);
  co_return http::Response::redirect(back_target(form.next));
}

}  // namespace tovrin::core::routes::matches
